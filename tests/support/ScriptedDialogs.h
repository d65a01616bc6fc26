#pragma once

#include "platform/dialogs/DialogService.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace testing {

/// A box the program showed, as the user would have seen it.
struct RecordedBox {
    QString kind;  // "message", "input", "folder", "open", "save", "printer", "help", "modal"
    QString text;  // of a printer set-up: the file it shows, the printer's output file
    QString title;
    platform::MsgIcon icon = platform::MsgIcon::None;
    platform::MsgButtons buttons = platform::MsgButtons::Ok;
    int defaultButton = 1;
};

/// Dialog service for tests: records every box and answers from a script.
/// A box with no scripted answer fails the running test (a plain OK box
/// may be allowed with allowUnscriptedOk()).
class ScriptedDialogs final : public platform::DialogService {
public:
    /// Queues the answer to the next message box.
    void answerMessage(platform::MsgResult result);
    void answerInput(std::optional<QString> value);
    void answerFolder(std::optional<QString> folder);
    void answerFile(std::optional<QString> file);
    /// Queues the next printer set-up: confirmed or cancelled, the printer
    /// left as it was.
    void answerPrinter(bool accepted);
    /// Queues the next printer set-up: the user chooses printing into a PDF
    /// file, names it and confirms; the choice goes to the printer as Qt's
    /// printer dialog sets it.
    void answerPrinterFile(const QString& pdf);
    /// Queues why the next help file asked for is not shown (when nothing
    /// is queued, it is shown).
    void answerHelp(platform::HelpRefusal refusal);
    /// From now on help files are asked of the given service (the real
    /// desktop's), each still recorded as a box.
    void showHelpThrough(platform::DialogService* service) { m_helpService = service; }
    /// How many help files asked for have had their answer.
    int helpAnswers() const { return m_helpAnswers; }
    /// Queues what the "user" does inside the next modal window.
    void answerModal(std::function<int(QWidget&)> action);

    /// Called with every box as it is shown, before it is answered.
    void onBox(std::function<void(const RecordedBox&)> observer) { m_observer = std::move(observer); }

    /// OK-only message boxes without a scripted answer are accepted.
    void allowUnscriptedOk(bool allow = true) { m_allowOk = allow; }

    const QList<RecordedBox>& boxes() const { return m_boxes; }
    QStringList messageTexts() const;
    /// The first message box shown with that text; null when none was.
    const RecordedBox* messageBox(const QString& text) const;
    void clear();
    /// True when every scripted answer was used.
    bool scriptUsed() const;

    platform::MsgResult message(const QString& text, platform::MsgButtons buttons,
                                platform::MsgIcon icon, const QString& title,
                                int defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startDir) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& startDir,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& startDir,
                                          const QString& filter) override;
    bool printerSetup(QPrinter& printer) override;
    void showHelp(const QString& helpFile, int topic, platform::HelpAnswer answered) override;
    int execModal(QWidget& window) override;

private:
    void unexpected(const QString& what);
    std::optional<QString> takeText(std::deque<std::optional<QString>>& answers, const QString& kind,
                                    const QString& text, const QString& title);

    QList<RecordedBox> m_boxes;
    std::deque<platform::MsgResult> m_messages;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QString>> m_folders;
    std::deque<std::optional<QString>> m_files;
    std::deque<std::function<bool(QPrinter&)>> m_printers;
    std::deque<std::function<int(QWidget&)>> m_modals;
    std::deque<platform::HelpRefusal> m_helps;
    platform::DialogService* m_helpService = nullptr;
    int m_helpAnswers = 0;
    bool m_allowOk = false;
    std::function<void(const RecordedBox&)> m_observer;
};

}  // namespace testing
