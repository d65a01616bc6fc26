#include "support/ReadFault.h"

#include "support/OpenDescriptor.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<bool> g_struck{false};
char g_path[4096] = {};

/// Whether the descriptor reads the file that bears the path now.
bool refused(int fd)
{
    if (!g_armed.load() || !testing::descriptorHasFileAt(fd, g_path))
        return false;
    g_struck = true;
    errno = EIO;
    return true;
}

}  // namespace

// Take the place of the C library's reads in this test program.
extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    if (refused(fd))
        return -1;
    return ssize_t(::syscall(SYS_read, fd, buffer, count));
}

extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset)
{
    if (refused(fd))
        return -1;
    return ssize_t(::syscall(SYS_pread64, fd, buffer, count, offset));
}

namespace testing {

ReadFault::ReadFault(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(g_path, name.constData(), sizeof g_path - 1);
    g_struck = false;
    g_armed = true;
}

ReadFault::~ReadFault()
{
    g_armed = false;
}

bool ReadFault::struck() const
{
    return g_struck.load();
}

}  // namespace testing
