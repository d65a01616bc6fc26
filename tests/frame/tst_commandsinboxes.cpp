// The program's own commands win in a box: Ctrl+E, Ctrl+P, Ctrl+A, Ctrl+Z,
// Ctrl+S, Ctrl+G and Ctrl+R pressed in a law number, in free text or in a
// date picker run the main window's command once, and the box takes
// nothing of the key (no select-all, no undo, no end of line). The box's
// menu says so: its "Selecionar tudo" shows no Ctrl+A beside it (and
// selects the text), while its other entries show the keys that do them
// in the box. Everything
// runs in the real main window, the forms opened from its tree, on a
// virtual X display managed by a real window manager (openbox); the keys go
// through the X server (xdotool).
#include "frame/MdiZUVO.h"
#include "frame/Form.h"
#include "support/BoxKeysDesk.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/PasteOnX.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using testing::Box;
using testing::boxColumns;
using testing::boxRow;
using testing::kFreeTextBox;
using testing::kLawDateBox;
using testing::kLawNumberBox;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestCommandsInBoxes : public QObject, private testing::BoxKeysDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void cleanup() { m_desk.end(); }

    void programCommandsWinInABox_data();
    void programCommandsWinInABox();
    void boxMenuShowsTheKeysThatDoItsEntries_data();
    void boxMenuShowsTheKeysThatDoItsEntries();

private:
    /// The row's form opened, each "box=keys" of `before` typed, and 12
    /// typed into the row's box after a click on it: the line she typed in
    /// (the box, or the picker's); null (after the failed check) otherwise.
    QLineEdit* twelveTyped(const QStringList& before);
};

QLineEdit* TestCommandsInBoxes::twelveTyped(const QStringList& before)
{
    return typedIntoTheBox(before, QStringLiteral("12"));
}

void TestCommandsInBoxes::programCommandsWinInABox_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("before");  // "box=keys" typed first
    QTest::addColumn<QString>("keys");        // X name
    QTest::addColumn<QString>("action");      // the main window's command it runs
    QTest::addColumn<QString>("answer");      // "modal": the window it opens is closed; "no": leaving declined

    const struct {
        const char* keys;
        const char* action;
        const char* answer;
    } commands[] = {
        {"ctrl+e", "mnuFormExercicio", "modal"},    {"ctrl+p", "mnuFormImprimir", ""},
        {"ctrl+a", "mnuFormGerarArquivo", ""},      {"ctrl+z", "mnuFormPendencias", ""},
        {"ctrl+s", "mnuFormSair", "no"},            {"ctrl+g", "mnuFerrSegurancaGravar", "modal"},
        {"ctrl+r", "mnuFerrRestaurar", "modal"},
    };
    const struct {
        const char* kind;
        const Box& box;
        const char* before;
    } kinds[] = {{"law number", kLawNumberBox, ""},
                 {"free text", kFreeTextBox, "txtEndereco=RUA DAS FLORES"},
                 {"date picker", kLawDateBox, ""}};
    for (const auto& kind : kinds) {
        const QStringList before =
            QString::fromLatin1(kind.before).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(kind.before)};
        for (const auto& command : commands) {
            boxRow(QStringLiteral("%1, %2").arg(QLatin1String(kind.kind), QLatin1String(command.keys)), kind.box)
                << before << QString::fromLatin1(command.keys) << QString::fromLatin1(command.action)
                << QString::fromLatin1(command.answer);
        }
    }
}

void TestCommandsInBoxes::programCommandsWinInABox()
{
    QFETCH(QStringList, before);
    QFETCH(QString, keys);
    QFETCH(QString, action);
    QFETCH(QString, answer);

    QPointer<QLineEdit> box = twelveTyped(before);
    QVERIFY(box);
    const QString typed = box->text();
    auto* command = m_desk.window()->findChild<QAction*>(action);
    QVERIFY(command && command->isEnabled());
    QSignalSpy ran(command, &QAction::triggered);
    if (answer == u"modal") {
        m_desk.env().dialogs().answerModal([](QWidget& window) {
            window.close();
            return 0;
        });
    } else if (answer == u"no") {
        m_desk.env().dialogs().answerMessage(platform::MsgResult::No);
    }

    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("keys ") + keys}));
    // The command ran once, and the box took nothing of the key (no
    // select-all, no undo, no end of line).
    QCOMPARE(ran.count(), 1);
    QVERIFY(m_desk.env().dialogs().scriptUsed());
    if (box) {
        QCOMPARE(box->text(), typed);
        QVERIFY(!box->hasSelectedText());
    }
}

void TestCommandsInBoxes::boxMenuShowsTheKeysThatDoItsEntries_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("before");   // "box=keys" typed first
    QTest::addColumn<QStringList>("entries");  // as the menu shows them once she typed 12 in the box

    // The main window holds Ctrl+A ("Gerar arquivo"), not the keys of
    // cutting, copying, pasting or deleting.
    const QStringList textBox{"Recor&tar\tCtrl+X (off)", "&Copiar\tCtrl+C (off)", "C&olar\tCtrl+V",
                              "&Excluir\tDel (off)", "Selecionar &tudo"};
    boxRow(QStringLiteral("law number"), kLawNumberBox) << QStringList() << textBox;
    boxRow(QStringLiteral("free text"), kFreeTextBox) << QStringList{"txtEndereco=RUA DAS FLORES"} << textBox;
    boxRow(QStringLiteral("date picker"), kLawDateBox) << QStringList()
                                                       << QStringList{"&Copiar\tCtrl+C", "C&olar\tCtrl+V",
                                                                      "Selecionar &tudo"};
}

void TestCommandsInBoxes::boxMenuShowsTheKeysThatDoItsEntries()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, entries);

    QApplication::clipboard()->setText(QStringLiteral("5"));
    QPointer<QLineEdit> box = twelveTyped(before);
    QVERIFY(box);
    auto* generate = m_desk.window()->findChild<QAction*>(QStringLiteral("mnuFormGerarArquivo"));
    QVERIFY(generate && generate->isEnabled());
    QSignalSpy ran(generate, &QAction::triggered);

    const QStringList shown = testing::chooseFromMenuOnX(*box, QStringLiteral("select-all"));
    // The entry runs no command of the window, and selects the text.
    QCOMPARE(ran.count(), 0);
    QVERIFY(box);
    QVERIFY(!box->text().isEmpty());
    QCOMPARE(box->selectedText(), box->text());
    QCOMPARE(shown, entries);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestCommandsInBoxes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandsinboxes.moc"
