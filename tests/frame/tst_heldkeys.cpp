// A key held down acts once. The clerk's finger rests on Enter or Escape a
// little while; the keyboard repeats the key meanwhile, as on any desktop,
// each repeat once the program has had the key before it (HeldKey.h), ten
// repeats however busy the machine. The first press does what a press does; the
// repeats press no button, answer no box, accept or cancel no dialog, and
// never reach the window that the first press opened: the restore's and the
// back-up's file dialogs stay open with the older copy chosen and nothing
// copied, "Adicionar" adds one newspaper, Enter in a text box moves one box,
// a question is answered once, the folder dialog opened by "Procurar..."
// stays open, and Escape held in a picker or a file dialog closes that one
// only, not the window behind it; Ctrl+F4 or Ctrl+W held in the print
// preview or the open-issue report closes that window only, not the next
// part's preview nor the form behind the report. A key
// pressed once still acts once, and a multi-line box keeps the repeats of
// Enter for its new lines. Everything runs in the real main window, with
// Qt's real boxes and dialogs, on a virtual X display managed by a real
// window manager (openbox); the keys go through the X server (xdotool).
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Translations.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TreeView.h"
#include "printing/FrmPreviewRelatorio.h"
#include "printing/ReportPreview.h"
#include "submission/PendencyListing.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FileBytes.h"
#include "support/HeldKey.h"
#include "support/KeyDriver.h"
#include "support/PendencyFixture.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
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
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using frame::FormManager;
using frame::g;
using testing::keysGoTo;
using testing::modalTakingKeys;
using testing::Steps;
using testing::waitFor;
using testing::WindowManager;

namespace {

const QSize kScreen(1366, 768);
const QString kNewspaper = QStringLiteral("JORNAL DA CIDADE");

/// How the clerk gives the key.
enum class Way {
    Held,     // down a while: the keyboard repeats it kRepeats times
    Pressed,  // down and up at once
};

/// How many times the keyboard repeats a key held.
constexpr int kRepeats = 10;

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

    /// Starts giving the key, once the window it is meant for holds the
    /// keys; the program runs meanwhile.
    bool start()
    {
        if (m_way == Way::Held) {
            m_held = std::make_unique<testing::HeldKey>(m_name, m_key, kRepeats);
            return m_held->start();
        }
        if (!testing::keysThereFor(QStringLiteral("the key ") + m_name))
            return false;
        m_xdotool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), m_name});
        return m_xdotool.waitForStarted();
    }

    /// Gives the key and waits, the program running, until it is up and the
    /// program has had all of it; false when that did not come.
    bool give() { return start() && waitFor([this] { return isUp(); }, testing::kWindowDeadline); }

    /// Whether the key is up and the program has had all of it, never
    /// waiting: once xdotool is done, a Shift given through the X server to
    /// the window that has the keys then comes to the program after every
    /// repeat of the key.
    bool isUp()
    {
        if (m_ended)
            return true;
        if (m_held ? !m_held->isUp() : m_xdotool.state() != QProcess::NotRunning)
            return false;
        if (m_held ? !m_held->failure().isEmpty()
                   : m_xdotool.exitStatus() != QProcess::NormalExit || m_xdotool.exitCode() != 0) {
            m_failed = m_ended = true;
            return true;
        }
        // A mark that went to a window giving up the keys (a dialog the key
        // opened taking them) may never come: it is sent again then, or
        // when it has not come after a while.
        if (m_endSent && (!m_endTarget || QApplication::activeWindow() != m_endTarget || m_endSentAt.hasExpired(5000)))
            m_endSent = false;
        if (!m_endSent) {
            if (!testing::keysNotSettled().isEmpty())
                return false;
            m_endTarget = QApplication::activeWindow();
            m_endSentAt.start();
            m_endSent = testing::pressKey(QStringLiteral("shift"));
            m_failed = !m_endSent;
            m_ended = m_failed;
        }
        return m_ended;
    }

    /// Whether the keyboard gave the key as the row asks: held, its press
    /// offered to the program and every repeat read by it; pressed, one
    /// press.
    bool givenAsAsked() const
    {
        if (m_failed)
            return false;
        return m_held ? m_presses >= 1 && m_held->repeatsHad() == kRepeats : m_presses == 1;
    }
    /// "11 presses, 10 repeats of 10 read", for a failure.
    QString said() const
    {
        if (m_held && !m_held->failure().isEmpty())
            return m_held->failure();
        if (m_failed)
            return QStringLiteral("xdotool failed");
        const QString presses = QStringLiteral("%1 presses").arg(m_presses);
        return m_held ? presses + QStringLiteral(", %1 repeats of %2 read").arg(m_held->repeatsHad()).arg(kRepeats)
                      : presses;
    }
    /// How many presses of the key the program's windows were offered, its
    /// repeats among them.
    int presses() const { return m_presses; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key reaches the filter once per object it is offered to: only
        // the first offer counts, to the receiving window, or, for a key
        // that runs a shortcut and never comes as a press, to the focused
        // widget asked whether it takes it first; each press of the
        // keyboard carries a moment of its own.
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == m_key) {
            countPress(*static_cast<QKeyEvent*>(event));
            return false;
        }
        if (!watched->isWindowType() || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (type == QEvent::KeyPress && key == m_key)
            countPress(*static_cast<QKeyEvent*>(event));
        else if (type == QEvent::KeyRelease && key == Qt::Key_Shift && m_endSent)
            m_ended = true;
        return false;
    }

private:
    void countPress(const QKeyEvent& press)
    {
        if (press.timestamp() != 0 && press.timestamp() == m_countedAt)
            return;
        m_countedAt = press.timestamp();
        ++m_presses;
    }

    QString m_name;
    Qt::Key m_key;
    quint64 m_countedAt = 0;
    Way m_way;
    QProcess m_xdotool;
    std::unique_ptr<testing::HeldKey> m_held;
    int m_presses = 0;
    bool m_endSent = false;
    QPointer<QWidget> m_endTarget;
    QElapsedTimer m_endSentAt;
    bool m_ended = false;
    bool m_failed = false;
};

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

/// The window of its own that the close keys are given in.
enum class ReportWindow {
    Preview,  // the print preview of a questionnaire part, modal over the print menu
    Report,   // the open-issue report, beside the submission form
};

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(ReportWindow)

namespace {

/// The rows of a test whose key is Enter: held, and pressed once.
void enterHeldOrPressed()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("Enter held") << Way::Held;
    QTest::newRow("Enter pressed") << Way::Pressed;
}

}  // namespace

class TestHeldKeys : public QObject, private testing::DeskFixture {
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
    void dialogOpenedByAButtonStaysOpen_data();
    void dialogOpenedByAButtonStaysOpen();
    void questionAnsweredOnce_data();
    void questionAnsweredOnce();
    void escapeClosesThatWindowOnly_data();
    void escapeClosesThatWindowOnly();
    void closeKeyClosesThatFormOnly_data();
    void closeKeyClosesThatFormOnly();
    void closeKeyClosesThePreviewOrTheReportOnly_data();
    void closeKeyClosesThePreviewOrTheReportOnly();
    void multiLineBoxKeepsTheRepeats_data();
    void multiLineBoxKeepsTheRepeats();

private:
    /// Informações Gerais opened from the tree on its page 3 ("1.6.1"),
    /// the newspaper's name typed; null (after the failed check) otherwise.
    frame::Form* newspaperTyped();
    int storedNewspapers();
    /// Qt's file dialog that the key opened, still open once the key is up
    /// (its repeats did not answer it); null, after the failed check,
    /// otherwise.
    QFileDialog* fileDialogStillOpen(const XKey& key);
    /// The print menu with two parts ticked gives the key in the first
    /// part's preview: it closes that preview only, the second stays.
    void closeKeyInThePrintPreview(XKey& key);
    /// The submission form stopped by an open issue gives the key in the
    /// report shown beside it: it closes the report only.
    void closeKeyInTheReport(XKey& key);

    std::unique_ptr<WindowManager> m_windowManager;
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
    QVERIFY(startDesk());
}

void TestHeldKeys::cleanup()
{
    endDesk();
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

QFileDialog* TestHeldKeys::fileDialogStillOpen(const XKey& key)
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    [&] {
        QVERIFY2(key.givenAsAsked(), qPrintable(key.said()));
        QVERIFY2(dialog && dialog->isVisible(),
                 qPrintable(QStringLiteral("no file dialog open once the key is up; shown: ")
                            + m_dialogs->shownText()));
    }();
    return QTest::currentTestFailed() ? nullptr : dialog;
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
    const QString copyWindowShown = QStringLiteral("modal: frmCopiaRestauracao");
    const QString dialogShown = backup ? QStringLiteral("save: Gravar cópia de segurança na pasta")
                                       : QStringLiteral("open: Restaurar cópia de segurança da pasta");
    const KeyName enter = enterKey(keypad);
    XKey key(enter.x, enter.qt, way);

    QPointer<QWidget> copyWindow;
    QPointer<QFileDialog> fileDialog;
    Steps steps;
    steps.when(QStringLiteral("the copy window, taking the keys"),
               [&] { return (copyWindow = modalTakingKeys(QStringLiteral("frmCopiaRestauracao"))); },
               [&] {
                   auto* start = qobject_cast<QPushButton*>(testing::KeyDriver::focused());
                   QVERIFY(start);
                   QCOMPARE(start->text(),
                            backup ? QStringLiteral("Iniciar Cópia") : QStringLiteral("Iniciar Restauração"));
                   QVERIFY(key.start());
               });
    steps.when(QStringLiteral("the key up"), [&] { return key.isUp(); }, [&] {
        // The file dialog still open on the older copy, waiting for the
        // clerk; nothing copied.
        fileDialog = fileDialogStillOpen(key);
        if (!fileDialog)
            return;
        QCOMPARE(m_dialogs->shownText(), copyWindowShown + QStringLiteral(" | ") + dialogShown);
        unchanged();
        // One Escape cancels it, once the dialog has the keys.
        QVERIFY(waitFor([&] { return keysGoTo(*fileDialog); }, testing::kWindowDeadline));
        QVERIFY(testing::pressKey(QStringLiteral("Escape")));
    });
    steps.when(QStringLiteral("the file dialog closed, the copy window taking the keys again"),
               [&] { return (!fileDialog || !fileDialog->isVisible()) && modalTakingKeys() == copyWindow; }, [&] {
                   // Back in the copy window, nothing done; Escape leaves it.
                   unchanged();
                   QCOMPARE(m_dialogs->shownText(), copyWindowShown + QStringLiteral(" | ") + dialogShown);
                   QVERIFY(testing::pressKey(QStringLiteral("Escape")));
               });
    steps.when(QStringLiteral("the copy window closed"), [&] { return !copyWindow || !copyWindow->isVisible(); });
    testing::triggerMenu(*m_window, backup ? "mnuFerrSegurancaGravar" : "mnuFerrRestaurar");
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    unchanged();
    QCOMPARE(m_dialogs->shownText(), copyWindowShown + QStringLiteral(" | ") + dialogShown);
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
    QVERIFY(key.give());
    QVERIFY2(key.givenAsAsked(), qPrintable(key.said()));
    // One newspaper stored, by "Adicionar" alone, and no box shown.
    QCOMPARE(m_dialogs->shownText(), QString());
    QCOMPARE(clicks.text(), QStringLiteral("cmdAdicionarJornal 1, cmdAlterarJornal 0, cmdListaBancos 0, "
                                           "cmdRemoverJornal 0"));
    QCOMPARE(storedNewspapers(), 1);
    QCOMPARE(child<QListWidget>(*form, "lstJornais")->count(), 1);
}

void TestHeldKeys::enterInATextBoxMovesOneBox_data()
{
    enterHeldOrPressed();
}

void TestHeldKeys::enterInATextBoxMovesOneBox()
{
    // The areas and distances of Informações Gerais, four boxes in a row:
    // Enter moves from the first to the second.
    QFETCH(Way, way);
    frame::Form* form = testing::openThroughNode(*m_window, QStringLiteral("F011"),
                                                 QStringLiteral("frmInformacoesGerais"));
    QVERIFY(form);
    testing::letEventsRun();
    QCOMPARE(testing::KeyDriver::focused(), child(*form, "txtAreaUrbana"));
    XKey key(QStringLiteral("Return"), Qt::Key_Return, way);
    QVERIFY(key.give());
    QVERIFY2(key.givenAsAsked(), qPrintable(key.said()));
    QWidget* focused = testing::KeyDriver::focused();
    QCOMPARE(focused ? focused->objectName() : QString(), QStringLiteral("txtAreaRural"));
    QCOMPARE(m_dialogs->shownText(), QString());
}

void TestHeldKeys::dialogOpenedByAButtonStaysOpen_data()
{
    enterHeldOrPressed();
}

void TestHeldKeys::dialogOpenedByAButtonStaysOpen()
{
    // "Procurar..." of the submission form opens the folder dialog where
    // the clerk chooses where the file goes.
    QFETCH(Way, way);
    testing::triggerMenu(*m_window, "mnuFormGerarArquivo");
    testing::letEventsRun();
    QPointer<frame::Form> form = FormManager::instance().find(QStringLiteral("frmExportaTXT"));
    QVERIFY(form && form->isVisible());
    QVERIFY(tabTo(child(*form, "dlbDriveDestino")));
    const QString destination = child<QLineEdit>(*form, "dlbPastaSelecionada")->text();
    XKey key(QStringLiteral("Return"), Qt::Key_Return, way);
    QPointer<QFileDialog> dialog;
    Steps steps;
    steps.when(QStringLiteral("the key up"), [&] { return key.isUp(); }, [&] {
        // The dialog still open, nothing chosen; one Escape closes it.
        dialog = fileDialogStillOpen(key);
        QVERIFY(dialog);
        QVERIFY(waitFor([&] { return keysGoTo(*dialog); }, testing::kWindowDeadline));
        QVERIFY(testing::pressKey(QStringLiteral("Escape")));
    });
    steps.when(QStringLiteral("the folder dialog closed"), [&] { return !dialog || !dialog->isVisible(); });
    QVERIFY(key.start());
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("folder: Selecione a pasta de destino:"));
    QVERIFY(form && form->isVisible());
    QCOMPARE(child<QLineEdit>(*form, "dlbPastaSelecionada")->text(), destination);
}

void TestHeldKeys::questionAnsweredOnce_data()
{
    enterHeldOrPressed();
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
    Steps steps;
    steps.when(QStringLiteral("the question, taking the keys"), [] { return modalTakingKeys<QMessageBox>(); },
               [&] {
                   QCOMPARE(qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text(),
                            QStringLiteral("Deseja sair do sistema?"));
                   QVERIFY(key.start());
               });
    steps.when(QStringLiteral("the key up"), [&] { return key.isUp(); });
    testing::triggerMenu(*m_window, "mnuFormSair");
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    QVERIFY2(key.givenAsAsked(), qPrintable(key.said()));
    // Answered once, "Não": the program goes on, and nothing the key could
    // reach behind the box was done.
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("message: Deseja sair do sistema?"));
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
    testing::triggerMenu(*m_window, fileDialog ? "mnuFormGerarArquivo" : "mnuFormImprimir");
    testing::letEventsRun();
    QPointer<frame::Form> form = FormManager::instance().find(behind);
    QVERIFY2(form && form->isVisible(), qPrintable(behind));
    const QString destination = fileDialog ? child<QLineEdit>(*form, "dlbPastaSelecionada")->text() : QString();

    XKey key(QStringLiteral("Escape"), Qt::Key_Escape, way);
    QPointer<QWidget> smallWindow;
    Steps steps;
    steps.when(QStringLiteral("the small window, taking the keys"),
               [&] {
                   return (smallWindow = fileDialog ? modalTakingKeys<QFileDialog>()
                                                    : modalTakingKeys(QStringLiteral("frmExercicio")));
               },
               [&] { QVERIFY(key.start()); });
    steps.when(QStringLiteral("the key up"), [&] { return key.isUp(); });
    if (fileDialog)
        QTest::mouseClick(child(*form, "dlbDriveDestino"), Qt::LeftButton);
    else
        testing::triggerMenu(*m_window, "mnuFormExercicio");
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    QVERIFY2(key.givenAsAsked(), qPrintable(key.said()));
    testing::letEventsRun();
    QVERIFY(!smallWindow || !smallWindow->isVisible());
    QVERIFY2(form && form->isVisible() && FormManager::instance().isOpen(behind),
             qPrintable(behind + QStringLiteral(" closed by the key's repeats")));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2008"));
    if (fileDialog)
        QCOMPARE(child<QLineEdit>(*form, "dlbPastaSelecionada")->text(), destination);
    QCOMPARE(m_dialogs->shownText(), fileDialog ? QStringLiteral("folder: Selecione a pasta de destino:")
                                                 : QStringLiteral("modal: frmExercicio"));
}

void TestHeldKeys::closeKeyClosesThatFormOnly_data()
{
    QTest::addColumn<QString>("xKey");
    QTest::addColumn<int>("key");
    QTest::addColumn<Way>("way");
    QTest::newRow("Ctrl+F4 held") << QStringLiteral("ctrl+F4") << int(Qt::Key_F4) << Way::Held;
    QTest::newRow("Ctrl+F4 pressed") << QStringLiteral("ctrl+F4") << int(Qt::Key_F4) << Way::Pressed;
    QTest::newRow("Ctrl+W held") << QStringLiteral("ctrl+w") << int(Qt::Key_W) << Way::Held;
}

void TestHeldKeys::closeKeyClosesThatFormOnly()
{
    // Two forms open, the clerk in the one in front: the key closes that
    // one, and its repeats close none behind it.
    QFETCH(QString, xKey);
    QFETCH(int, key);
    QFETCH(Way, way);
    // The general information stored once, which the other forms ask for;
    // a node other than its own closes the forms open.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio});
    m_window->MDIForm_Activate();
    QPointer<frame::Form> behind =
        testing::openThroughNode(*m_window, QStringLiteral("F013"), QStringLiteral("frmEducacao"));
    testing::letEventsRun();
    QPointer<frame::Form> front =
        testing::openThroughNode(*m_window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
    testing::letEventsRun();
    QVERIFY2(behind, "behind");
    QVERIFY2(front, "front");
    QVERIFY(waitFor([&] { return keysGoTo(*m_window) && front->isAncestorOf(QApplication::focusWidget()); }, testing::kWindowDeadline));

    XKey close(xKey, Qt::Key(key), way);
    QVERIFY(close.give());
    QVERIFY2(close.givenAsAsked(), qPrintable(close.said()));
    testing::letEventsRun();
    QVERIFY2(!front, "the form the clerk was in is still open");
    QVERIFY2(behind && behind->isVisible(), "the form behind was closed by the key's repeats");
    QCOMPARE(m_dialogs->shownText(), QString());
}

void TestHeldKeys::closeKeyClosesThePreviewOrTheReportOnly_data()
{
    QTest::addColumn<ReportWindow>("window");
    QTest::addColumn<QString>("xKey");
    QTest::addColumn<int>("key");
    QTest::addColumn<Way>("way");
    const std::pair<const char*, ReportWindow> windows[] = {{"print preview", ReportWindow::Preview},
                                                            {"open-issue report", ReportWindow::Report}};
    const struct {
        const char* name;
        const char* x;
        Qt::Key key;
    } keys[] = {{"Ctrl+F4", "ctrl+F4", Qt::Key_F4}, {"Ctrl+W", "ctrl+w", Qt::Key_W}};
    for (const auto& [windowName, window] : windows) {
        for (const auto& key : keys) {
            QTest::addRow("%s, %s held", windowName, key.name)
                << window << QString::fromLatin1(key.x) << int(key.key) << Way::Held;
            QTest::addRow("%s, %s pressed", windowName, key.name)
                << window << QString::fromLatin1(key.x) << int(key.key) << Way::Pressed;
        }
    }
}

void TestHeldKeys::closeKeyClosesThePreviewOrTheReportOnly()
{
    // The keys that close a form close the print preview and the
    // open-issue report as Escape does; held down, they close that window
    // and nothing the clerk sees after it.
    QFETCH(ReportWindow, window);
    QFETCH(QString, xKey);
    QFETCH(int, key);
    QFETCH(Way, way);
    XKey close(xKey, Qt::Key(key), way);
    if (window == ReportWindow::Preview)
        closeKeyInThePrintPreview(close);
    else
        closeKeyInTheReport(close);
}

void TestHeldKeys::closeKeyInThePrintPreview(XKey& key)
{
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio});
    testing::triggerMenu(*m_window, "mnuFormImprimir");
    testing::letEventsRun();
    QPointer<frame::Form> menu = FormManager::instance().find(QStringLiteral("frmMenuImpressao"));
    QVERIFY(menu && menu->isVisible());
    // Parts 1 and 3: a preview each, the second once the first is closed.
    for (const char* name : {"chkParteQuestionario_0", "chkParteQuestionario_2"}) {
        auto* part = child<platform::CheckBox>(*menu, name);
        QVERIFY2(part, name);
        QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(8, part->height() / 2));
        QVERIFY2(part->value(), name);
    }

    QPointer<QWidget> first;
    QString firstTitle;
    QString firstFile;
    QPointer<QWidget> second;
    Steps steps;
    steps.when(QStringLiteral("the first part's preview, taking the keys"),
               [&] { return (first = modalTakingKeys(QStringLiteral("frmPreviewRelatorio"))); },
               [&] {
                   firstTitle = first->windowTitle();
                   firstFile = qobject_cast<printing::FrmPreviewRelatorio*>(first.data())->CaminhoArquivo;
                   QVERIFY(QFile::exists(firstFile));
                   QVERIFY(key.start());
               });
    steps.when(QStringLiteral("the key up"), [&] { return key.isUp(); }, [&] {
        QVERIFY2(key.givenAsAsked(), qPrintable(key.said()));
        QVERIFY2(!first || !first->isVisible(), "the first part's preview is still open");
        // Closed as "Cancelar" closes it: its report file is gone.
        QVERIFY2(!QFile::exists(firstFile), qPrintable(firstFile));
        // The next part's preview came while the key was down, and stays.
        second = modalTakingKeys(QStringLiteral("frmPreviewRelatorio"));
        QVERIFY2(second && second->isVisible() && second->windowTitle() != firstTitle,
                 "the key's repeats closed the next part's preview");
        QVERIFY(testing::pressKey(QStringLiteral("Escape")));
    });
    steps.when(QStringLiteral("the second preview closed"), [&] { return !second || !second->isVisible(); });
    QTest::mouseClick(child(*menu, "sscmdOk"), Qt::LeftButton);
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    testing::letEventsRun();
    QVERIFY2(menu && menu->isVisible() && FormManager::instance().isOpen(QStringLiteral("frmMenuImpressao")),
             "the print menu was closed");
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("modal: frmPreviewRelatorio | modal: frmPreviewRelatorio"));
}

void TestHeldKeys::closeKeyInTheReport(XKey& key)
{
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio});
    testing::pendency::seedRegistry(true);
    testing::pendency::addIssue(QStringLiteral("frmSaude"), QStringLiteral("D"), QStringLiteral("00"),
                                QStringLiteral("000"), 1, QStringLiteral("2.1"), QStringLiteral("Leitos"),
                                QStringLiteral("Informe."), QStringLiteral("Saúde"));
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    testing::triggerMenu(*m_window, "mnuFormGerarArquivo");
    testing::letEventsRun();
    QPointer<frame::Form> form = FormManager::instance().find(QStringLiteral("frmExportaTXT"));
    QVERIFY(form && form->isVisible());
    child<QLineEdit>(*form, "dlbPastaSelecionada")->setText(destination.path());
    {
        // The warning and the box that says the generation was cancelled,
        // each read and answered with Enter.
        const testing::BoxAnswerer answerer;
        QTest::mouseClick(child(*form, "sscmdOk"), Qt::LeftButton);
    }
    QPointer<printing::ReportPreview> report = submission::RelatorioPendencias();
    QVERIFY(report && report->isVisible());
    QVERIFY2(waitFor([&] { return keysGoTo(*report); }, testing::kWindowDeadline), "the report does not take the keys");
    QVERIFY(key.give());
    QVERIFY2(key.givenAsAsked(), qPrintable(key.said()));
    testing::letEventsRun();
    QVERIFY2(!report || !report->isVisible(), "the report is still open");
    QVERIFY(!submission::RelatorioPendencias());
    QVERIFY2(form && form->isVisible() && FormManager::instance().isOpen(QStringLiteral("frmExportaTXT")),
             "the key's repeats closed the submission form behind the report");
    QVERIFY(QDir(destination.path()).isEmpty());
}

void TestHeldKeys::multiLineBoxKeepsTheRepeats_data()
{
    enterHeldOrPressed();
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
    QVERIFY(waitFor([&] { return keysGoTo(window); }, testing::kWindowDeadline));
    XKey key(QStringLiteral("Return"), Qt::Key_Return, way);
    QVERIFY(key.give());
    QVERIFY2(key.givenAsAsked(), qPrintable(key.said()));
    // Every repeat a new line, and no more.
    QCOMPARE(box->toPlainText(), QString(way == Way::Held ? 1 + kRepeats : 1, u'\n'));
    QCOMPARE(key.presses(), way == Way::Held ? 1 + kRepeats : 1);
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
