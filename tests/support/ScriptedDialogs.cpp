/*
 * Stands in for the dialog service in tests. Each answer method pushes onto a first-in first-out
 * queue for its kind of box. Every box the program raises is appended to the record and answered
 * from the front of its queue. A box whose queue is empty fails the running test through
 * unexpected(), which only records the failure, so each method still returns a fallback. Tests
 * then read the record and check with scriptUsed() that nothing queued was left over.
 */
#include "support/ScriptedDialogs.h"

#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QWidget>

namespace testing {

void ScriptedDialogs::answerMessage(platform::MsgResult result) { m_messages.push_back(result); }
void ScriptedDialogs::answerInput(std::optional<QString> value) { m_inputs.push_back(std::move(value)); }
void ScriptedDialogs::answerFolder(std::optional<QString> folder) { m_folders.push_back(std::move(folder)); }
void ScriptedDialogs::answerFile(std::optional<QString> file) { m_files.push_back(std::move(file)); }
void ScriptedDialogs::answerPrinter(bool accepted)
{
    m_printers.push_back([accepted](QPrinter&) { return accepted; });
}

void ScriptedDialogs::answerPrinterFile(const QString& pdf)
{
    m_printers.push_back([pdf](QPrinter& printer) {
        // The printer name is cleared, then PDF output and the file are set, so the set-up returns
        // true with the printer writing into that file.
        printer.setPrinterName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
}

void ScriptedDialogs::answerModal(std::function<int(QWidget&)> action) { m_modals.push_back(std::move(action)); }

void ScriptedDialogs::answerHelp(platform::HelpRefusal refusal) { m_helps.push_back(refusal); }

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    // Only message boxes are kept, in the order shown, repeats included.
    for (const RecordedBox& box : m_boxes) {
        if (box.kind == u"message")
            texts << box.text;
    }
    return texts;
}

const RecordedBox* ScriptedDialogs::messageBox(const QString& text) const
{
    // The pointer points into the record, so it holds only until the next box is recorded or
    // clear() runs.
    for (const RecordedBox& box : m_boxes) {
        if (box.kind == u"message" && box.text == text)
            return &box;
    }
    return nullptr;
}

void ScriptedDialogs::clear()
{
    m_boxes.clear();
    m_messages.clear();
    m_inputs.clear();
    m_folders.clear();
    m_files.clear();
    m_printers.clear();
    m_modals.clear();
    m_helps.clear();
    // The help answer count restarts too; the observer, the help service and the allowUnscriptedOk
    // setting stay as they were.
    m_helpAnswers = 0;
}

bool ScriptedDialogs::scriptUsed() const
{
    // Only the queues are looked at; the record of shown boxes plays no part.
    return m_messages.empty() && m_inputs.empty() && m_folders.empty() && m_files.empty()
        && m_printers.empty() && m_modals.empty() && m_helps.empty();
}

void ScriptedDialogs::unexpected(const QString& what)
{
    const QByteArray text = QStringLiteral("Unexpected box with no scripted answer: %1").arg(what).toUtf8();
    // qFail records the failure and returns, so the caller goes on and returns its fallback
    // answer.
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

platform::MsgResult ScriptedDialogs::message(const QString& text, platform::MsgButtons buttons,
                                             platform::MsgIcon icon, const QString& title,
                                             int defaultButton)
{
    m_boxes.append({QStringLiteral("message"), text, title, icon, buttons, defaultButton});
    // The observer sees the box before its answer is taken from the queue, so it can still queue
    // one.
    if (m_observer)
        m_observer(m_boxes.last());
    if (m_messages.empty()) {
        // An unscripted box fails the test unless allowUnscriptedOk() is set and the box has only
        // OK; either way a Yes/No box gets No and any other box gets OK.
        if (!(m_allowOk && buttons == platform::MsgButtons::Ok))
            unexpected(text);
        return buttons == platform::MsgButtons::YesNo ? platform::MsgResult::No
                                                      : platform::MsgResult::Ok;
    }
    const platform::MsgResult result = m_messages.front();
    m_messages.pop_front();
    return result;
}

std::optional<QString> ScriptedDialogs::takeText(std::deque<std::optional<QString>>& answers,
                                                 const QString& kind, const QString& text,
                                                 const QString& title)
{
    m_boxes.append({kind, text, title});
    if (m_observer)
        m_observer(m_boxes.last());
    if (answers.empty()) {
        unexpected(kind + QLatin1Char(' ') + text + title);
        return std::nullopt;
    }
    auto value = answers.front();
    answers.pop_front();
    return value;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString&)
{
    return takeText(m_inputs, QStringLiteral("input"), prompt, title);
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString& title, const QString&)
{
    return takeText(m_folders, QStringLiteral("folder"), {}, title);
}

std::optional<QString> ScriptedDialogs::chooseOpenFile(const QString& title, const QString&,
                                                       const QString&)
{
    return takeText(m_files, QStringLiteral("open"), {}, title);
}

std::optional<QString> ScriptedDialogs::chooseSaveFile(const QString& title, const QString&,
                                                       const QString&)
{
    // Open and save boxes draw from the one file queue, so their answers must be queued in the
    // order the two kinds appear.
    return takeText(m_files, QStringLiteral("save"), {}, title);
}

bool ScriptedDialogs::printerSetup(QPrinter& printer)
{
    // Records the output file the printer had before the answer changes it; the observer is not
    // called here.
    m_boxes.append({QStringLiteral("printer"), printer.outputFileName()});
    if (m_printers.empty()) {
        unexpected(QStringLiteral("printer set-up"));
        return false;
    }
    const auto answer = std::move(m_printers.front());
    m_printers.pop_front();
    return answer(printer);
}

void ScriptedDialogs::showHelp(const QString& helpFile, int topic, platform::HelpAnswer answered)
{
    m_boxes.append({QStringLiteral("help"), QStringLiteral("%1#%2").arg(helpFile).arg(topic)});
    // Every answer delivered, now or later from the help service, adds one to helpAnswers().
    const auto counted = [this, answered = std::move(answered)](std::optional<platform::HelpRefusal> refusal) {
        ++m_helpAnswers;
        answered(refusal);
    };
    if (m_helpService) {
        // With a service set, the queued refusals are left untouched and the service decides.
        m_helpService->showHelp(helpFile, topic, counted);
        return;
    }
    std::optional<platform::HelpRefusal> refusal;
    if (!m_helps.empty()) {
        refusal = m_helps.front();
        m_helps.pop_front();
    }
    counted(refusal);
}

int ScriptedDialogs::execModal(QWidget& window)
{
    m_boxes.append({QStringLiteral("modal"), window.objectName(), window.windowTitle()});
    if (m_modals.empty()) {
        unexpected(QStringLiteral("modal window %1").arg(window.objectName()));
        // With no queued action the window is never shown and 0 is returned.
        return 0;
    }
    auto action = std::move(m_modals.front());
    m_modals.pop_front();
    // The window may close and be deleted while the action runs.
    QPointer<QWidget> guard(&window);
    window.show();
    const int result = action(window);
    if (guard)
        guard->hide();
    return result;
}

}  // namespace testing
