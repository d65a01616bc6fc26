/*
 * Sets the file system's immutable flag on a file for the object's lifetime. The destructor clears
 * it only if setting it succeeded. A failure leaves the failed step and the errno text in m_error.
 */
#include "support/ImmutableFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testing {

namespace {

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace

ImmutableFile::ImmutableFile(const QString& path) : m_path(path)
{
    m_set = setFlag(true);
}

ImmutableFile::~ImmutableFile()
{
    if (m_set)
        setFlag(false);
}

bool ImmutableFile::setFlag(bool immutable)
{
    // The descriptor only carries the two ioctls, so a read-only open is enough.
    const int fd = open(QFile::encodeName(m_path).constData(), O_RDONLY);
    if (fd < 0) {
        m_error = systemError("open");
        return false;
    }
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Only the immutable bit is changed; every other flag read by FS_IOC_GETFLAGS is written
        // back as it was.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!ok)
        m_error = systemError("chattr +i");
    close(fd);
    return ok;
}

}  // namespace testing
