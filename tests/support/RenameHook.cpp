#include "support/RenameHook.h"

#include <QFile>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::function<void(const QString&, const QString&)>& hookStep()
{
    static std::function<void(const QString&, const QString&)> step;
    return step;
}

}  // namespace

// Take the place of the C library's rename in this test program.
extern "C" int rename(const char* from, const char* to)
{
    if (auto step = hookStep()) {
        // One step per rename, even when the step renames files itself.
        hookStep() = nullptr;
        step(QFile::decodeName(from), QFile::decodeName(to));
        hookStep() = step;
    }
    return int(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

namespace testing {

RenameHook::RenameHook(std::function<void(const QString& from, const QString& to)> step)
{
    hookStep() = std::move(step);
}

RenameHook::~RenameHook()
{
    hookStep() = nullptr;
}

}  // namespace testing
