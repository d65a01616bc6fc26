#pragma once

// How the engine's failures are told to the rest of the program: read only
// by the database layer, which alone speaks to the engine.

#include "platform/errors/RunTimeError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Database;

namespace engine {

/// Why the system refused the engine the database file or its folder
/// (write-protected, full, failing), or `otherwise` when nothing tells.
int refusalNumber(sqlite3* db, int otherwise);

/// The engine's last failure on `db` in the numbering the error classifier
/// keys on (ErrorNumbers, RunTimeError); `owner`, when given, tells a file
/// replaced under the open connection.
int failureNumber(sqlite3* db, const Database* owner);

/// What a statement was to do: a reading, or a writing that takes the
/// file's write lock.
Access accessOf(sqlite3_stmt* stmt);

/// Whether the engine failed reading the file from its disk.
bool readFailed(sqlite3* db);

}  // namespace engine

}  // namespace platform
