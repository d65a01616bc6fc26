/*
 * Builds a database failure, keeping its statement text and refused access.
 */
#include "platform/db/DbError.h"

namespace platform {

DbError::DbError(int number, const QString& engineText, const QString& sql, Access refused)
    : RunTimeError(number, engineText),
      m_sql(sql)
{
    setRefused(refused);
}

}  // namespace platform
