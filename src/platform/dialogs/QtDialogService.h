#pragma once

#include "platform/dialogs/DialogService.h"

namespace platform {

/// The dialog service of the running program: Qt's own dialogs.
class QtDialogService final : public DialogService {
public:
    /// helpAnswerMs: how long the desktop's opener may run before a help
    /// file counts as shown (the opener may wait for the viewer it started).
    /// Made once the application is: a key held down acts once in its boxes
    /// and dialogs, as in every window (installKeyRules), also in a box
    /// shown before any window.
    explicit QtDialogService(int helpAnswerMs = 10000);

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
    void showHelp(const QString& helpFile, int topic, HelpAnswer answered) override;
    int execModal(QWidget& window) override;

private:
    int m_helpAnswerMs;
};

}  // namespace platform
