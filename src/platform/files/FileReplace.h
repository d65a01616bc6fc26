#pragma once

#include "platform/errors/RunTimeError.h"

#include <QString>

#include <functional>

namespace platform {

/// The replacement was made (the destination is the new file), but the
/// system failed to put the folder's list of names on the disk, so a power
/// cut could still bring the old file back. Carries the system's cause.
class ReplacedUnconfirmed : public RunTimeError {
public:
    explicit ReplacedUnconfirmed(const RunTimeError& cause) : RunTimeError(cause) {}
};

/// Replaces destination by a copy of source in one step: the copy is made
/// into a temporary file beside the destination, which check (when given)
/// may look at and refuse by throwing, and the temporary is then renamed
/// over the destination. An existing destination is replaced without
/// asking. On any failure the destination stays as it was, the temporary
/// is removed and the failure is thrown: a RunTimeError with the number of
/// its file failure (FileError.h), or whatever check threw; after the rename
/// only ReplacedUnconfirmed.
void replaceFile(const QString& source, const QString& destination,
                 const std::function<void(const QString& temporary)>& check = {});

/// The temporary file replaceFile copies into before the rename; writers
/// that build a file piece by piece write it there too.
QString replaceTemporary(const QString& destination);

/// Puts a whole temporary file in the place of destination in one step (an
/// existing destination is replaced). Throws a numbered RunTimeError when it
/// cannot; the temporary then stays for the caller to remove. When the
/// rename was made but the folder could not be synced, ReplacedUnconfirmed.
void renameOver(const QString& temporary, const QString& destination);

}  // namespace platform
