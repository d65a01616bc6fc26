/*
 * Replaces fsync for the whole test program so that, while a FolderSyncFault is armed, a sync of
 * one folder fails with EIO. The constructor records the folder's device and inode in globals, and
 * fsync compares each descriptor with them. The destructor disarms, and struck reports whether a
 * sync was refused.
 */
#include "support/FolderSyncFault.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<bool> g_struck{false};
dev_t g_device = 0;
ino_t g_inode = 0;

}  // namespace

// Takes the place of the C library's fsync in this test program.
extern "C" int fsync(int fd)
{
    if (g_armed.load()) {
        struct stat target {};
        if (::fstat(fd, &target) == 0 && S_ISDIR(target.st_mode) && target.st_dev == g_device
            && target.st_ino == g_inode) {
            g_struck = true;
            errno = EIO;
            return -1;
        }
    }
    // Other descriptors go to the raw system call; calling fsync here would come back into this
    // function.
    return int(::syscall(SYS_fsync, fd));
}

namespace testing {

FolderSyncFault::FolderSyncFault(const QString& folder)
{
    struct stat target {};
    // A missing path or a non-folder leaves the fault unarmed and the reason in m_error.
    if (::stat(QFile::encodeName(folder).constData(), &target) != 0 || !S_ISDIR(target.st_mode)) {
        m_error = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    g_device = target.st_dev;
    g_inode = target.st_ino;
    g_struck = false;
    g_armed = true;
}

FolderSyncFault::~FolderSyncFault()
{
    g_armed = false;
}

bool FolderSyncFault::struck() const
{
    return g_struck.load();
}

}  // namespace testing
