// A tree whose reading was given up is read at the clerk's next step.
// Another program holds the database while the main window reads its tree
// (after a restore, at the exercise change, at the start), and she answers
// Cancelar to each box: each asked once, nothing asks again by itself. The
// other program ends; her next step, a click in the tree or back in the
// main window from another window, reads what was given up: her bodies are
// back, each once, and the municipality's name in the title, with no box.
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/widgets/TreeView.h"
#include "support/PendencyFixture.h"
#include "support/RepeatDesk.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QTest>

using platform::MsgButtons;
using platform::MsgResult;
using testing::Asked;
using testing::Obstacle;

namespace {

/// The clerk's next step once the other program has ended.
enum class NextStep {
    TreeClick,    // a click on the bodies' kind in the tree
    AboutClosed,  // "Sobre" opened and closed: the main window active again
};

}  // namespace

Q_DECLARE_METATYPE(NextStep)

class TestTreeGivenUp : public QObject, private testing::RepeatDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void treeGivenUpIsReadAtHerNextStep_data();
    void treeGivenUpIsReadAtHerNextStep();
};

void TestTreeGivenUp::treeGivenUpIsReadAtHerNextStep_data()
{
    QTest::addColumn<Asked>("asked");
    QTest::addColumn<QStringList>("givenUp");  // the readings given up, a box each
    QTest::addColumn<NextStep>("next");
    const QString bodies = QStringLiteral("the bodies");
    const QString generalInformation = QStringLiteral("whether the general information is stored");
    const QStringList reading{bodies, generalInformation};
    const QStringList start{QStringLiteral("the municipality's name"), bodies, generalInformation};
    QTest::newRow("the reading after a restore, then a click in the tree")
        << Asked::AfterRestore << reading << NextStep::TreeClick;
    QTest::newRow("the reading after a restore, then \"Sobre\" closed")
        << Asked::AfterRestore << reading << NextStep::AboutClosed;
    QTest::newRow("the exercise change, then a click in the tree")
        << Asked::ExerciseChange << reading << NextStep::TreeClick;
    QTest::newRow("the start, then a click in the tree") << Asked::Start << start << NextStep::TreeClick;
    QTest::newRow("the start, then \"Sobre\" closed") << Asked::Start << start << NextStep::AboutClosed;
}

void TestTreeGivenUp::treeGivenUpIsReadAtHerNextStep()
{
    // Another program holds the database while the main window reads its
    // tree, and she answers Cancelar to each box: each asked once, nothing
    // asks again by itself. The other program ends; her next step, a click
    // in the tree or back in the main window from another window, reads
    // what was given up: her bodies are back, each once, and the
    // municipality's name in the title, with no box.
    QFETCH(Asked, asked);
    QFETCH(QStringList, givenUp);
    QFETCH(NextStep, next);
    m_obstacle = Obstacle::Exclusive;
    testing::ScriptedDialogs& dialogs = m_env->dialogs();
    // The body in both exercises: the one read again and the one chosen.
    for (const QString& exercicio : {QStringLiteral("2008"), QStringLiteral("2009")}) {
        m_env->selectMunicipality(QStringLiteral("1001"), exercicio);
        testing::pendency::addBody(QStringLiteral("03"), QStringLiteral("001"), testing::kAnnexName);
    }
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    const QString body = QStringLiteral("F0431103001");
    if (asked == Asked::Start) {
        frame::g().gNomeMunicipio.clear();
    } else {
        m_window = testing::activeMainWindow();
        QVERIFY(m_window);
        QVERIFY(m_window->tree()->exists(body));
    }
    dialogs.clear();
    dialogs.allowUnscriptedOk();
    QStringList cancelled;
    dialogs.onBox([&](const testing::RecordedBox& shown) {
        if (shown.kind != u"message")
            return;
        if (shown.buttons == MsgButtons::RetryCancel) {
            cancelled << shown.text;
            dialogs.answerMessage(MsgResult::Cancel);
        } else if (!m_takenAtBox.isEmpty() && shown.text == m_takenAtBox) {
            putInTheWay();
        }
    });
    QVERIFY(askForReading(asked));
    QVERIFY2(m_notInTheWay.isEmpty(), qPrintable(m_notInTheWay));
    // One box for each reading given up, and the tree without the body.
    QCOMPARE(cancelled.size(), givenUp.size());
    QVERIFY(!m_window->tree()->exists(body));
    QCOMPARE(m_window->windowTitle().contains(QStringLiteral("ÁGUAS CLARAS")), asked != Asked::Start);
    testing::letEventsRun();
    QCOMPARE(cancelled.size(), givenUp.size());

    // The other program ends, and she goes on.
    QVERIFY(putRight());
    if (next == NextStep::TreeClick) {
        testing::clickNode(*m_window->tree(), QStringLiteral("F0431"));
    } else {
        dialogs.answerModal([](QWidget&) { return 0; });
        testing::triggerMenu(*m_window, "mnuAjudaSobre");
    }
    testing::letEventsRun();
    QCOMPARE(cancelled.size(), givenUp.size());
    QCOMPARE(m_window->tree()->childKeys(QStringLiteral("F0431")), (QStringList{QStringLiteral("F04311"), body}));
    QCOMPARE(m_window->tree()->text(body), testing::kAnnexName);
    QVERIFY2(m_window->windowTitle().contains(QStringLiteral(" - ÁGUAS CLARAS - ")), qPrintable(m_window->windowTitle()));
    QCOMPARE(m_env->endCount(), 0);
}

QTEST_MAIN(TestTreeGivenUp)
#include "tst_treegivenup.moc"
