#pragma once

#include <QString>

#include <functional>

namespace testing {

/// Runs a step of the test at the moment the program renames a file, just
/// before the system does it (a copy about to take its name, say). This
/// test program takes the place of the C library's rename while the object
/// lives; every rename is made as before.
class RenameHook {
public:
    explicit RenameHook(std::function<void(const QString& from, const QString& to)> step);
    ~RenameHook();
    RenameHook(const RenameHook&) = delete;
    RenameHook& operator=(const RenameHook&) = delete;
};

}  // namespace testing
