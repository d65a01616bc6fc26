#pragma once

#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace frame {
class MdiZUVO;
}

namespace testing {

class OtherProgramLock;
class ReadFault;
class TestEnvironment;

/// What the clerk asks for when the database fails under her.
enum class Asked {
    OpeningAForm,       // a node of the tree opens the general information
    FirstOpeningOfAForm,  // the same, the general information never opened in the exercise
    PrintingByKey,      // Ctrl+P opens the print menu
    PrintingAPart,      // the print menu's OK prints its first part
    ExerciseChange,     // Ctrl+E, another exercise chosen
    Start,              // the program started with no exercise chosen yet
    AfterRestore,       // the main window reads the database after a restore
    AfterBackup,        // the main window reads the database after a back-up
    Save,               // the general information closed with a new answer
    SaveBeforePrinting, // Ctrl+P with the general information open with a new answer
    SubmissionFile,     // Ctrl+A, the file generated
    OpenIssueCheck,     // Ctrl+Z
    BodyRemoval,        // the "Excluir" node of an annexed body
    AboutBox,           // the main window reads the database after "Sobre"
};

/// What stands in the way, and goes once the clerk has put it right.
enum class Obstacle {
    Reading,      // another program keeps a reading open: nothing commits
    Exclusive,    // another program holds the file in an exclusive transaction
    FailingDisk,  // every read of the database file fails on the disk
};

/// The name of the annexed body some rows store.
inline const QString kAnnexName = QStringLiteral("AUTARQUIA DE ÁGUAS");

/// The clerk at the main window while the database fails under her:
/// another program keeps a reading open or holds the file, or the disk
/// fails to read it, until she puts it right. A fresh program folder for
/// municipality 1001 ("ÁGUAS CLARAS") and exercise 2009, every form opened
/// once and the general information stored. init() calls startDesk(),
/// cleanup() endDesk().
class RepeatDesk {
protected:
    RepeatDesk();
    ~RepeatDesk();
    RepeatDesk(const RepeatDesk&) = delete;
    RepeatDesk& operator=(const RepeatDesk&) = delete;

    void startDesk();
    void endDesk();

    /// The obstacle is put in the way of the program.
    void putInTheWay();
    /// A modal window's answer that puts the obstacle in the way first.
    std::function<int(QWidget&)> inTheWayThen(std::function<int(QWidget&)> action);
    /// She asks for a command that reads the main window's data again (a
    /// restore, the exercise change to 2008, the start with no exercise
    /// chosen), and the obstacle is put in the way as the reading begins:
    /// at the restore's last box, or in the exercise picker. False (after
    /// the failed check) when the command did not run so.
    bool askForReading(Asked asked);
    /// The clerk closes the other program or mends the disk; true when it
    /// is out of the way.
    bool putRight();
    /// The keys of a command of the main window's menus, pressed in it.
    void press(Qt::Key key);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    Obstacle m_obstacle = Obstacle::Exclusive;
    std::unique_ptr<OtherProgramLock> m_other;
    std::unique_ptr<ReadFault> m_fault;
    QString m_notInTheWay;
    QString m_takenAtBox;  // the box at which the obstacle is put in the way, if any
    int m_splashInterval = 0;
};

}  // namespace testing

Q_DECLARE_METATYPE(testing::Asked)
Q_DECLARE_METATYPE(testing::Obstacle)
