#include "support/DiskWriteFault.h"

#include "support/OpenDescriptor.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<int> g_allowed{0};
std::atomic<int> g_refusals{0};
char g_path[4096] = {};

/// Whether this write of the descriptor fails: it writes the file that
/// bears the path now, and the writes the disk still takes are used up.
bool refused(int fd)
{
    if (!g_armed.load() || !testing::descriptorHasFileAt(fd, g_path))
        return false;
    if (g_allowed.fetch_sub(1) > 0)
        return false;
    ++g_refusals;
    errno = EIO;
    return true;
}

}  // namespace

// Take the place of the C library's writes in this test program.
extern "C" ssize_t write(int fd, const void* buffer, size_t count)
{
    if (refused(fd))
        return -1;
    return ssize_t(::syscall(SYS_write, fd, buffer, count));
}

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    if (refused(fd))
        return -1;
    return ssize_t(::syscall(SYS_pwrite64, fd, buffer, count, offset));
}

extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset)
{
    if (refused(fd))
        return -1;
    return ssize_t(::syscall(SYS_pwrite64, fd, buffer, count, offset));
}

namespace testing {

DiskWriteFault::DiskWriteFault(const QString& path, int allowed)
{
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(g_path, name.constData(), sizeof g_path - 1);
    g_allowed = allowed;
    g_refusals = 0;
    g_armed = true;
}

DiskWriteFault::~DiskWriteFault()
{
    lift();
}

int DiskWriteFault::refusals() const
{
    return g_refusals.load();
}

void DiskWriteFault::lift()
{
    g_armed = false;
}

}  // namespace testing
