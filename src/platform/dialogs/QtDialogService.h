#pragma once

#include "platform/dialogs/DialogService.h"

namespace platform {

/// The dialog service of the running program: Qt's own dialogs.
class QtDialogService final : public DialogService {
public:
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                      int defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startDir) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& startDir,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& startDir,
                                          const QString& filter) override;
    bool printerSetup(QPrinter& printer) override;
    bool printDialog(QPrinter& printer) override;
    bool showHelp(const QString& helpFile, int topic) override;
    int execModal(QWidget& window) override;
};

}  // namespace platform
