#include "platform/dialogs/QtDialogService.h"

#include "platform/widgets/WindowButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

/// The window a box or dialog belongs to: the program's window that has the
/// keys, or, while none has them yet, the one brought forward to tell over.
QWidget* dialogOwner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return windowToTellOver();
}

/// Ends a local event loop when the window it watches is closed or hidden
/// by the program. A window the window manager hides with its owner (the
/// main window minimized) is still open: it comes back with its owner, and
/// the loop goes on.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible())
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

/// What the opener's end says of the file: shown (0), or why not; -1 for
/// an opener that crashed.
std::optional<HelpRefusal> refusalOf(int code)
{
    switch (code) {
    case 0: return std::nullopt;
    case 2: return HelpRefusal::FileNotFound;
    case 3: return HelpRefusal::NoViewer;
    case 4: return HelpRefusal::NotShown;
    default: return HelpRefusal::OpenerFailed;
    }
}

/// One request to the desktop's opener (xdg-open). It ends with 0 when a
/// viewer showed the file, and otherwise with a code that says why not
/// (refusalOf). Where the desktop has no opener of its own, it runs the
/// viewer and waits for it: one still running when the answer is due is
/// showing the file. The request outlives the answer until the opener ends,
/// so that the viewer is never stopped by it.
class HelpRequest : public QObject {
public:
    HelpRequest(HelpAnswer answered, int answerMs) : QObject(qApp), m_answered(std::move(answered))
    {
        setObjectName(QStringLiteral("helpRequest"));
        m_opener.setProcessChannelMode(QProcess::ForwardedChannels);
        m_opener.setStandardInputFile(QProcess::nullDevice());
        connect(&m_opener, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            answer(refusalOf(status == QProcess::NormalExit ? code : -1));
            deleteLater();
        });
        connect(&m_opener, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            answer(HelpRefusal::NoOpener);
            deleteLater();
        });
        m_due.setSingleShot(true);
        connect(&m_due, &QTimer::timeout, this, [this] { answer(std::nullopt); });
        m_due.start(answerMs);
    }

    ~HelpRequest() override
    {
        // At the program's end an opener still waiting for its viewer is
        // stopped; nobody is told any more.
        m_answered = {};
        m_opener.disconnect(this);
    }

    void start(const QString& opener, const QString& file) { m_opener.start(opener, {file}); }

private:
    void answer(std::optional<HelpRefusal> refusal)
    {
        if (HelpAnswer answered = std::exchange(m_answered, {}))
            answered(refusal);
    }

    HelpAnswer m_answered;
    QProcess m_opener;
    QTimer m_due;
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

/// The file list of Qt's file dialog as the clerk reads it, whatever the
/// machine's locale (Qt writes sizes and dates in the system's, which may
/// be English): the size in whole kilobytes, the modification date with its
/// hour as the program writes dates, and "Pasta" for a folder. The names,
/// the other files' types and the sorting stay Qt's.
class ClerkFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    enum Column { Name, Size, Type, Modified };

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid() || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
        case Size:
            return folder ? QString() : sizeText(files->size(source));
        case Type:
            if (folder)
                return QStringLiteral("Pasta");
            break;
        case Modified:
            return dateText(files->lastModified(source));
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

    /// "127 KB": kilobytes of 1024 bytes, rounded up, grouped by thousands.
    static QString sizeText(qint64 bytes)
    {
        const qint64 kilobytes = (std::max<qint64>(bytes, 0) + 1023) / 1024;
        return QStringLiteral("%1 KB").arg(locale().toString(kilobytes));
    }

    /// "13/12/2024 14:22".
    static QString dateText(const QDateTime& when)
    {
        if (!when.isValid())
            return {};
        return locale().toString(when.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
    }

private:
    static QLocale locale() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }
};

/// Keeps every column of a file dialog's detail list whole: once the dialog
/// is shown and whenever a folder has been read (Qt reads folders in the
/// background), each column gets the width of its widest text and the
/// dialog widens, as far as the screen allows, until they all fit; room
/// left over goes to the names.
class FileListFit final : public QObject {
public:
    FileListFit(QFileDialog& dialog, QFileSystemModel& files) : QObject(&dialog), m_dialog(dialog)
    {
        connect(&files, &QFileSystemModel::directoryLoaded, this, &FileListFit::later);
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show)
            later();
        return QObject::eventFilter(watched, event);
    }

private:
    void later() { QTimer::singleShot(0, this, &FileListFit::fit); }

    void fit()
    {
        auto* view = m_dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view || !view->isVisible() || !view->model())
            return;
        QHeaderView* header = view->header();
        const int columns = view->model()->columnCount(view->rootIndex());
        QList<int> widths;
        int needed = 0;
        for (int column = 0; column < columns; ++column) {
            header->showSection(column);
            const int width = std::max(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column),
                                       header->sectionSizeHint(column));
            widths << width;
            needed += width;
        }
        const int shortBy = needed - view->viewport()->width();
        if (shortBy > 0)
            widen(shortBy);
        const int spare = view->viewport()->width() - needed;
        if (spare > 0 && !widths.isEmpty())
            widths[0] += spare;
        for (int column = 0; column < widths.size(); ++column)
            header->resizeSection(column, widths.at(column));
    }

    /// Widens the dialog by the width given, or as much as the screen
    /// holds, keeping it where it was centred.
    void widen(int by)
    {
        QRect frame = m_dialog.frameGeometry();
        const QRect screen = m_dialog.screen() ? m_dialog.screen()->availableGeometry() : frame;
        by = std::min(by, screen.width() - frame.width());
        if (by <= 0)
            return;
        const int left = std::clamp(frame.left() - by / 2, screen.left(), screen.right() - frame.width() - by + 1);
        m_dialog.resize(m_dialog.width() + by, m_dialog.height());
        m_dialog.move(left, frame.top());
        // The layout gives the list its new width before the columns are
        // measured against it.
        if (QLayout* layout = m_dialog.layout())
            layout->activate();
    }

    QFileDialog& m_dialog;
};

/// Qt's own file dialog, in the detail view with the clerk's file list;
/// no value when the user cancels.
std::optional<QString> runFileDialog(const QString& title, const QString& start, const QString& filter,
                                     QFileDialog::FileMode mode, QFileDialog::AcceptMode accept,
                                     QFileDialog::Options options)
{
    QFileDialog dialog(dialogOwner(), title, start, filter);
    dialog.setOptions(options);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* files = dialog.findChild<QFileSystemModel*>()) {
        auto* list = new ClerkFileList(&dialog);
        dialog.setProxyModel(list);
        new FileListFit(dialog, *files);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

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

QtDialogService::QtDialogService(int helpAnswerMs) : m_helpAnswerMs(helpAnswerMs)
{
    installKeyRules();
}

MsgResult QtDialogService::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                   const QString& title, int defaultButton)
{
    QMessageBox box(dialogOwner());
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
    fitTitle(box);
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
    const QString value = QInputDialog::getText(dialogOwner(), title, prompt,
                                                QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> QtDialogService::chooseFolder(const QString& title, const QString& startDir)
{
    return runFileDialog(title, startDir, {}, QFileDialog::Directory, QFileDialog::AcceptOpen,
                         QFileDialog::ShowDirsOnly | kFileDialogOptions);
}

std::optional<QString> QtDialogService::chooseOpenFile(const QString& title, const QString& startDir,
                                                       const QString& filter)
{
    return runFileDialog(title, startDir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen,
                         kFileChooserOptions);
}

std::optional<QString> QtDialogService::chooseSaveFile(const QString& title, const QString& startDir,
                                                       const QString& filter)
{
    return runFileDialog(title, startDir, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave,
                         kSaveChooserOptions);
}

bool QtDialogService::printerSetup(QPrinter& printer)
{
    // Qt's printer dialog calls itself "Imprimir" and confirms with
    // "Imprimir"; here it only chooses the printer for the next print, and
    // says so.
    QPrintDialog dialog(&printer, dialogOwner());
    dialog.setWindowTitle(QStringLiteral("Configurar impressora"));
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (QAbstractButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::printDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, dialogOwner());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogService::showHelp(const QString& helpFile, int topic, HelpAnswer answered)
{
    Q_UNUSED(topic);
    const QFileInfo file(helpFile);
    if (!file.isFile() || !file.isReadable()) {
        answered(HelpRefusal::Unreadable);
        return;
    }
    // The desktop's opener finds the viewer of the file's kind and says,
    // by how it ends, whether one showed it.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        answered(HelpRefusal::NoOpener);
        return;
    }
    auto* request = new HelpRequest(std::move(answered), m_helpAnswerMs);
    request->start(opener, file.absoluteFilePath());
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
