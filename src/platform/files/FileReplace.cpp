#include "platform/files/FileReplace.h"

#include "platform/files/FileError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

constexpr qint64 kChunk = 1 << 20;

/// Removes the temporary whatever way the replacement ends, unless it was
/// renamed over the destination.
class TemporaryGuard {
public:
    explicit TemporaryGuard(QString path) : m_path(std::move(path)) {}
    ~TemporaryGuard()
    {
        if (m_armed)
            QFile::remove(m_path);
    }
    TemporaryGuard(const TemporaryGuard&) = delete;
    TemporaryGuard& operator=(const TemporaryGuard&) = delete;
    void release() { m_armed = false; }

private:
    QString m_path;
    bool m_armed = true;
};

void copyInto(const QString& source, const QString& temporary)
{
    QFile in(source);
    if (!QFileInfo::exists(source))
        throw RunTimeError(RunTimeError::FileNotFound, {}, source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        throw fileSystemError(errno, source);
    QFile out(temporary);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileSystemError(errno, temporary);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw fileDeviceError(in.error(), source);
        if (out.write(chunk) != chunk.size())
            throw fileDeviceError(out.error(), temporary);
    }
    if (!out.flush())
        throw fileDeviceError(out.error(), temporary);
    out.close();
}

}  // namespace

QString replaceTemporary(const QString& destination)
{
    return destination + QStringLiteral(".tmp");
}

void replaceFile(const QString& source, const QString& destination,
                 const std::function<void(const QString& temporary)>& check)
{
    const QString temporary = replaceTemporary(destination);
    QFile::remove(temporary);
    TemporaryGuard guard(temporary);
    copyInto(source, temporary);
    if (check)
        check(temporary);
    renameOver(temporary, destination);
    guard.release();
}

void renameOver(const QString& temporary, const QString& destination)
{
    // rename() replaces the destination in one step.
    errno = 0;
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(destination).constData())
        != 0) {
        throw fileSystemError(errno, destination);
    }
}

}  // namespace platform
