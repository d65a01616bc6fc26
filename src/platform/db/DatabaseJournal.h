#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

/// The roll-back journal the engine writes beside a database file while a
/// change is being stored: the pages as they were before the change.
QString journalPathOf(const QString& database);
/// The record of the file a journal was written for, kept beside it
/// ("ZUVOM.MDB-journal-origem", recordJournalFile).
QString journalRecordPathOf(const QString& database);

/// Whether the journal beside the database file holds a change that was
/// interrupted (a failed writing, a crash): the next connection that reads
/// the file rolls it back into the file, whatever file then bears the name.
/// A journal that is empty or whose header was blanked holds nothing and is
/// ignored by the engine.
bool hasInterruptedChange(const QString& database);

/// Which file a path names on its disk: its device and inode.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
/// The identity of the file at path; none when no file is there, or when
/// the system could not look at it (failure, when given, then receives the
/// system's error number: ENOENT or ENOTDIR when no file is there).
std::optional<FileIdentity> fileIdentityOf(const QString& path, int* failure = nullptr);
/// Whether a failure of fileIdentityOf says that no file is at the path,
/// rather than that the system could not look (an I/O error).
bool isAbsence(int failure);

/// Writes down which file the journal beside the database file was written
/// for, once the engine has given up a change and left its journal: the
/// file at the database's name as the engine has just left it (its device
/// and inode, size, times and a digest of its bytes), tied to that journal
/// (its size and the digest of its header, which holds a number the engine
/// draws for each journal). Nothing when no journal holding a change lies
/// beside the file. The record is kept for this run and, for a later run,
/// beside the journal ("ZUVOM.MDB-journal-origem", with a digest of its own
/// lines), put on the disk with its folder's names. The caller judged the
/// file the journal's own right before the engine ran (a statement the
/// owner check cleared, or an opening's roll-back into the file still at
/// the name); a copy put in place in the moment since is taken for it.
/// Returns 0, or the system's error number when the record could not be
/// put on the disk (its writing, or the sync of its folder, refused): this
/// run still knows the file, and no older record is left beside the
/// journal to tell a later start otherwise (unwrittenJournalRecord). When
/// the file cannot be read, this run no longer knows what it holds: its
/// owner cannot be told.
int recordJournalFile(const QString& database);
/// The system's error number of the last failure to put the record of the
/// journal beside the database file on the disk; 0 when it is there, or
/// when no journal holding a change is there.
int unwrittenJournalRecord(const QString& database);
/// Tries again to put on the disk a record that could not be put there,
/// as this run knows it; returns what unwrittenJournalRecord then returns.
int writeJournalRecordAgain(const QString& database);
/// Whether a record lies beside the journal of a change but cannot be read,
/// is cut short or was altered: it tells of no file (CannotTell).
bool journalRecordUnreadable(const QString& database);

/// Whose the journal beside a database file is, as the file now at the
/// database's name compares with the one written down for it.
enum class JournalOwner {
    NoJournal,    // no journal holding a change lies beside the file
    NotRecorded,  // a journal no record tells of (a change cut off by a power cut)
    ItsFile,      // the file at the name is the journal's: every byte as the engine left it
    NotItsFile,   // another file bears the name (copied over it, emptied and filled again), or none
    CannotTell,   // the file could not be looked at or read (an I/O error), or the record cannot be
                  // read, is damaged or no longer tells what the file holds: no proof either way
};
/// The journal's owner as recorded (recordJournalFile). The file at the
/// name seen under the device, inode, size and times written down is the
/// journal's; otherwise its bytes decide, wherever it is now. A record
/// whose journal is gone, or that tells of another journal, is forgotten
/// (removed from beside the journal, the removal put on the disk). A record
/// beside the journal that cannot be read, is cut short or was altered is
/// no proof of another file: CannotTell.
JournalOwner journalOwnerOf(const QString& database);
/// Once no journal holding a change lies beside the database file (the
/// engine rolled it into the file, or it is gone), its record is forgotten:
/// removed from beside the journal, with what a stop of the program left of
/// one being written ("ZUVOM.MDB-journal-origem.tmp").
void forgetRecordOfSettledJournal(const QString& database);
/// Whether this run keeps a record of the journal beside the database file
/// (looked up without touching the disk).
bool hasJournalRecord(const QString& database);
/// A new run of the program: the records kept in memory are forgotten;
/// those beside the journals stay.
void forgetJournalRecords();

/// Sets the journal beside the database file aside, for the file it was
/// written for: it is renamed, in the same folder, to a name of its own
/// that says what it is and that the engine never takes for the journal of
/// any file ("ZUVOM.MDB-journal-guardado-2026-12-13-172345", "-2", "-3" ...
/// added when the name is taken), and the new name is put on the disk; its
/// record (recordJournalFile) is removed. A
/// journal that holds an interrupted change is the only record of the
/// pages a failed writing spoilt in its file: it is never rolled into
/// another file, and never removed. Returns the new path; empty when there
/// was no journal, or when it could not be moved (failure, when given,
/// then receives the system's error number).
QString setJournalAside(const QString& database, int* failure = nullptr);

/// The journals set aside in this run that the clerk was not told of yet,
/// oldest first; the list is emptied.
QStringList takeJournalsSetAside();

/// Brings the database file back to its last committed state: a fresh
/// connection reads it, and the engine rolls an interrupted change back
/// into it when the file takes writing. A journal that holds nothing is
/// removed; one that holds a change beside no database file, beside an
/// empty one, or beside a file that is not the one it was written for
/// (journalOwnerOf), is set aside (setJournalAside); one beside a file that
/// cannot be looked at is left alone (failure then tells the disk's
/// error). Without a record, the file at the name must be the one the
/// journal was written for. True when no journal is left
/// beside the file. No connection to the file may be in the middle of a
/// change. When the engine refused the roll-back, failure (when given)
/// receives its failure.
bool settleInterruptedChange(const QString& database, const QString& key,
                             std::optional<DbError>* failure = nullptr);

}  // namespace platform
