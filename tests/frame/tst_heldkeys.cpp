// A key held down acts once. The clerk's finger rests on Enter or Escape a
// little over a second; the X server repeats the key meanwhile (some fifteen
// presses), as on any desktop. The first press does what a press does; the
// repeats press no button, answer no box, accept or cancel no dialog, and
// never reach the window that the first press opened: the restore's and the
// back-up's file dialogs stay open with the older copy chosen and nothing
// copied, "Adicionar" adds one newspaper, Enter in a text box moves one box,
// a question is answered once, a picker opened by a button stays open, and
// Escape held in a picker or a file dialog closes that one only. A key
// pressed once still acts once, and a multi-line box keeps the repeats of
// Enter for its new lines. Everything runs in the real main window, with
// Qt's real boxes and dialogs, on a virtual X display managed by a real
// window manager (openbox); the keys go through the X server (xdotool).
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/dialogs/Translations.h"
#include "platform/widgets/TreeView.h"
#include "support/ChildRun.h"
#include "support/FileBytes.h"
#include "support/KeyDriver.h"
#include "support/NextModal.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using frame::FormManager;
using frame::g;
using testing::WindowManager;

namespace {

const QSize kScreen(1366, 768);
const QString kNewspaper = QStringLiteral("JORNAL DA CIDADE");

/// How the clerk gives the key.
enum class Way {
    Held,     // down about a second: the X server repeats it
    Pressed,  // down and up at once
};

/// The answers the program gets from Qt's real boxes and dialogs, each
/// recorded as it is shown ("message: text", "open: title", "modal:
/// window"...), so that a box or dialog shown unseen is found.
class RecordedDialogs final : public platform::DialogService {
public:
    QStringList shown;

    platform::MsgResult message(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                const QString& title, int defaultButton) override
    {
        shown << QStringLiteral("message: ") + text;
        return m_real.message(text, buttons, icon, title, defaultButton);
    }
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override
    {
        shown << QStringLiteral("input: ") + prompt;
        return m_real.input(prompt, title, defaultText);
    }
    std::optional<QString> chooseFolder(const QString& title, const QString& startDir) override
    {
        shown << QStringLiteral("folder: ") + title;
        return m_real.chooseFolder(title, startDir);
    }
    std::optional<QString> chooseOpenFile(const QString& title, const QString& startDir,
                                          const QString& filter) override
    {
        shown << QStringLiteral("open: ") + title;
        return m_real.chooseOpenFile(title, startDir, filter);
    }
    std::optional<QString> chooseSaveFile(const QString& title, const QString& startDir,
                                          const QString& filter) override
    {
        shown << QStringLiteral("save: ") + title;
        return m_real.chooseSaveFile(title, startDir, filter);
    }
    bool printerSetup(QPrinter& printer) override
    {
        shown << QStringLiteral("printer");
        return m_real.printerSetup(printer);
    }
    void showHelp(const QString& helpFile, int topic, platform::HelpAnswer answered) override
    {
        shown << QStringLiteral("help: ") + helpFile;
        m_real.showHelp(helpFile, topic, std::move(answered));
    }
    int execModal(QWidget& window) override
    {
        shown << QStringLiteral("modal: ") + window.objectName();
        return m_real.execModal(window);
    }

private:
    platform::QtDialogService m_real;
};

/// A key given through the X server, as the clerk's keyboard gives it, and
/// what the program received of it.
class XKey final : public QObject {
public:
    /// name: the X key ("Return", "KP_Enter", "Escape"); key: Qt's.
    XKey(const QString& name, Qt::Key key, Way way) : m_name(name), m_key(key), m_way(way)
    {
        // Installed after the program's own key rules, it sees each key
        // before them.
        qApp->installEventFilter(this);
    }

    /// Starts giving the key; the program runs meanwhile.
    bool start()
    {
        const QStringList arguments = m_way == Way::Held
            ? QStringList{QStringLiteral("keydown"), m_name, QStringLiteral("sleep"), QStringLiteral("1.2"),
                          QStringLiteral("keyup"), m_name}
            : QStringList{QStringLiteral("key"), m_name};
        m_xdotool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_xdotool.start(QStringLiteral("xdotool"), arguments);
        return m_xdotool.waitForStarted();
    }

    /// Waits, the program running, until the key is up and the program has
    /// had all of it: a Shift given through the X server after the key, to
    /// the window that has the keys then, comes to the program after every
    /// repeat of the key.
    bool waitUp()
    {
        if (m_ended)
            return true;
        if (!QTest::qWaitFor([this] { return m_xdotool.state() == QProcess::NotRunning; }, 20000)
            || m_xdotool.exitStatus() != QProcess::NormalExit || m_xdotool.exitCode() != 0) {
            return false;
        }
        const auto keysGoToTheActiveWindow = [] {
            const QWidget* active = QApplication::activeWindow();
            return active && WindowManager::activeWindow() == testing::windowId(*active);
        };
        if (!m_endSent) {
            if (!QTest::qWaitFor(keysGoToTheActiveWindow, 10000) || !testing::pressKey(QStringLiteral("shift")))
                return false;
            m_endSent = true;
        }
        return QTest::qWaitFor([this] { return m_ended; }, 10000);
    }

    /// How many presses of the key the program's windows were offered,
    /// the X server's repeats among them.
    int presses() const { return m_presses; }

    /// Whether the keyboard gave the key as the row asks: several presses
    /// when held (the X server repeated it), one when pressed.
    bool givenAsAsked() const { return m_way == Way::Held ? m_presses >= 5 : m_presses == 1; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key reaches the filter once per object it is offered to: only
        // the first offer, the receiving window, counts.
        if (!watched->isWindowType() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (event->type() == QEvent::KeyPress && key == m_key)
            ++m_presses;
        else if (event->type() == QEvent::KeyRelease && key == Qt::Key_Shift)
            m_ended = true;
        return false;
    }

private:
    QString m_name;
    Qt::Key m_key;
    Way m_way;
    QProcess m_xdotool;
    int m_presses = 0;
    bool m_endSent = false;
    bool m_ended = false;
};

/// Closes a box or dialog left waiting longer than any step of the tests
/// takes (the key's repeats answered what the test was waiting for, and
/// something else came up), so that a fault never hangs the run; what it
/// closed is told.
class LeftOpenCloser final : public QObject {
public:
    LeftOpenCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != m_modal) {
                m_modal = modal;
                m_since.start();
                return;
            }
            if (!modal || m_since.elapsed() < 15000)
                return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            closed << (modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                     : modal->objectName())
                    + (box ? QStringLiteral(" \"%1\"").arg(box->text()) : QString());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            m_modal = nullptr;
        });
        m_timer.start(200);
    }

    QStringList closed;

private:
    QTimer m_timer;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_since;
};

void trigger(frame::MdiZUVO& main, const char* action)
{
    auto* found = main.findChild<QAction*>(QLatin1String(action));
    QVERIFY2(found && found->isEnabled(), action);
    found->trigger();
}

/// Whether the X server sends the keys to `window` now: the window manager
/// keeps it active, and so does the program.
bool keysGoTo(const QWidget& window)
{
    return QTest::qWaitFor(
        [&] {
            return QApplication::activeWindow() == window.window()
                && WindowManager::activeWindow() == testing::windowId(window);
        },
        10000);
}

/// The focus moved by Tab, as the clerk moves it, to `target`.
bool tabTo(const QWidget* target)
{
    for (int tabs = 0; tabs < 40 && testing::KeyDriver::focused() != target; ++tabs)
        testing::KeyDriver::press(Qt::Key_Tab);
    return testing::KeyDriver::focused() == target;
}

template <typename T = QWidget>
T* child(const QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

/// The key row's X name and Qt key.
struct KeyName {
    QString x;
    Qt::Key qt;
};

KeyName enterKey(bool keypad)
{
    return keypad ? KeyName{QStringLiteral("KP_Enter"), Qt::Key_Enter} : KeyName{QStringLiteral("Return"), Qt::Key_Return};
}

/// Counts the clicks of the buttons named, each by its name.
class Clicks {
public:
    Clicks(const QWidget& window, const QStringList& names)
    {
        for (const QString& name : names) {
            m_counts.insert(name, 0);
            if (auto* button = window.findChild<QAbstractButton*>(name))
                QObject::connect(button, &QAbstractButton::clicked, button, [this, name] { ++m_counts[name]; });
        }
    }
    /// "cmdAdicionarJornal 1, cmdAlterarJornal 0".
    QString text() const
    {
        QStringList parts;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        return parts.join(QStringLiteral(", "));
    }

private:
    QMap<QString, int> m_counts;
};

}  // namespace

Q_DECLARE_METATYPE(Way)

class TestHeldKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyWindowStartsOnce_data();
    void copyWindowStartsOnce();
    void newspaperAddedOnce_data();
    void newspaperAddedOnce();
    void enterInATextBoxMovesOneBox_data();
    void enterInATextBoxMovesOneBox();
    void pickerOpenedByAButtonStaysOpen_data();
    void pickerOpenedByAButtonStaysOpen();
    void questionAnsweredOnce_data();
    void questionAnsweredOnce();
    void escapeClosesThatWindowOnly_data();
    void escapeClosesThatWindowOnly();
    void multiLineBoxKeepsTheRepeats_data();
    void multiLineBoxKeepsTheRepeats();

private:
    /// Informações Gerais opened from the tree on its page 3 ("1.6.1"),
    /// the newspaper's name typed; null (after the failed check) otherwise.
    frame::Form* newspaperTyped();
    int storedNewspapers();

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    std::unique_ptr<RecordedDialogs> m_dialogs;
    std::unique_ptr<LeftOpenCloser> m_closer;
};

void TestHeldKeys::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
    // The boxes' buttons read as the program shows them.
    QVERIFY(platform::installQtTranslations().isEmpty());
}

void TestHeldKeys::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    QVERIFY(m_env->recordSelectionInParameterFile());
    app::registerAllForms();
    m_dialogs = std::make_unique<RecordedDialogs>();
    g().dialogs = m_dialogs.get();
    m_closer = std::make_unique<LeftOpenCloser>();
    m_window = testing::activeMainWindow();
    QVERIFY(m_window);
    QVERIFY(keysGoTo(*m_window));
}

void TestHeldKeys::cleanup()
{
    const QStringList closed = m_closer ? m_closer->closed : QStringList();
    m_closer.reset();
    m_window.reset();
    FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g().dialogs = &m_env->dialogs();
    m_dialogs.reset();
    m_env.reset();
    QVERIFY2(closed.isEmpty(), qPrintable(QStringLiteral("left open: ") + closed.join(u'\n')));
}

frame::Form* TestHeldKeys::newspaperTyped()
{
    frame::Form* form = testing::openThroughNode(*m_window, QStringLiteral("F011"),
                                                 QStringLiteral("frmInformacoesGerais"));
    testing::letEventsRun();
    [&] {
        QVERIFY(form);
        for (int page = 0; page < 2; ++page)
            testing::KeyDriver::press(Qt::Key_PageDown, {}, Qt::ControlModifier);
        QCOMPARE(testing::KeyDriver::focused(), child(*form, "txtNomeJornal"));
        QVERIFY(testing::KeyDriver::type(kNewspaper));
    }();
    return QTest::currentTestFailed() ? nullptr : form;
}

int TestHeldKeys::storedNewspapers()
{
    return frame::db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Jornais WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                               "AND NomeJornal = ?"),
                {g().gCodigoMunicipio, g().gAnoExercicio, kNewspaper})
        .toInt();
}

void TestHeldKeys::copyWindowStartsOnce_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("keypad");
    for (const bool backup : {false, true}) {
        const char* start = backup ? "back-up, Iniciar Cópia" : "restore, Iniciar Restauração";
        QTest::addRow("%s, Enter held", start) << backup << Way::Held << false;
        QTest::addRow("%s, keypad Enter held", start) << backup << Way::Held << true;
        QTest::addRow("%s, Enter pressed", start) << backup << Way::Pressed << false;
    }
}

void TestHeldKeys::copyWindowStartsOnce()
{
    QFETCH(bool, backup);
    QFETCH(Way, way);
    QFETCH(bool, keypad);
    // The older copy in the program folder, where the file dialog opens on
    // it: a whole database of the day before, which a restore would take.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, RespPreenchimento) "
                                    "VALUES (?, ?, ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio, QStringLiteral("ONTEM")});
    const QString database = m_env->databasePath();
    const QString olderCopy = QDir(m_env->folder()).filePath(QStringLiteral("BKPZUVOM.MDB"));
    QVERIFY(QFile::copy(database, olderCopy));
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET RespPreenchimento = ?"), {QStringLiteral("HOJE")});
    const QByteArray databaseBefore = testing::bytesOf(database);
    const QByteArray copyBefore = testing::bytesOf(olderCopy);
    QVERIFY(!databaseBefore.isEmpty() && databaseBefore != copyBefore);
    const auto unchanged = [&] {
        QVERIFY2(testing::bytesOf(database) == databaseBefore, "the database changed");
        QVERIFY2(testing::bytesOf(olderCopy) == copyBefore, "the older copy changed");
    };
    const QString dialogShown = backup ? QStringLiteral("save: Gravar cópia de segurança na pasta")
                                       : QStringLiteral("open: Restaurar cópia de segurança da pasta");
    const KeyName enter = enterKey(keypad);
    XKey key(enter.x, enter.qt, way);

    bool fileDialogSeen = false;
    testing::NextModal copyWindow([&](QWidget& window) {
        const QPointer<QWidget> form = &window;
        [&] {
            QCOMPARE(window.objectName(), QStringLiteral("frmCopiaRestauracao"));
            QVERIFY(keysGoTo(window));
            auto* start = qobject_cast<QPushButton*>(testing::KeyDriver::focused());
            QVERIFY(start);
            QCOMPARE(start->text(), backup ? QStringLiteral("Iniciar Cópia") : QStringLiteral("Iniciar Restauração"));

            testing::NextModal fileDialog([&](QWidget& dialog) {
                fileDialogSeen = true;
                const QPointer<QWidget> shown = &dialog;
                [&] {
                    QVERIFY(qobject_cast<QFileDialog*>(&dialog));
                    QVERIFY(key.waitUp());
                    // Still open on the older copy, waiting for the clerk.
                    QVERIFY2(shown && shown->isVisible() && QApplication::activeModalWidget() == shown,
                             qPrintable(QStringLiteral("the file dialog was answered by the key's repeats; "
                                                       "then shown: ")
                                        + m_dialogs->shown.join(QStringLiteral(" | "))));
                    unchanged();
                    if (QTest::currentTestFailed())
                        return;
                    // One Escape cancels it.
                    QVERIFY(keysGoTo(dialog));
                    QVERIFY(testing::pressKey(QStringLiteral("Escape")));
                    QVERIFY(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 10000));
                }();
                if (shown && shown->isVisible())
                    static_cast<QDialog*>(shown.data())->reject();
            });
            QVERIFY(key.start());
            QVERIFY(key.waitUp());
            QVERIFY2(key.givenAsAsked(), qPrintable(QStringLiteral("%1 presses").arg(key.presses())));
            QVERIFY(fileDialogSeen);
            // Back in the copy window, nothing done.
            QVERIFY2(form && form->isVisible() && QApplication::activeModalWidget() == form,
                     "the copy window closed");
            QCOMPARE(m_dialogs->shown, (QStringList{QStringLiteral("modal: frmCopiaRestauracao"), dialogShown}));
            unchanged();
            if (QTest::currentTestFailed())
                return;
            // The clerk's next step: Escape leaves the copy window.
            QVERIFY(keysGoTo(*form));
            QVERIFY(testing::pressKey(QStringLiteral("Escape")));
            QVERIFY(QTest::qWaitFor([&] { return !form || !form->isVisible(); }, 10000));
        }();
        if (form && form->isVisible())
            child<QPushButton>(*form, "sscmdCancelar")->click();
    });
    trigger(*m_window, backup ? "mnuFerrSegurancaGravar" : "mnuFerrRestaurar");
    testing::letEventsRun();
    QVERIFY(!QTest::currentTestFailed());
    unchanged();
    QCOMPARE(m_dialogs->shown, (QStringList{QStringLiteral("modal: frmCopiaRestauracao"), dialogShown}));
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
             QStringLiteral("HOJE"));
}

void TestHeldKeys::newspaperAddedOnce_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("Enter held") << Way::Held << false;
    QTest::newRow("keypad Enter held") << Way::Held << true;
    QTest::newRow("Enter pressed") << Way::Pressed << false;
}

void TestHeldKeys::newspaperAddedOnce()
{
    QFETCH(Way, way);
    QFETCH(bool, keypad);
    frame::Form* form = newspaperTyped();
    QVERIFY(form);
    QVERIFY(tabTo(child(*form, "cmdAdicionarJornal")));
    const Clicks clicks(*form, {QStringLiteral("cmdAdicionarJornal"), QStringLiteral("cmdAlterarJornal"),
                                QStringLiteral("cmdRemoverJornal"), QStringLiteral("cmdListaBancos")});
    const KeyName enter = enterKey(keypad);
    XKey key(enter.x, enter.qt, way);
    QVERIFY(key.start());
    QVERIFY(key.waitUp());
    QVERIFY2(key.givenAsAsked(), qPrintable(QStringLiteral("%1 presses").arg(key.presses())));
    // One newspaper stored, by "Adicionar" alone, and no box shown.
    QCOMPARE(storedNewspapers(), 1);
    QCOMPARE(clicks.text(), QStringLiteral("cmdAdicionarJornal 1, cmdAlterarJornal 0, cmdListaBancos 0, "
                                           "cmdRemoverJornal 0"));
    QCOMPARE(m_dialogs->shown, QStringList{});
    QCOMPARE(child<QListWidget>(*form, "lstJornais")->count(), 1);
}

void TestHeldKeys::enterInATextBoxMovesOneBox_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("Enter held") << Way::Held;
    QTest::newRow("Enter pressed") << Way::Pressed;
}

void TestHeldKeys::enterInATextBoxMovesOneBox()
{
    QFETCH(Way, way);
    frame::Form* form = newspaperTyped();
    QVERIFY(form);
    XKey key(QStringLiteral("Return"), Qt::Key_Return, way);
    QVERIFY(key.start());
    QVERIFY(key.waitUp());
    QVERIFY2(key.givenAsAsked(), qPrintable(QStringLiteral("%1 presses").arg(key.presses())));
    QWidget* focused = testing::KeyDriver::focused();
    QCOMPARE(focused ? focused->objectName() : QString(), QStringLiteral("cmbPeriodicidade"));
    QCOMPARE(storedNewspapers(), 0);
    QCOMPARE(child<QLineEdit>(*form, "txtNomeJornal")->text(), kNewspaper);
    QCOMPARE(m_dialogs->shown, QStringList{});
}

void TestHeldKeys::pickerOpenedByAButtonStaysOpen_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("Enter held") << Way::Held;
    QTest::newRow("Enter pressed") << Way::Pressed;
}

void TestHeldKeys::pickerOpenedByAButtonStaysOpen()
{
    // The bank list of Informações Gerais: its button opens the bank
    // picker, whose Enter confirms the bank on its chosen row.
    QFETCH(Way, way);
    frame::Form* form = newspaperTyped();
    QVERIFY(form);
    QVERIFY(tabTo(child(*form, "cmdListaBancos")));
    XKey key(QStringLiteral("Return"), Qt::Key_Return, way);
    bool pickerSeen = false;
    testing::NextModal picker([&](QWidget& window) {
        pickerSeen = true;
        const QPointer<QWidget> shown = &window;
        [&] {
            QCOMPARE(window.objectName(), QStringLiteral("frmBancos"));
            QVERIFY(key.waitUp());
            QVERIFY2(shown && shown->isVisible() && QApplication::activeModalWidget() == shown,
                     "the picker was answered by the key's repeats");
            // One Escape closes it, nothing chosen.
            QVERIFY(keysGoTo(window));
            QVERIFY(testing::pressKey(QStringLiteral("Escape")));
            QVERIFY(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 10000));
        }();
        if (shown && shown->isVisible())
            child<QPushButton>(*shown, "sscmdCancelar")->click();
    });
    QVERIFY(key.start());
    QVERIFY(key.waitUp());
    QVERIFY(pickerSeen);
    QVERIFY2(key.givenAsAsked(), qPrintable(QStringLiteral("%1 presses").arg(key.presses())));
    QCOMPARE(child<QLineEdit>(*form, "txtNomeBanco")->text(), QString());
    QCOMPARE(m_dialogs->shown, QStringList{QStringLiteral("modal: frmBancos")});
    QVERIFY(FormManager::instance().isOpen(QStringLiteral("frmInformacoesGerais")));
}

void TestHeldKeys::questionAnsweredOnce_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("Enter held") << Way::Held;
    QTest::newRow("Enter pressed") << Way::Pressed;
}

void TestHeldKeys::questionAnsweredOnce()
{
    // "Deseja sair do sistema?" answered by Enter on its default "Não";
    // behind it the tree, where Enter opens the node chosen.
    QFETCH(Way, way);
    platform::TreeView& tree = *m_window->tree();
    tree.setCurrentItem(tree.node(QStringLiteral("F011")));
    tree.setFocus();
    QCOMPARE(testing::KeyDriver::focused(), &tree);
    XKey key(QStringLiteral("Return"), Qt::Key_Return, way);
    bool boxSeen = false;
    testing::NextModal question([&](QWidget& window) {
        boxSeen = true;
        const QPointer<QWidget> shown = &window;
        [&] {
            auto* box = qobject_cast<QMessageBox*>(&window);
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("Deseja sair do sistema?"));
            QVERIFY(keysGoTo(window));
            QVERIFY(key.start());
            QVERIFY(key.waitUp());
            QVERIFY2(!shown || !shown->isVisible(), "the box is still open");
        }();
        if (shown && shown->isVisible())
            static_cast<QDialog*>(shown.data())->reject();
    });
    trigger(*m_window, "mnuFormSair");
    QVERIFY(boxSeen);
    QVERIFY(key.waitUp());
    QVERIFY2(key.givenAsAsked(), qPrintable(QStringLiteral("%1 presses").arg(key.presses())));
    // Answered once, "Não": the program goes on, and nothing the key could
    // reach behind the box was done.
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(m_dialogs->shown, QStringList{QStringLiteral("message: Deseja sair do sistema?")});
    QVERIFY2(!FormManager::instance().isOpen(QStringLiteral("frmInformacoesGerais")),
             "the repeats opened the node behind the box");
    QVERIFY(m_window->isVisible());
}

void TestHeldKeys::escapeClosesThatWindowOnly_data()
{
    QTest::addColumn<bool>("fileDialog");
    QTest::addColumn<Way>("way");
    QTest::newRow("exercise picker over the print menu, held") << false << Way::Held;
    QTest::newRow("exercise picker over the print menu, pressed") << false << Way::Pressed;
    QTest::newRow("destination folder dialog over the submission form, held") << true << Way::Held;
    QTest::newRow("destination folder dialog over the submission form, pressed") << true << Way::Pressed;
}

void TestHeldKeys::escapeClosesThatWindowOnly()
{
    // The window behind closes on Escape too ("Cancelar"): it must stay.
    QFETCH(bool, fileDialog);
    QFETCH(Way, way);
    const QString behind = fileDialog ? QStringLiteral("frmExportaTXT") : QStringLiteral("frmMenuImpressao");
    trigger(*m_window, fileDialog ? "mnuFormGerarArquivo" : "mnuFormImprimir");
    testing::letEventsRun();
    QPointer<frame::Form> form = FormManager::instance().find(behind);
    QVERIFY2(form && form->isVisible(), qPrintable(behind));
    const QString destination =
        fileDialog ? child<QLineEdit>(*form, "dlbPastaSelecionada")->text() : QString();

    XKey key(QStringLiteral("Escape"), Qt::Key_Escape, way);
    bool smallWindowSeen = false;
    testing::NextModal smallWindow([&](QWidget& window) {
        smallWindowSeen = true;
        const QPointer<QWidget> shown = &window;
        [&] {
            if (fileDialog)
                QVERIFY(qobject_cast<QFileDialog*>(&window));
            else
                QCOMPARE(window.objectName(), QStringLiteral("frmExercicio"));
            QVERIFY(keysGoTo(window));
            QVERIFY(key.start());
            QVERIFY(key.waitUp());
            QVERIFY2(!shown || !shown->isVisible(), "still open");
        }();
        if (shown && shown->isVisible())
            shown->close();
    });
    if (fileDialog)
        QTest::mouseClick(child(*form, "dlbDriveDestino"), Qt::LeftButton);
    else
        trigger(*m_window, "mnuFormExercicio");
    QVERIFY(smallWindowSeen);
    QVERIFY(key.waitUp());
    QVERIFY2(key.givenAsAsked(), qPrintable(QStringLiteral("%1 presses").arg(key.presses())));
    testing::letEventsRun();
    QVERIFY2(form && form->isVisible() && FormManager::instance().isOpen(behind),
             qPrintable(behind + QStringLiteral(" closed by the repeats")));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2008"));
    if (fileDialog)
        QCOMPARE(child<QLineEdit>(*form, "dlbPastaSelecionada")->text(), destination);
    QCOMPARE(m_dialogs->shown, QStringList{fileDialog ? QStringLiteral("folder: Selecione a pasta de destino:")
                                                      : QStringLiteral("modal: frmExercicio")});
}

void TestHeldKeys::multiLineBoxKeepsTheRepeats_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("Enter held") << Way::Held;
    QTest::newRow("Enter pressed") << Way::Pressed;
}

void TestHeldKeys::multiLineBoxKeepsTheRepeats()
{
    // A box of several lines takes every press of a held Enter as a new
    // line, as a text editor does.
    QFETCH(Way, way);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Observações"));
    auto* box = new QPlainTextEdit(&window);
    (new QVBoxLayout(&window))->addWidget(box);
    window.resize(400, 300);
    QVERIFY(testing::showActive(window));
    box->setFocus();
    QVERIFY(keysGoTo(window));
    XKey key(QStringLiteral("Return"), Qt::Key_Return, way);
    QVERIFY(key.start());
    QVERIFY(key.waitUp());
    QVERIFY2(key.givenAsAsked(), qPrintable(QStringLiteral("%1 presses").arg(key.presses())));
    QCOMPARE(box->toPlainText(), QString(key.presses(), u'\n'));
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestHeldKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_heldkeys.moc"
