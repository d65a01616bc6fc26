#pragma once

#include "support/ImmutableFile.h"

#include <QString>

#include <sys/resource.h>

#include <memory>

namespace testing {

/// A real refusal of the system to write a file, as a clerk meets it while
/// the program is running: the file made unwritable for everybody (the
/// file system's immutable flag, which stops the administrator too), the
/// file and its folder so (no journal can be made beside the file), or
/// every write failing (the size limit of this process set to nothing: the
/// system answers each write with an error, as a failing device does).
/// Set on construction, lifted by lift() or on destruction.
class WriteFault {
public:
    enum Kind { ReadOnlyFile, ReadOnlyFolder, FailingWrites };

    WriteFault(Kind kind, const QString& file);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

    /// Empty when the fault is in place; otherwise why it could not be.
    QString error() const { return m_error; }
    /// The file and folder take writing again, as after the clerk put them
    /// right.
    void lift();

private:
    std::unique_ptr<ImmutableFile> m_file;
    std::unique_ptr<ImmutableFile> m_folder;
    bool m_limited = false;
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
    QString m_error;
};

}  // namespace testing
