/*
 * Intercepts every rename() in the test program. Live RenameHook objects add and remove themselves
 * in a static list. Each rename runs the Before hooks, then the renameat system call itself, then
 * the After hooks if that call succeeded.
 */
#include "support/RenameHook.h"

#include <QFile>
#include <QList>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing {

struct RenameHooks {
    static QList<RenameHook*>& live()
    {
        static QList<RenameHook*> hooks;
        return hooks;
    }

    static void run(RenameHook::When when, const char* from, const char* to)
    {
        // Iterates over a copy of the list, so hooks created or destroyed by a step do not disturb
        // the loop. The contains() check skips a hook destroyed by an earlier step. m_running
        // skips a hook whose own step is renaming.
        for (RenameHook* hook : QList<RenameHook*>(live())) {
            // One step per rename, even when the step renames files itself.
            if (hook->m_when != when || hook->m_running || !live().contains(hook))
                continue;
            hook->m_running = true;
            hook->m_step(QFile::decodeName(from), QFile::decodeName(to));
            hook->m_running = false;
        }
    }
};

RenameHook::RenameHook(std::function<void(const QString& from, const QString& to)> step, When when)
    : m_step(std::move(step)), m_when(when)
{
    RenameHooks::live().append(this);
}

RenameHook::~RenameHook()
{
    RenameHooks::live().removeAll(this);
}

}  // namespace testing

// Takes the place of the C library's rename in this test program.
extern "C" int rename(const char* from, const char* to) noexcept
{
    testing::RenameHooks::run(testing::RenameHook::When::Before, from, to);
    // Calls the system directly, since rename() here is this function. On failure the result is -1
    // with errno set, and no After hooks run.
    const int done = int(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
    if (done == 0)
        testing::RenameHooks::run(testing::RenameHook::When::After, from, to);
    return done;
}
