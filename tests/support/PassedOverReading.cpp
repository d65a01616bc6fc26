#include "support/PassedOverReading.h"

#include "frame/Globals.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

namespace testing {

namespace {

const char kFunction[] = "zuvo_passa_adiante";

/// Fails the reading it is called in as a broken key fails it.
void failRow(sqlite3_context* context, int /*count*/, sqlite3_value** /*values*/)
{
    ++*static_cast<int*>(sqlite3_user_data(context));
    sqlite3_result_error(context, "a key broken under the reading", -1);
    sqlite3_result_error_code(context, SQLITE_CONSTRAINT_UNIQUE);
}

}  // namespace

PassedOverReading::PassedOverReading(const QString& table) : m_table(table)
{
    sqlite3_create_function_v2(frame::db().handle(), kFunction, 0, SQLITE_UTF8, &m_failures, &failRow, nullptr,
                               nullptr, nullptr);
    // The failing row comes first: a CROSS JOIN keeps its left side the
    // outer loop.
    frame::db().exec(
        QStringLiteral("CREATE TEMP VIEW %1 AS SELECT t.* FROM (SELECT %2() AS falha) CROSS JOIN main.%1 AS t")
            .arg(m_table, QLatin1String(kFunction)));
}

PassedOverReading::~PassedOverReading()
{
    if (!frame::g().gConexao)
        return;
    frame::db().exec(QStringLiteral("DROP VIEW temp.%1").arg(m_table));
    sqlite3_create_function_v2(frame::db().handle(), kFunction, 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
}

}  // namespace testing
