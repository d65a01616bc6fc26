#pragma once

#include "support/OtherProgramLock.h"

#include <QString>

#include <memory>

namespace testing {

/// Another program takes the database at the end of a copy, the moment the
/// program opens it again: once a file has been renamed to `copied` (the
/// copy of a back-up or a restore taking its name, the last step of the
/// copy), the next time this test program opens `database`, another
/// program (OtherProgramLock, of the kind given) takes the file first and
/// holds it. Nothing happens before the rename, so the copy itself meets
/// no other program. This test program watches the renames (RenameHook)
/// and takes the place of the system's open64 (the engine's way of opening
/// a file) while the object lives, and passes every other call on.
class OtherProgramAtReopening {
public:
    OtherProgramAtReopening(const QString& copied, const QString& database, OtherProgramLock::Kind kind);
    ~OtherProgramAtReopening();
    OtherProgramAtReopening(const OtherProgramAtReopening&) = delete;
    OtherProgramAtReopening& operator=(const OtherProgramAtReopening&) = delete;

    /// The other program, once it has taken the database; null before.
    OtherProgramLock* other() const;
};

}  // namespace testing
