/*
 * Sets a write fault on construction and undoes it in lift(), which the destructor calls.
 * FailingWrites sets this process's file size limit to zero and ignores SIGXFSZ, keeping the old
 * limit and handler to put back; the other kinds hold the file, and for ReadOnlyFolder its folder
 * too, as ImmutableFile objects released in lift().
 */
#include "support/WriteFault.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace testing {

WriteFault::WriteFault(Kind kind, const QString& file)
{
    if (kind == FailingWrites) {
        // A write past the limit would otherwise end the process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_limit) == 0) {
            // Only the soft limit drops to zero; the hard limit stays, so lift() can raise the
            // soft one back.
            const rlimit none = {0, m_limit.rlim_max};
            m_limited = setrlimit(RLIMIT_FSIZE, &none) == 0;
        }
        // On failure the old SIGXFSZ handler is put back, so nothing stays changed.
        if (!m_limited) {
            m_error = QStringLiteral("file size limit: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            std::signal(SIGXFSZ, m_signal);
        }
        return;
    }
    m_file = std::make_unique<ImmutableFile>(file);
    m_error = m_file->error();
    if (kind == ReadOnlyFolder && m_error.isEmpty()) {
        // The folder is made immutable only once the file is.
        m_folder = std::make_unique<ImmutableFile>(QFileInfo(file).absolutePath());
        m_error = m_folder->error();
    }
}

WriteFault::~WriteFault()
{
    lift();
}

void WriteFault::lift()
{
    m_folder.reset();
    m_file.reset();
    if (m_limited) {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
        m_limited = false;
    }
}

}  // namespace testing
