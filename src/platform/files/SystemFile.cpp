/*
 * Wraps a POSIX descriptor in SystemFile and throws its failures as numbered RunTimeErrors. A
 * reading file takes its descriptor from ReadDescriptors and hands it back on close or
 * destruction, so descriptors of a locked file stay open. A writing file owns a plain descriptor
 * and closes it itself. folderSyncFailure and syncFolderOf put a folder's list of names on the
 * disk after a rename.
 */
#include "platform/files/SystemFile.h"

#include "platform/files/ReadDescriptors.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int flagsFor(SystemFile::Mode mode)
{
    switch (mode) {
    case SystemFile::Mode::Read: return O_RDONLY;
    case SystemFile::Mode::Output: return O_WRONLY | O_CREAT | O_TRUNC;
    case SystemFile::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    }
    // Reached only for a value outside the enumeration.
    return O_RDONLY;
}

}  // namespace

SystemFile::SystemFile(const QString& path, Mode mode) : m_path(path), m_reading(mode == Mode::Read)
{
    if (m_reading) {
        m_fd = openReadDescriptor(path);
    } else {
        do {
            m_fd = ::open(QFile::encodeName(path).constData(), flagsFor(mode) | O_CLOEXEC, 0666);
        } while (m_fd < 0 && errno == EINTR);
    }
    if (m_fd < 0) {
        // A missing file in an existing folder is 53. Otherwise fileSystemError decides, so a
        // missing folder is 76.
        if (mode == Mode::Read && errno == ENOENT && QFileInfo(path).absoluteDir().exists())
            throw RunTimeError(RunTimeError::FileNotFound, {}, path);
        throw fileSystemError(errno, path);
    }
}

SystemFile::~SystemFile()
{
    if (m_fd < 0)
        return;
    if (m_reading)
        releaseReadDescriptor(m_fd);
    else
        ::close(m_fd);
}

void SystemFile::fail(int systemError)
{
    const RunTimeError error = fileSystemError(systemError, m_path);
    // The descriptor is given back and marked closed before the throw, so close() and the
    // destructor do nothing afterwards.
    if (m_reading)
        releaseReadDescriptor(m_fd);
    else
        ::close(m_fd);
    m_fd = -1;
    throw error;
}

qint64 SystemFile::read(char* data, qint64 size)
{
    for (;;) {
        // Returns 0 only at the end of the file. A read interrupted by a signal is retried.
        const ssize_t got = ::read(m_fd, data, size_t(size));
        if (got >= 0)
            return got;
        if (errno != EINTR)
            fail(errno);
    }
}

void SystemFile::write(QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A disk with less room than the data takes what fits and reports
        // the full disk only at the next call.
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        // A write that takes no bytes is treated as a full disk, so the loop cannot spin forever.
        if (written == 0)
            fail(ENOSPC);
        data += written;
        left -= written;
    }
}

void SystemFile::sync()
{
    while (::fsync(m_fd) != 0) {
        if (errno != EINTR)
            fail(errno);
    }
}

void SystemFile::close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    if (m_reading) {
        releaseReadDescriptor(fd);
        return;
    }
    // Some file systems report a failed writing only when the file is
    // closed; the descriptor is gone whatever close says.
    if (::close(fd) != 0 && errno != EINTR)
        throw fileSystemError(errno, m_path);
}

int folderSyncFailure(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int failure = 0;
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        // A folder the file system cannot sync (EINVAL, ENOTSUP, EBADF) counts as synced and
        // returns 0. A folder that cannot be opened returns the errno of that open.
        if (errno != EINVAL && errno != ENOTSUP && errno != EBADF)
            failure = errno;
        break;
    }
    ::close(fd);
    return failure;
}

void syncFolderOf(const QString& path)
{
    if (const int failure = folderSyncFailure(path))
        throw fileSystemError(failure, path);
}

}  // namespace platform
