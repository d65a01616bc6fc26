/*
 * Mounts a size-limited tmpfs on a temporary folder, fills it with a filler file so that writes
 * fail for lack of space, and can remount it read-only. The destructor detaches the mount. Every
 * method but release() gives up when the mount failed.
 */
#include "support/SmallDisk.h"

#include <QByteArray>
#include <QFile>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace testing {

namespace {

const QString kFiller = QStringLiteral(".enchimento");

}  // namespace

SmallDisk::SmallDisk(int kilobytes)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // For the default 512 the options read size=512k,mode=0777, so any user may write at the mount
    // point.
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_error = QStringLiteral("mount tmpfs on %1: %2").arg(m_dir.path(), QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill(qint64 leaving)
{
    if (!m_mounted)
        return false;
    const int fd = ::open(QFile::encodeName(filePath(kFiller)).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    // Large blocks first, then single bytes, so not one byte stays free.
    static const QByteArray block(4096, 'x');
    bool full = false;
    for (qsizetype size : {qsizetype(4096), qsizetype(1)}) {
        for (;;) {
            const ssize_t written = ::write(fd, block.constData(), size_t(size));
            if (written < 0) {
                // Only a write refused with ENOSPC counts as full; any other error ends the fill
                // and returns false.
                full = errno == ENOSPC;
                break;
            }
        }
        if (!full)
            break;
    }
    if (full && leaving > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        // The `leaving` bytes are given back by cutting the filler's tail. For example, a
        // 500000-byte filler with 100 to leave becomes 499900 bytes. A filler no longer than
        // `leaving` makes the method return false.
        full = size > leaving && ::ftruncate(fd, size - leaving) == 0;
    }
    ::close(fd);
    return full;
}

void SmallDisk::release()
{
    QFile::remove(filePath(kFiller));
}

bool SmallDisk::makeReadOnly()
{
    if (!m_mounted)
        return false;
    // nosuid and nodev are passed again so the remount keeps them.
    if (::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
        != 0) {
        m_error = QStringLiteral("remount read-only %1: %2")
                      .arg(m_dir.path(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

}  // namespace testing
