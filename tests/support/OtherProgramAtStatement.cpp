/*
 * Watches each statement the program's connection starts through the SQLite statement trace,
 * counting those whose text holds the part. At the chosen occurrence it starts the other program
 * holding the database from inside the trace callback, so that statement already meets it.
 */
#include "support/OtherProgramAtStatement.h"

#include "frame/Globals.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

namespace testing {

OtherProgramAtStatement::OtherProgramAtStatement(const QString& database, OtherProgramLock::Kind kind,
                                                 const QString& part, int occurrence)
    : m_database(database), m_kind(kind), m_part(part.toUtf8()), m_left(occurrence)
{
    sqlite3_trace_v2(frame::db().handle(), SQLITE_TRACE_STMT,
                     &OtherProgramAtStatement::traced,
                     this);
}

OtherProgramAtStatement::~OtherProgramAtStatement()
{
    // The trace is detached only while gConexao is set.
    if (frame::g().gConexao)
        sqlite3_trace_v2(frame::db().handle(), 0, nullptr, nullptr);
}

int OtherProgramAtStatement::traced(unsigned type, void* context, void* /*statement*/, void* text)
{
    auto* self = static_cast<OtherProgramAtStatement*>(context);
    // Once the other program exists, later statements are ignored, so it is started once and the
    // count stops at zero.
    if (type != SQLITE_TRACE_STMT || self->m_other || !text)
        return 0;
    // The text of a statement as it was prepared; a trigger's program
    // starts with "--".
    const QByteArray started(static_cast<const char*>(text));
    if (started.contains(self->m_part) && --self->m_left == 0)
        self->m_other = std::make_unique<OtherProgramLock>(self->m_database, self->m_kind);
    return 0;
}

}  // namespace testing
