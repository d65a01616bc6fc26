/*
 * Sets up and tears down a desk for tests that repeat a command while something blocks the
 * database. startDesk() selects municipality 1001 for 2009, seeds the registry and general
 * information, and records the splash timer, which endDesk() restores. askForReading() starts one
 * of three commands that read the data: a restore, an exercise change or a fresh start.
 * putInTheWay() installs the obstacle chosen by m_obstacle, and putRight() removes it.
 */
#include "support/RepeatDesk.h"

#include "app/FormCatalog.h"
#include "frame/FrmApresentacao.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "submission/PendencyListing.h"
#include "support/CopyMenu.h"
#include "support/OtherProgramLock.h"
#include "support/PendencyFixture.h"
#include "support/PickerScript.h"
#include "support/ReadFault.h"
#include "support/ShowWindow.h"
#include "support/StartUp.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace testing {

RepeatDesk::RepeatDesk() = default;
RepeatDesk::~RepeatDesk() = default;

void RepeatDesk::startDesk()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    // Sets the municipality's name for this desk.
    frame::g().gNomeMunicipio = QStringLiteral("ÁGUAS CLARAS");
    // Every form opened once, the general information stored: nothing is
    // locked and nothing stands between the questionnaire and its file.
    pendency::seedRegistry(true);
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, AreaUrbana) "
                                    "VALUES ('1001', '2009', 1111)"));
    app::registerAllForms();
    m_notInTheWay.clear();
    m_takenAtBox.clear();
    m_splashInterval = frame::FrmApresentacao::timerInterval();
}

// Clears the box answers and drops the obstacles before the main window and the run end. The
// program folder variable and splash interval that the Start case changed are restored here.
void RepeatDesk::endDesk()
{
    m_env->dialogs().onBox({});
    m_other.reset();
    m_fault.reset();
    submission::FechaRelatorioPendencias();
    m_window.reset();
    endRun();
    qunsetenv("ZUVO_PROGRAM_FOLDER");
    frame::FrmApresentacao::setTimerInterval(m_splashInterval);
    m_env.reset();
}

void RepeatDesk::putInTheWay()
{
    // A failing disk is imitated with a ReadFault on the database file. Every other obstacle is a
    // lock by another program, either Reading or Exclusive.
    if (m_obstacle == Obstacle::FailingDisk) {
        m_fault = std::make_unique<ReadFault>(m_env->databasePath());
        return;
    }
    m_other = std::make_unique<OtherProgramLock>(m_env->databasePath(),
                                                          m_obstacle == Obstacle::Reading
                                                              ? OtherProgramLock::Reading
                                                              : OtherProgramLock::Exclusive);
    // A lock that could not be taken is recorded in m_notInTheWay rather than failing here.
    if (!m_other->error().isEmpty())
        m_notInTheWay = m_other->error();
}

std::function<int(QWidget&)> RepeatDesk::inTheWayThen(std::function<int(QWidget&)> action)
{
    // The obstacle is installed only when the modal window appears, after the command has started
    // and before the exercise is chosen.
    return [this, action](QWidget& window) {
        putInTheWay();
        return action(window);
    };
}

bool RepeatDesk::askForReading(Asked asked)
{
    [&] {
        ScriptedDialogs& dialogs = m_env->dialogs();
        switch (asked) {
        case Asked::AfterRestore: {
            QTemporaryDir elsewhere;
            const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("BKPZUVOM.MDB"));
            copyFromMenu(dialogs, *m_window, true, {copy});
            QVERIFY(QFile::exists(copy));
            // The expected message is set before the restore, and the message box with this text
            // is checked after it.
            m_takenAtBox = QStringLiteral("Restauração concluída com êxito!");
            copyFromMenu(dialogs, *m_window, false, {copy});
            QVERIFY(dialogs.messageBox(m_takenAtBox));
            break;
        }
        case Asked::ExerciseChange:
            dialogs.answerModal(inTheWayThen(chooseExercise(2008)));
            press(Qt::Key_E);
            QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("Exercício: 2008")));
            break;
        case Asked::Start: {
            QFile parameters(QDir(m_env->folder()).filePath(QStringLiteral("ZUVO.INI")));
            QVERIFY(parameters.open(QIODevice::WriteOnly));
            // The exercise line is left empty so that start-up has to ask for the exercise.
            parameters.write("\r\n1001\r\n");  // the exercise never chosen
            parameters.close();
            qputenv("ZUVO_PROGRAM_FOLDER", m_env->folder().toUtf8());
            // A zero interval makes the splash timer fire without delay.
            frame::FrmApresentacao::setTimerInterval(0);
            dialogs.answerModal(inTheWayThen(chooseExercise(2008)));
            QVERIFY(runStartUp());
            m_window.reset(frame::MdiZUVO::instance());
            QVERIFY(m_window);
            break;
        }
        default:
            QFAIL("not a command that reads the main window's data");
        }
    }();
    return !QTest::currentTestFailed();
}

bool RepeatDesk::putRight()
{
    // A ReadFault is removed by destroying it. A lock counts as removed only if it exists and
    // release() succeeds.
    if (m_fault) {
        m_fault.reset();
        return true;
    }
    return m_other && m_other->release();
}

void RepeatDesk::press(Qt::Key key)
{
    QVERIFY(makeActive(*m_window));
    QWidget* focused = QApplication::focusWidget();
    // Sends Ctrl+key to the focused widget, or to the main window when nothing has focus.
    QTest::keyClick(focused ? focused : m_window.get(), key, Qt::ControlModifier);
    letEventsRun();
}

}  // namespace testing
