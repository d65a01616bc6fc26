#include "platform/dialogs/QtDialogService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace platform {

namespace {

/// Ends a local event loop when the window it watches is hidden.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

QMessageBox::StandardButton toQt(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Qt's own file dialogs, so that they speak the program's language
// whatever the desktop's dialogs would.
constexpr QFileDialog::Options kFileDialogOptions = QFileDialog::DontUseNativeDialog;
// A filter "description (patterns)" shows its description only; the
// caller decides about replacing an existing file, so the save dialog asks
// nothing about it.
constexpr QFileDialog::Options kFileChooserOptions =
    kFileDialogOptions | QFileDialog::HideNameFilterDetails;
constexpr QFileDialog::Options kSaveChooserOptions =
    kFileChooserOptions | QFileDialog::DontConfirmOverwrite;

QList<MsgResult> buttonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {MsgResult::Ok};
    case MsgButtons::OkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    }
    return {MsgResult::Ok};
}

}  // namespace

MsgResult QtDialogService::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                   const QString& title, int defaultButton)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // one break, not two
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Plain text: blanks are kept as written and a "<" in an error
    // description is not taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    const QList<MsgResult> results = buttonsOf(buttons);
    QMessageBox::StandardButtons standard;
    for (MsgResult r : results)
        standard |= toQt(r);
    box.setStandardButtons(standard);
    const int index = qBound(1, defaultButton, int(results.size())) - 1;
    box.setDefaultButton(toQt(results.at(index)));
    const int answer = box.exec();
    for (MsgResult r : results) {
        if (answer == toQt(r))
            return r;
    }
    return results.contains(MsgResult::Cancel) ? MsgResult::Cancel : results.last();
}

std::optional<QString> QtDialogService::input(const QString& prompt, const QString& title,
                                              const QString& defaultText)
{
    bool ok = false;
    const QString value = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                                QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> QtDialogService::chooseFolder(const QString& title, const QString& startDir)
{
    const QString dir = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startDir,
                                                          QFileDialog::ShowDirsOnly | kFileDialogOptions);
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

std::optional<QString> QtDialogService::chooseOpenFile(const QString& title, const QString& startDir,
                                                       const QString& filter)
{
    const QString file =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startDir, filter, nullptr,
                                     kFileChooserOptions);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtDialogService::chooseSaveFile(const QString& title, const QString& startDir,
                                                       const QString& filter)
{
    const QString file =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), title, startDir, filter, nullptr,
                                     kSaveChooserOptions);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

bool QtDialogService::printerSetup(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogService::showHelp(const QString& helpFile, int topic)
{
    Q_UNUSED(topic);
    if (QFileInfo::exists(helpFile))
        QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

int QtDialogService::execModal(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        return dialog->exec();
    // A plain window shown modally: a local loop runs until it is hidden or
    // gone.
    QPointer<QWidget> guard(&window);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
    return 0;
}

}  // namespace platform
