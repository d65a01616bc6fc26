/*
 * Turns a system errno or a Qt file-device error on a path into a numbered RunTimeError that
 * carries the path but no detail.
 */
#include "platform/files/FileError.h"

#include <QFileInfo>
#include <QDir>

#include <cerrno>

namespace platform {

namespace {

bool folderExists(const QString& path)
{
    return QFileInfo(path).absoluteDir().exists();
}

}  // namespace

RunTimeError fileSystemError(int systemError, const QString& path)
{
    // Write refusals (permission, read-only medium, full disk, device I/O) take their numbers
    // first. A missing entry, or a path part that is not a folder, is 76.
    if (const int number = writeFailureNumber(systemError))
        return RunTimeError(number, {}, path);
    switch (systemError) {
    case ENOENT:
    case ENOTDIR: return RunTimeError(RunTimeError::PathNotFound, {}, path);
    default: break;
    }
    // For any other cause, the folder decides: 75 when the path's folder exists, 76 when it does
    // not.
    return RunTimeError(folderExists(path) ? RunTimeError::PathFileAccess : RunTimeError::PathNotFound,
                        {}, path);
}

RunTimeError fileDeviceError(QFileDevice::FileError error, const QString& path)
{
    switch (error) {
    case QFileDevice::ResourceError: return RunTimeError(RunTimeError::DiskFull, {}, path);
    case QFileDevice::PermissionsError: return RunTimeError(RunTimeError::PermissionDenied, {}, path);
    case QFileDevice::WriteError: return RunTimeError(RunTimeError::DeviceIo, {}, path);
    case QFileDevice::OpenError:
        return RunTimeError(folderExists(path) ? RunTimeError::PathFileAccess : RunTimeError::PathNotFound,
                            {}, path);
    default: return RunTimeError(RunTimeError::PathFileAccess, {}, path);
    }
}

}  // namespace platform
