// The program's own commands win in a box: Ctrl+E, Ctrl+P, Ctrl+A, Ctrl+Z,
// Ctrl+S, Ctrl+G and Ctrl+R pressed in a law number, in free text or in a
// date picker run the main window's command once, and the box takes
// nothing of the key (no select-all, no undo, no end of line). Everything
// runs in the real main window, the forms opened from its tree, on a
// virtual X display managed by a real window manager (openbox); the keys go
// through the X server (xdotool).
#include "frame/MdiZUVO.h"
#include "frame/Form.h"
#include "support/BoxKeysDesk.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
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
};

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
    QFETCH(QString, boxName);
    QFETCH(QStringList, before);
    QFETCH(QString, keys);
    QFETCH(QString, action);
    QFETCH(QString, answer);

    QVERIFY(openTheRowsForm(before));
    // The line she types in: the box, or the picker's.
    QWidget* boxControl = control(boxName);
    QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(boxControl);
    if (!box)
        box = boxControl->findChild<QLineEdit*>();
    QVERIFY(box);
    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("click ") + boxName, QStringLiteral("type 12")}));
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

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestCommandsInBoxes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandsinboxes.moc"
