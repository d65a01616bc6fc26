#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace testing {

/// The disk fails writing one file part-way, as a failing device does in
/// the middle of a save: the first `allowed` writes to the file go to the
/// disk, every later one fails with an input/output error, while the object
/// lives; writes to every other file (the engine's journal among them) are
/// not touched. This test program takes the place of the system's write
/// calls (write, pwrite, pwrite64) and answers for that file, found by its
/// path at each write.
class DiskWriteFault {
public:
    DiskWriteFault(const QString& path, int allowed);
    /// The disk fails every write to a file of the folder (one it is
    /// creating included) but to the files named in spared.
    DiskWriteFault(const QString& folder, const QStringList& spared);
    ~DiskWriteFault();
    DiskWriteFault(const DiskWriteFault&) = delete;
    DiskWriteFault& operator=(const DiskWriteFault&) = delete;

    /// How many writes of the file failed.
    int refusals() const;
    /// Runs step once, at the first write the disk refuses, before the
    /// writer hears of it (another file moved to the name while the disk
    /// fails, say).
    void atFirstRefusal(std::function<void()> step);
    /// The disk writes again, as after the clerk put it right.
    void lift();
};

}  // namespace testing
