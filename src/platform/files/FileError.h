#pragma once

#include "platform/errors/RunTimeError.h"

#include <QFileDevice>
#include <QString>

namespace platform {

/// File failures are run-time errors with the numbers the error classifier
/// expects of a file (53 file not found, 70 permission denied...).
using FileError = RunTimeError;

/// The failure of a file operation on path (opening, renaming), from the
/// system's cause (errno) when it is known: a write-protected or read-only
/// destination is 70, a missing folder 76.
RunTimeError fileSystemError(int systemError, const QString& path);
/// The failure of reading or writing an open file, from Qt's kind of error.
RunTimeError fileDeviceError(QFileDevice::FileError error, const QString& path);

}  // namespace platform
