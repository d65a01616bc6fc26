#pragma once

#include <QByteArray>
#include <QString>

namespace testing {

/// The whole content of a file, or nothing when it cannot be read.
QByteArray bytesOf(const QString& path);
/// Writes bytes as the whole content of a file; false when it cannot.
bool writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace testing
