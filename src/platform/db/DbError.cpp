#include "platform/db/DbError.h"

namespace platform {

DbError::DbError(int number, const QString& engineText, const QString& sql)
    : RunTimeError(number, engineText),
      m_sql(sql)
{
}

}  // namespace platform
