#include "platform/db/Database.h"

#include "platform/db/DatabaseJournal.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

#include <sys/stat.h>

// Which file a connection holds, and whether another program holds it.

namespace platform {

bool Database::writeLockHeld(sqlite3* db)
{
    sqlite3_file* handle = nullptr;
    int reserved = 0;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) == SQLITE_OK && handle
        && handle->pMethods && handle->pMethods->xCheckReservedLock(handle, &reserved) == SQLITE_OK && reserved;
}

void Database::rememberOpenedFile()
{
    // The engine holds the file open from here on; the file at the path is
    // that one unless the engine itself already sees it moved.
    struct stat identity {};
    int moved = 0;
    const QByteArray file = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    if (::stat(file.constData(), &identity) == 0
        && sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved) {
        m_identityKnown = true;
        m_device = quint64(identity.st_dev);
        m_inode = quint64(identity.st_ino);
    }
}

bool Database::fileReplaced() const
{
    if (!m_db)
        return false;
    if (m_notJournalsFile)
        return true;
    switch (fileAtName()) {
    case AtName::Other:
        return true;
    case AtName::Unknown:
        return false;
    case AtName::Same:
        break;
    }
    return journalOwner() == JournalOwner::NotItsFile;
}

Database::AtName Database::fileAtName() const
{
    struct stat now {};
    const QByteArray file = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    if (::stat(file.constData(), &now) != 0)
        return isAbsence(errno) ? AtName::Other : AtName::Unknown;
    if (m_identityKnown && (quint64(now.st_dev) != m_device || quint64(now.st_ino) != m_inode))
        return AtName::Other;
    // The engine compares the file it holds open with the file at its path.
    int moved = 0;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return AtName::Other;
    return AtName::Same;
}

JournalOwner Database::journalOwner() const
{
    // Inside a transaction of the connection's own, the journal beside the
    // file is that transaction's: it is not the one written down, whose
    // record is then forgotten.
    if (!hasJournalRecord(m_path))
        return JournalOwner::NoJournal;
    const JournalOwner owner = journalOwnerOf(m_path);
    if (owner == JournalOwner::NotItsFile)
        m_notJournalsFile = true;
    return owner;
}

void Database::checkJournalOwner(const QString& sql) const
{
    if (m_notJournalsFile)
        throw DbError(ErrorNumbers::FileReplaced, {}, sql);
    switch (journalOwner()) {
    case JournalOwner::NotItsFile:
        throw DbError(ErrorNumbers::FileReplaced, {}, sql);
    case JournalOwner::CannotTell:
        throw DbError(ErrorNumbers::DeviceIo, {}, sql);
    case JournalOwner::ItsFile:
        // The journal's own file, now under another device or inode: the
        // connection holds the one that was there, and must not roll the
        // journal into that.
        switch (fileAtName()) {
        case AtName::Other:
            throw DbError(ErrorNumbers::FileReplaced, {}, sql);
        case AtName::Unknown:
            throw DbError(ErrorNumbers::DeviceIo, {}, sql);
        case AtName::Same:
            break;
        }
        break;
    case JournalOwner::NoJournal:
    case JournalOwner::NotRecorded:
        break;
    }
}

void Database::noteGivenUpChange(bool afterCheckedStatement) const
{
    if (!m_db || m_notJournalsFile || !sqlite3_get_autocommit(m_db) || !hasInterruptedChange(m_path))
        return;
    // The journal of another program's change in progress (it holds the
    // file's write lock, and kept this connection waiting) tells of no
    // change given up here: nothing of it is written down.
    if (writeLockHeld(m_db))
        return;
    if (!afterCheckedStatement) {
        // Nothing the engine ran since the owner was last judged: the file
        // is judged by what was written down of it, never written down anew
        // (another file may have been copied over it in the meantime).
        if (hasJournalRecord(m_path))
            journalOwner();
        return;
    }
    if (fileAtName() == AtName::Same)
        recordJournalFile(m_path);
}

namespace {

/// What the other connections do with the file behind handle, as its locks
/// show them: each lock is tried without waiting, then given back.
Database::OtherUse lockedBy(sqlite3_file* handle)
{
    const sqlite3_io_methods& file = *handle->pMethods;
    int rc = file.xLock(handle, SQLITE_LOCK_SHARED);
    if (rc != SQLITE_OK)
        return rc == SQLITE_BUSY ? Database::OtherUse::Whole : Database::OtherUse::None;
    Database::OtherUse use = Database::OtherUse::None;
    int reserved = 0;
    if (file.xCheckReservedLock(handle, &reserved) == SQLITE_OK && reserved) {
        use = Database::OtherUse::Changing;
    } else {
        // The exclusive lock waits for no reader of the file to be left.
        rc = file.xLock(handle, SQLITE_LOCK_RESERVED);
        if (rc == SQLITE_OK)
            rc = file.xLock(handle, SQLITE_LOCK_EXCLUSIVE);
        if (rc == SQLITE_BUSY)
            use = Database::OtherUse::Reading;
    }
    file.xUnlock(handle, SQLITE_LOCK_NONE);
    return use;
}

}  // namespace

Database::OtherUse Database::otherProgramUse(const QString& path)
{
    // Opened for writing, as the write locks need, without its key, and
    // never read.
    sqlite3* db = nullptr;
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    OtherUse use = OtherUse::None;
    sqlite3_file* handle = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) == SQLITE_OK && handle
        && handle->pMethods) {
        constexpr int kStep = 50;
        for (int waited = 0;; waited += kStep) {
            use = lockedBy(handle);
            if (use == OtherUse::None || waited >= busyTimeoutMs())
                break;
            sqlite3_sleep(kStep);
        }
    }
    sqlite3_close_v2(db);
    return use;
}

bool Database::heldByAnotherProgram(const QString& path)
{
    // The file is opened without its key and never read: no page is
    // decoded and no journal beside it is played back. The engine's own
    // lock check tells whether any other connection holds the file's write
    // lock (a change begun or being written).
    sqlite3* db = nullptr;
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    bool held = false;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A change about to end is waited for as long as a statement waits
        // for one.
        constexpr int kStep = 50;
        for (int waited = 0;; waited += kStep) {
            held = writeLockHeld(db);
            if (!held || waited >= busyTimeoutMs())
                break;
            sqlite3_sleep(kStep);
        }
    }
    sqlite3_close_v2(db);
    return held;
}

}  // namespace platform
