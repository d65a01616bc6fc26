#pragma once

#include <QString>

namespace testing {

/// The system's sync of one folder's list of names fails with an
/// input/output error, as a failing disk answers it, while the object
/// lives; every other call, and the syncs of files, go to the system
/// unchanged. No real fault reaches only a folder's sync (a failing device
/// fails the file's own writing first), so this test program takes the
/// system call's place: its fsync answers for the folder, and passes every
/// other descriptor to the system.
class FolderSyncFault {
public:
    explicit FolderSyncFault(const QString& folder);
    ~FolderSyncFault();
    FolderSyncFault(const FolderSyncFault&) = delete;
    FolderSyncFault& operator=(const FolderSyncFault&) = delete;

    /// Empty when the fault is in place; otherwise why it could not be.
    QString error() const { return m_error; }
    /// Whether a sync of the folder was refused.
    bool struck() const;

private:
    QString m_error;
};

}  // namespace testing
