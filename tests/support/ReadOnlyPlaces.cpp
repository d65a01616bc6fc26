/*
 * Makes folders and files that refuse writes at the file-system level. Both are RAII objects that
 * report failure through error() rather than by throwing. ReadOnlyFolder first moves the process
 * into a private mount namespace, and it does this once for all instances. It then mounts a tmpfs,
 * copies the files in and remounts it read-only. ImmutableFile toggles the inode's immutable flag
 * through ioctl and clears it on destruction only if it had set it.
 */
#include "support/ReadOnlyPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing {

namespace {

// errno is read here, so this must be called right after the failing system call.
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

/// Moves the process (its main thread, which runs the tests) into a mount
/// namespace of its own, once. Empty on success.
QString privateMounts()
{
    // The static lambda runs once per process and caches its result. A failure there therefore
    // becomes the error of every later folder.
    static const QString error = []() -> QString {
        if (unshare(CLONE_NEWNS) != 0)
            return systemError("unshare(CLONE_NEWNS)");
        // Recursive private propagation keeps the tmpfs mounts made later from reaching the parent
        // namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("mount --make-rprivate /");
        return {};
    }();
    return error;
}

QString newFolder()
{
    const QString base = QDir::temp().filePath(QStringLiteral("zuvo-somente-leitura-%1-%2"));
    static int counter = 0;
    // The process id plus a counter keep the names apart, so the second folder of process 4321
    // ends in "-4321-2".
    const QString path = base.arg(getpid()).arg(++counter);
    QDir().mkpath(path);
    return path;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QStringList& files)
{
    m_error = privateMounts();
    if (!m_error.isEmpty())
        return;
    const QString path = newFolder();
    const QByteArray target = QFile::encodeName(path);
    if (mount("tmpfs", target.constData(), "tmpfs", 0, "size=64m") != 0) {
        m_error = systemError("mount -t tmpfs");
        QDir().rmdir(path);
        return;
    }
    // The path is recorded before copying, so even a failed copy leaves the mount for the
    // destructor to remove. The folder is then still writable.
    m_path = path;
    for (const QString& file : files) {
        if (!QFile::copy(file, QDir(path).filePath(QFileInfo(file).fileName()))) {
            m_error = QStringLiteral("não foi possível copiar %1").arg(file);
            return;
        }
    }
    if (mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        m_error = systemError("mount -o remount,ro");
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_path.isEmpty())
        return;
    // A lazy detach unmounts even when something still holds a file open, and the empty mount
    // point is removed afterwards.
    umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    QDir().rmdir(m_path);
}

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
    const int fd = open(QFile::encodeName(m_path).constData(), O_RDONLY);
    if (fd < 0) {
        m_error = systemError("open");
        return false;
    }
    // The current flags are read and only the immutable bit is changed, so the file's other
    // attributes survive.
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!ok)
        m_error = systemError("chattr +i");
    close(fd);
    return ok;
}

}  // namespace testing
