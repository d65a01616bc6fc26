#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

/// The roll-back journal the engine writes beside a database file while a
/// change is being stored: the pages as they were before the change.
QString journalPathOf(const QString& database);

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
/// The identity of the file at path; none when no file is there.
std::optional<FileIdentity> fileIdentityOf(const QString& path);

/// Sets the journal beside the database file aside, for the file it was
/// written for: it is renamed, in the same folder, to a name of its own
/// that says what it is and that the engine never takes for the journal of
/// any file ("ZUVOM.MDB-journal-guardado-2026-12-13-172345", "-2", "-3" ...
/// added when the name is taken), and the new name is put on the disk. A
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
/// removed; one that holds a change beside no database file, or beside an
/// empty one, is set aside (setJournalAside). The file at the name must be
/// the one the journal was written for. True when no journal is left
/// beside the file. No connection to the file may be in the middle of a
/// change. When the engine refused the roll-back, failure (when given)
/// receives its failure.
bool settleInterruptedChange(const QString& database, const QString& key,
                             std::optional<DbError>* failure = nullptr);

}  // namespace platform
