#include "platform/files/FileError.h"

namespace platform {

FileError::FileError(int number, const QString& description, const QString& path)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
    , m_path(path)
{
}

}  // namespace platform
