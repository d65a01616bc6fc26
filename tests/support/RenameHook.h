#pragma once

#include <QString>

#include <functional>

namespace testing {

/// Runs a step of the test at the moment the program renames a file: just
/// before the system does it (a copy about to take its name, say), or just
/// after it did. This test program takes the place of the C library's
/// rename while such an object lives; every rename is made as before.
class RenameHook {
public:
    enum class When {
        Before,  // before every rename
        After,   // once a rename was made
    };
    explicit RenameHook(std::function<void(const QString& from, const QString& to)> step, When when = When::Before);
    ~RenameHook();
    RenameHook(const RenameHook&) = delete;
    RenameHook& operator=(const RenameHook&) = delete;

private:
    friend struct RenameHooks;
    std::function<void(const QString& from, const QString& to)> m_step;
    When m_when;
    bool m_running = false;
};

}  // namespace testing
