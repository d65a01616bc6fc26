#pragma once

#include <QString>

namespace testing {

/// Every read of one file fails with an input/output error, as a disk with
/// bad sectors answers it, while the object lives; reads of every other
/// file go to the system unchanged. The file may not exist yet when the
/// fault is set: it is named by its path and found at each read. A file
/// the program has just written is read back from the system's cache, not
/// from the disk, so no real fault reaches it: this test program takes the
/// place of the system's read calls (read, and pread64, which the database
/// engine uses) and answers for that file.
class ReadFault {
public:
    explicit ReadFault(const QString& path);
    ~ReadFault();
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;

    /// Whether a read of the file was refused.
    bool struck() const;
};

}  // namespace testing
