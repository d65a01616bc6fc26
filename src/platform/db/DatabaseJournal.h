#pragma once

#include "platform/db/DbError.h"

#include <QString>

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

/// Brings the database file back to its last committed state: a fresh
/// connection reads it, and the engine rolls an interrupted change back
/// into it when the file takes writing. A journal that holds nothing is
/// removed. True when no journal is left beside the file. No connection to
/// the file may be in the middle of a change. When the engine refused the
/// roll-back, failure (when given) receives its failure.
bool settleInterruptedChange(const QString& database, const QString& key,
                             std::optional<DbError>* failure = nullptr);

}  // namespace platform
