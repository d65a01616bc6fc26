#pragma once

#include <sys/stat.h>

namespace testing {

/// Whether the descriptor has open the regular file that bears the path
/// now (the same device and inode): what a fault injected for one file by
/// its path looks at in each call it answers.
inline bool descriptorHasFileAt(int fd, const char* path)
{
    struct stat named {};
    struct stat opened {};
    return ::stat(path, &named) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
        && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace testing
