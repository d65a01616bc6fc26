/*
 * Wraps one parameterised query so that each step that can fail (opening, reading a code, moving
 * on) runs through the writer's run and goes to its procedure's handler. When that happens the
 * query is left empty or its walk stops.
 */
#include "printing/ReportQuery.h"

#include "frame/Globals.h"
#include "platform/db/DbError.h"
#include "printing/ReportWriter.h"

namespace printing {

ReportQuery::ReportQuery(ReportWriter& out, QString sql, QVariantList params)
    : m_out(out), m_sql(std::move(sql)), m_params(std::move(params))
{
    reopen();
}

void ReportQuery::reopen()
{
    // Emptied first, so a run that fails leaves no rows, and eof, isEmpty and value then answer as
    // for an empty set.
    m_rows.reset();
    m_out.run([&] { m_rows.emplace(frame::db().query(m_sql, m_params)); });
}

QVariant ReportQuery::value(const QString& name) const
{
    if (!m_rows)
        throw platform::DbError(platform::ErrorNumbers::NoCurrentRecord, QString(), m_sql);
    return m_rows->value(name);
}

const platform::RecordSet& ReportQuery::rows() const
{
    if (!m_rows)
        throw platform::DbError(platform::ErrorNumbers::NoCurrentRecord, QString(), m_sql);
    return *m_rows;
}

int ReportQuery::code(const QString& name) const
{
    int read = 0;
    // read stays 0 when value throws, for example past the last row.
    m_out.run([&] { read = value(name).toInt(); });
    return read;
}

void ReportQuery::forEach(const std::function<void()>& body)
{
    while (!eof() && !m_out.left()) {
        body();
        bool moved = false;
        m_out.run([&] {
            // moved is set only after moveNext returns, so it is false when moveNext throws.
            m_rows->moveNext();
            moved = true;
        });
        // A set that cannot move on is read no further.
        if (!moved)
            break;
    }
}

QVariantList ReportQuery::currentKey()
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

}  // namespace printing
