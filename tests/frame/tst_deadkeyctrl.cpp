// A dead key before a key pressed with Ctrl (or Ctrl+Shift) makes no
// accented letter: the key does what it does without the dead key, and the
// dead key is dropped. In a box of every kind (a law number, a date picker,
// a C.N.P.J., a CEP, an area code, free text) the line-editing Ctrl keys
// (Ctrl+U, Ctrl+K, Ctrl+D, Ctrl+Y) after each dead key (acute, grave,
// circumflex, tilde) change nothing, as Alt, the logo key and Ctrl+Alt
// after it do; the window's commands run (Ctrl+E "Informar exercício",
// Ctrl+A "Gerar arquivo") and the box keeps what she typed; Ctrl+C, Ctrl+X
// and Ctrl+V copy, cut and paste; nor does a dead key pressed with Ctrl
// accent the letter after it. A dead key before a letter alone, or before
// an AltGr letter, still makes its accented letter. Everything runs
// in the real main window, the forms opened from its tree, on a virtual X
// display managed by a real window manager (openbox) with the Brazilian
// keyboard (br abnt2); the keys go through the X server (xdotool), and what
// is stored is read back from the database once the form has closed.
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "support/BoxKeysDesk.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FormDriver.h"
#include "support/KeyboardLayout.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using testing::Box;
using testing::boxColumns;
using testing::boxRow;
using testing::kFreeTextBox;
using testing::kLawDateBox;
using testing::kLawNumberBox;

namespace {

const QSize kScreen(1366, 768);

/// The source of the industrial establishments, on page 2 of the general
/// information.
const Box kSourceBox{"2008", "F011", "frmInformacoesGerais", "txtFonteIndustrial",
                     "SELECT FonteIndustrial FROM DadosGerais"};
const Box kCnpjBox{"2008", "F0411", "frmEndereco", "txtCNPJ", "SELECT CNPJ FROM OrgaoInformacao"};
const Box kCepBox{"2008", "F0411", "frmEndereco", "txtCEP", "SELECT Cep FROM Endereco"};
const Box kAreaCodeBox{"2008", "P03", "frmAdministrativo", "txtDDD", "SELECT DDD FROM DadosGerais"};
/// The street, which opens the rest of the address.
const char* const kStreet = "txtEndereco=RUA DAS FLORES";

/// The dead keys of the Brazilian keyboard (X names).
const QStringList kDeadKeys = {QStringLiteral("dead_acute"), QStringLiteral("dead_grave"),
                               QStringLiteral("dead_circumflex"), QStringLiteral("dead_tilde")};

/// A box of a row: its kind, where it is, what opens it, a value it takes
/// as typed, and that value as stored.
struct Kind {
    const char* kind;
    const Box& box;
    const char* before;
    const char* typed;
    const char* stored;
};

const Kind kKinds[] = {
    {"law number", kLawNumberBox, "", "123", "123"},
    {"date picker", kLawDateBox, "", "15/03/2005", "15/03/2005"},
    {"C.N.P.J.", kCnpjBox, "", "11222333000181", "11222333000181"},
    {"CEP", kCepBox, kStreet, "12345678", "12345-678"},
    {"area code", kAreaCodeBox, "", "11", "11"},
    {"free text", kFreeTextBox, kStreet, "SALA 2", "SALA 2"},
};

QStringList listOf(const char* before)
{
    return QString::fromLatin1(before).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(before)};
}

/// What a box shows that a key could change: its text, its selection, its
/// caret.
QString stateOf(const QLineEdit& line)
{
    return QStringLiteral("text \"%1\" selected \"%2\" caret %3")
        .arg(line.text(), line.selectedText())
        .arg(line.cursorPosition());
}

}  // namespace

class TestDeadKeyCtrl : public QObject, private testing::BoxKeysDesk {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_layout.reset(); }
    void cleanup() { m_desk.end(); }

    void ctrlKeysAfterADeadKey_data();
    void ctrlKeysAfterADeadKey();
    void copyCutPasteAfterADeadKey_data();
    void copyCutPasteAfterADeadKey();
    void smallWindowBoxAfterADeadKey();

private:
    std::optional<testing::KeyboardLayout> m_layout;
};

void TestDeadKeyCtrl::initTestCase()
{
    QVERIFY(manageDesktop());
    m_layout.emplace(QStringLiteral("br"), QStringLiteral("abnt2"));
    QVERIFY2(m_layout->failure().isEmpty(), qPrintable(m_layout->failure()));
}

// ---- the line-editing keys and the window's commands ----------------------------------

void TestDeadKeyCtrl::ctrlKeysAfterADeadKey_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("before");  // "box=keys" typed first
    QTest::addColumn<QString>("typed");       // into the box once it is clicked
    QTest::addColumn<QString>("letters");     // X names, pressed after the Ctrl keys: letters a dead key accents
    QTest::addColumn<QString>("shown");       // the box's text then
    QTest::addColumn<QStringList>("command"); // X names: a dead key, then the key of a command of the window
    QTest::addColumn<QString>("action");      // the main window's command it runs
    QTest::addColumn<bool>("modal");          // the command's window is modal: closed once up
    QTest::addColumn<QString>("storedValue");

    const struct {
        const char* key;
        const char* action;
        bool modal;
    } commands[] = {{"ctrl+e", "mnuFormExercicio", true}, {"ctrl+a", "mnuFormGerarArquivo", false}};
    // Each dead key comes before each command, in one kind of box or
    // another.
    int next = 0;
    for (const auto& command : commands) {
        for (const Kind& kind : kKinds) {
            const QString dead = kDeadKeys.at(next++ % kDeadKeys.size());
            boxRow(QStringLiteral("%1, %2 %3").arg(QLatin1String(kind.kind), dead, QLatin1String(command.key)),
                   kind.box)
                << listOf(kind.before) << QString::fromLatin1(kind.typed) << QString() << QString()
                << QStringList{dead, QString::fromLatin1(command.key)} << QString::fromLatin1(command.action)
                << command.modal << QString::fromLatin1(kind.stored);
        }
    }
    // The source of the industries, as the clerk met it: "ab", then the
    // acute before Ctrl+U gave "ABÚ", and the circumflex before Ctrl+A
    // "ABÂ" instead of "Gerar arquivo". A dead key pressed with Ctrl is a
    // key with Ctrl too, and accents nothing; a dead key before a letter
    // alone still accents it.
    boxRow(QStringLiteral("source of the industries, accented letters, dead_circumflex ctrl+a"), kSourceBox)
        << QStringList() << QStringLiteral("ab")
        << QStringLiteral("End ctrl+dead_acute e dead_acute e dead_circumflex shift+a") << QStringLiteral("ABEÉÂ")
        << QStringList{QStringLiteral("dead_circumflex"), QStringLiteral("ctrl+a")}
        << QStringLiteral("mnuFormGerarArquivo") << false << QStringLiteral("ABEÉÂ");
}

void TestDeadKeyCtrl::ctrlKeysAfterADeadKey()
{
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(QString, letters);
    QFETCH(QString, shown);
    QFETCH(QStringList, command);
    QFETCH(QString, action);
    QFETCH(bool, modal);
    QFETCH(QString, storedValue);

    QPointer<QLineEdit> line = typedIntoTheBox(before, typed);
    QVERIFY(line);
    // From the box's start, where Ctrl+K and Ctrl+D would have something
    // to delete: every dead key, then each Ctrl key that edits a line
    // elsewhere, and Alt, the logo key and Ctrl+Alt with a letter.
    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("keys Home")}));
    const QString held = stateOf(*line);
    for (const QString& dead : kDeadKeys) {
        QStringList keys;
        for (const char* key : {"ctrl+u", "ctrl+shift+u", "ctrl+k", "ctrl+d", "ctrl+y", "ctrl+shift+y", "alt+e",
                                "super+a", "ctrl+alt+o"})
            keys << dead << QString::fromLatin1(key);
        QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("keys ") + keys.join(u' ')}));
        QVERIFY(line);
        QVERIFY2(stateOf(*line) == held,
                 qPrintable(keys.join(u' ') + QStringLiteral("\nwas: ") + held + QStringLiteral("\nis:  ")
                            + stateOf(*line)));
    }
    if (!letters.isEmpty()) {
        QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("keys ") + letters}));
        QCOMPARE(line->text(), shown);
    }
    const QString text = line->text();

    auto* commandAction = m_desk.window()->findChild<QAction*>(action);
    QVERIFY(commandAction && commandAction->isEnabled());
    QSignalSpy ran(commandAction, &QAction::triggered);
    if (modal) {
        m_desk.env().dialogs().answerModal([](QWidget& window) {
            window.close();
            return 0;
        });
    }
    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("keys ") + command.join(u' ')}));
    // The command ran once, and the box took no accented letter: the form
    // it closed stored what she typed.
    QCOMPARE(ran.count(), 1);
    QVERIFY(m_desk.env().dialogs().scriptUsed());
    if (line)
        QCOMPARE(line->text(), text);
    QVERIFY2(m_desk.boxes().isEmpty(), qPrintable(m_desk.boxes().join(u'\n')));
    QVERIFY2(!m_desk.form(), "the form stayed open");
    QCOMPARE(stored(), storedValue);
}

// ---- copy, cut and paste ---------------------------------------------------------------

void TestDeadKeyCtrl::copyCutPasteAfterADeadKey_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("before");    // "box=keys" typed first
    QTest::addColumn<QString>("clipboard");     // put there first
    QTest::addColumn<QString>("typed");         // into the box once it is clicked
    QTest::addColumn<QStringList>("keys");      // X names, pressed one group after the other
    QTest::addColumn<QStringList>("shown");     // the box's text after each group
    QTest::addColumn<QStringList>("copied");    // the clipboard's after each group
    QTest::addColumn<QString>("storedValue");

    const auto groups = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* item : list)
            out << QString::fromUtf8(item);
        return out;
    };
    boxRow(QStringLiteral("free text: copy, paste, cut, paste"), kFreeTextBox)
        << QStringList{QString::fromLatin1(kStreet)} << QStringLiteral("X") << QStringLiteral("SALA 2")
        << groups({"shift+Home dead_acute ctrl+c", "End dead_tilde ctrl+v", "shift+Home dead_circumflex ctrl+x",
                   "dead_grave ctrl+v"})
        << groups({"SALA 2", "SALA 2SALA 2", "", "SALA 2SALA 2"})
        << groups({"SALA 2", "SALA 2", "SALA 2SALA 2", "SALA 2SALA 2"}) << QStringLiteral("SALA 2SALA 2");
    boxRow(QStringLiteral("law number: copy, paste"), kLawNumberBox)
        << QStringList() << QStringLiteral("X") << QStringLiteral("12")
        << groups({"shift+Home dead_circumflex ctrl+c", "End dead_grave ctrl+v"}) << groups({"12", "1212"})
        << groups({"12", "12"}) << QStringLiteral("1212");
    boxRow(QStringLiteral("C.N.P.J.: paste with its punctuation, cut, paste"), kCnpjBox)
        << QStringList() << QStringLiteral("11.222.333/0001-81") << QString()
        << groups({"dead_tilde ctrl+v", "shift+Home dead_acute ctrl+x", "dead_acute ctrl+v"})
        << groups({"11222333000181", "", "11222333000181"})
        << groups({"11.222.333/0001-81", "11222333000181", "11222333000181"}) << QStringLiteral("11222333000181");
    boxRow(QStringLiteral("date picker: copy, paste over it"), kLawDateBox)
        << QStringList() << QStringLiteral("X") << QStringLiteral("15/03/2005")
        << groups({"shift+Home dead_acute ctrl+c", "shift+Home dead_tilde ctrl+v"})
        << groups({"15/03/2005", "15/03/2005"}) << groups({"15/03/2005", "15/03/2005"}) << QStringLiteral("15/03/2005");
}

void TestDeadKeyCtrl::copyCutPasteAfterADeadKey()
{
    QFETCH(QStringList, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, typed);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, copied);
    QFETCH(QString, storedValue);

    QApplication::clipboard()->setText(clipboard);
    QPointer<QLineEdit> line = typedIntoTheBox(before, typed);
    QVERIFY(line);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("keys ") + keys.at(i)}));
        QVERIFY(line);
        QVERIFY2(line->text() == shown.at(i) && QApplication::clipboard()->text() == copied.at(i),
                 qPrintable(QStringLiteral("after %1: the box shows \"%2\", the clipboard holds \"%3\"")
                                .arg(keys.at(i), line->text(), QApplication::clipboard()->text())));
    }
    QVERIFY2(m_desk.boxes().isEmpty(), qPrintable(m_desk.boxes().join(u'\n')));
    m_desk.closeTheForm();
    QCOMPARE(stored(), storedValue);
}

// ---- a small window ------------------------------------------------------------------

void TestDeadKeyCtrl::smallWindowBoxAfterADeadKey()
{
    // The name box of Qt's folder dialog, which "Procurar..." of the
    // submission window opens: no command of the window holds Ctrl+A
    // there, so it selects the box's text, after a dead key as without one.
    // The box takes any letter: a dead key before a letter alone, or before
    // an AltGr letter (AltGr+A is "æ"), still accents it.
    QVERIFY(m_desk.open(QStringLiteral("2008"), QString::fromLatin1(kFreeTextBox.node),
                        QString::fromLatin1(kFreeTextBox.form)));
    testing::triggerMenu(*m_desk.window(), "mnuFormGerarArquivo");
    QPointer<frame::Form> submission = frame::FormManager::instance().find(QStringLiteral("frmExportaTXT"));
    QVERIFY(submission);
    QTRY_VERIFY_WITH_TIMEOUT(submission->isVisible() && testing::keysGoTo(*submission->window()),
                             testing::kWindowDeadline);
    testing::RecordedDialogs real;
    frame::g().dialogs = &real;
    const auto restore = qScopeGuard([this] { frame::g().dialogs = &m_desk.env().dialogs(); });
    const testing::LeftOpenCloser closer;
    QApplication::clipboard()->setText(QStringLiteral("X"));

    testing::Steps steps;
    steps.when(
        QStringLiteral("the folder dialog, taking the keys"),
        [] {
            const QWidget* window = testing::modalTakingKeys();
            return window && window->inherits("QFileDialog");
        },
        [] {
            QWidget* dialog = QApplication::activeModalWidget();
            const auto leave = qScopeGuard([] { testing::pressKey(QStringLiteral("Escape")); });
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QCOMPARE(QApplication::focusWidget(), name);
            QVERIFY(testing::actOnX(dialog, {QStringLiteral("type NOVA"), QStringLiteral("keys dead_circumflex ctrl+a")}));
            QCOMPARE(name->text(), QStringLiteral("NOVA"));
            QCOMPARE(name->selectedText(), QStringLiteral("NOVA"));
            QVERIFY(testing::actOnX(dialog, {QStringLiteral("keys dead_acute ctrl+c End dead_tilde ctrl+v")}));
            QCOMPARE(name->text(), QStringLiteral("NOVANOVA"));
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("NOVA"));
            QVERIFY(testing::actOnX(dialog, {QStringLiteral("keys dead_acute e dead_acute ISO_Level3_Shift+a")}));
            QCOMPARE(name->text(), QStringLiteral("NOVANOVAéǽ"));
        });
    steps.when(QStringLiteral("the folder dialog closed"), [] { return !QApplication::activeModalWidget(); });
    QVERIFY(testing::pressKey(QStringLiteral("alt+p")));
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    QVERIFY2(closer.closed.isEmpty(), qPrintable(QStringLiteral("left open: ") + closer.closed.join(u'\n')));
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDeadKeyCtrl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deadkeyctrl.moc"
