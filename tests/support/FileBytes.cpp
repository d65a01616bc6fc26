/*
 * Reads or writes a file's whole content: an unreadable file reads as empty, and a write succeeds
 * only if every byte was written.
 */
#include "support/FileBytes.h"

#include <QFile>

namespace testing {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace testing
