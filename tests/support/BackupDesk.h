#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace frame {
class MdiZUVO;
}

namespace testing {

class TestEnvironment;

/// What stands in the back-up folder as the clerk's older copy, to be found
/// unchanged when a back-up is refused.
inline const QByteArray kOlderBackup("a cópia de ontem");

/// The back-up and the restore of the program's database, as the clerk runs
/// them from the main window's menu: a fresh program folder for
/// municipality "0001" and exercise 2008 whose general information holds
/// the answer "ANTES", and a back-up folder. init() calls startDesk(),
/// cleanup() endDesk().
class BackupDesk {
protected:
    BackupDesk();
    ~BackupDesk();
    BackupDesk(const BackupDesk&) = delete;
    BackupDesk& operator=(const BackupDesk&) = delete;

    void startDesk();
    void endDesk();

    /// The answer the general information holds.
    QString answer();
    void setAnswer(const QString& value);
    /// The main window's menu entry for the back-up or the restore; in the
    /// copy window the start button is pressed once for each file the file
    /// dialog answers (once when it answers none), then the window is
    /// closed if it is still open.
    void copyFromMenu(frame::MdiZUVO& window, bool backup, const QList<std::optional<QString>>& files = {});
    /// A back-up holding the answer "DA CÓPIA", made as a copy of the
    /// database file; the database keeps "ANTES".
    void makeCopyToRestore(const QString& copy);
    /// The session goes on after a restore: the general information opens
    /// from the tree, takes a value and stores it, with no box.
    void formOpensAndStores(frame::MdiZUVO& window);
    /// The main window opened, with the clerk's older copy at copy for a
    /// back-up, or a copy to restore (makeCopyToRestore); null (after the
    /// failed check) when it did not open.
    std::unique_ptr<frame::MdiZUVO> windowWithCopy(bool backup, const QString& copy);
    /// Once what was in the way is put right, the menu entry does it: the
    /// copy at copy holds the database's answer, or the database the
    /// copy's, and the session goes on.
    void copyFromMenuSucceeds(frame::MdiZUVO& window, bool backup, const QString& copy);

    std::unique_ptr<TestEnvironment> m_env;
    QTemporaryDir m_backupDir;
};

}  // namespace testing
