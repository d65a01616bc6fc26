// The program waits a moment for another program's change in progress
// before it takes the database file as in use: its own wait
// (platform::Database::kBusyTimeoutMs, 2 s) is what the clerk meets,
// whatever the tests shorten it to (a TestEnvironment waits far less, as
// the tests meet another program's lock over and over). Another program
// (a real second process) holds the file; each place of the program that
// meets the lock answers no sooner than its wait: the box about the file
// in use as a form's load meets it, a statement of the open connection,
// the opening of the file, and the look at the file before a back-up or a
// restore.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/OtherProgramLock.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using platform::Database;
using platform::DbError;
using platform::MsgResult;
using testing::OtherProgramLock;

namespace {

/// Where the program meets the other program's lock.
enum class Place {
    FormLoad,   // the clerk opens a form from the tree: its load reads the file
    Statement,  // a statement of the program's open connection
    Opening,    // the program opens the file
    LookBeforeCopy,  // the back-up's or restore's look for another program's change
};

}  // namespace

Q_DECLARE_METATYPE(Place)

class TestLockWait : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void programWaitsItsMomentBeforeTheFileIsInUse_data();
    void programWaitsItsMomentBeforeTheFileIsInUse();

private:
    /// What the program answers at that place, and when it answered (ms
    /// after it met the lock); a failed check when it did not answer so.
    std::optional<qint64> answeredAfter(Place place);

    std::unique_ptr<testing::ProgramsOwnLockWait> m_ownWait;
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

void TestLockWait::init()
{
    // Made first: the program's connection waits as at the clerk's desk.
    m_ownWait = std::make_unique<testing::ProgramsOwnLockWait>();
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    frame::CriaFormularios();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    app::registerAllForms();
}

void TestLockWait::cleanup()
{
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
    m_ownWait.reset();
}

std::optional<qint64> TestLockWait::answeredAfter(Place place)
{
    QElapsedTimer since;
    const auto fileInUse = [&](const std::function<void()>& statement) -> std::optional<qint64> {
        since.start();
        try {
            statement();
        } catch (const DbError& e) {
            const qint64 after = since.elapsed();
            [&] { QCOMPARE(e.number(), platform::ErrorNumbers::FileInUse); }();
            return QTest::currentTestFailed() ? std::nullopt : std::optional<qint64>(after);
        }
        [] { QFAIL("the file held by the other program was not in use"); }();
        return std::nullopt;
    };
    switch (place) {
    case Place::FormLoad: {
        std::optional<qint64> boxAfter;
        m_env->dialogs().onBox([&](const testing::RecordedBox& box) {
            if (!boxAfter && box.text.contains(QStringLiteral("em uso")))
                boxAfter = since.elapsed();
        });
        // She gives up the load, and is told the form does not show all.
        m_env->dialogs().answerMessage(MsgResult::Cancel);
        m_env->dialogs().answerMessage(MsgResult::Ok);
        since.start();
        testing::clickNode(*m_window->tree(), QStringLiteral("F011"));
        testing::letEventsRun();
        [&] {
            QVERIFY2(boxAfter, qPrintable(m_env->dialogs().messageTexts().join(u'\n')));
            QVERIFY(m_env->dialogs().scriptUsed());
        }();
        return boxAfter;
    }
    case Place::Statement:
        return fileInUse([] { frame::db().scalar(QStringLiteral("SELECT count(*) FROM DadosGerais")); });
    case Place::Opening:
        return fileInUse([this] { Database::open(m_env->databasePath(), Database::configuredKey()); });
    case Place::LookBeforeCopy: {
        since.start();
        const bool held = Database::heldByAnotherProgram(m_env->databasePath());
        const qint64 after = since.elapsed();
        [&] { QVERIFY2(held, "the other program's change was not seen"); }();
        return held ? std::optional<qint64>(after) : std::nullopt;
    }
    }
    return std::nullopt;
}

void TestLockWait::programWaitsItsMomentBeforeTheFileIsInUse_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<int>("kind");  // OtherProgramLock::Kind
    QTest::newRow("a form's load, the file held exclusively") << Place::FormLoad << int(OtherProgramLock::Exclusive);
    QTest::newRow("a statement, the file held exclusively") << Place::Statement << int(OtherProgramLock::Exclusive);
    QTest::newRow("the opening, the file held exclusively") << Place::Opening << int(OtherProgramLock::Exclusive);
    QTest::newRow("the look before a copy, a change in progress")
        << Place::LookBeforeCopy << int(OtherProgramLock::Writing);
}

void TestLockWait::programWaitsItsMomentBeforeTheFileIsInUse()
{
    QFETCH(Place, place);
    QFETCH(int, kind);

    if (place == Place::FormLoad) {
        // The main window is up before the other program takes the file.
        m_window = testing::activeMainWindow();
        QVERIFY(m_window);
    }
    const OtherProgramLock other(m_env->databasePath(), OtherProgramLock::Kind(kind));
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
    const std::optional<qint64> after = answeredAfter(place);
    QVERIFY(after);
    // A loaded machine makes the answer later, never sooner.
    QVERIFY2(*after >= Database::kBusyTimeoutMs,
             qPrintable(QStringLiteral("the program took the file as in use after %1 ms, not waiting its %2 ms")
                            .arg(*after)
                            .arg(Database::kBusyTimeoutMs)));
}

QTEST_MAIN(TestLockWait)
#include "tst_lockwait.moc"
