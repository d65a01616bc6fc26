#include "platform/files/FileReplace.h"

#include "platform/files/FileError.h"
#include "platform/files/SystemFile.h"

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
    if (!QFileInfo::exists(source))
        throw RunTimeError(RunTimeError::FileNotFound, {}, source);
    SystemFile in(source, SystemFile::Mode::Read);
    SystemFile out(temporary, SystemFile::Mode::Output);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got == 0)
            break;
        out.write(QByteArrayView(chunk.constData(), got));
    }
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
    // The content is on the disk before it takes the name, and the name
    // before the clerk is told it is done: after a power cut the
    // destination is the old file or the whole new one, never a name
    // without its content.
    {
        SystemFile written(temporary, SystemFile::Mode::Read);
        written.sync();
        written.close();
    }
    // rename() replaces the destination in one step.
    errno = 0;
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(destination).constData())
        != 0) {
        throw fileSystemError(errno, destination);
    }
    try {
        syncFolderOf(destination);
    } catch (const RunTimeError& cause) {
        throw ReplacedUnconfirmed(cause);
    }
}

}  // namespace platform
