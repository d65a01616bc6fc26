#include "platform/db/DbError.h"

namespace platform {

DbError::DbError(int number, const QString& description, const QString& sql)
    : std::runtime_error(description.toStdString()),
      m_number(number),
      m_description(description),
      m_sql(sql)
{
}

}  // namespace platform
