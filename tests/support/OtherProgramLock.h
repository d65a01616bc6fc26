#pragma once

#include <QList>
#include <QProcess>
#include <QString>

namespace testing {

/// Another program holding the program's database file, as a second copy
/// of the program on the same folder or a database browser does: a program
/// of its own (tests/helpers/holddatabase) with a SQLCipher connection of
/// its own to the file, in a transaction it keeps open until it is
/// released or destroyed.
class OtherProgramLock {
public:
    enum Kind {
        Exclusive,  // an exclusive transaction: no other connection reads or writes
        Writing,    // a change made and not committed, its journal beside the file
        Spilled,    // a change too large for the cache: part of it already in the file
        Reading,    // a reading kept open: the file is read by both, no change of the program's commits
    };

    /// A kind with the words a test row names it by.
    struct NamedKind {
        const char* name;
        Kind kind;
    };
    /// The kinds that keep this program from reading the file at all (the
    /// other program holds its exclusive lock): an exclusive transaction,
    /// and a change too large for the cache, half written into the file.
    static QList<NamedKind> blockingReads();

    OtherProgramLock(const QString& database, Kind kind);
    ~OtherProgramLock();
    OtherProgramLock(const OtherProgramLock&) = delete;
    OtherProgramLock& operator=(const OtherProgramLock&) = delete;

    /// Whether another program, trying at once, can begin a change of its
    /// own in the database file: false when a lock keeps it out. error
    /// receives why the other program could not tell.
    static bool otherProgramWrites(const QString& database, QString* error);

    /// Empty once the other program holds the file; otherwise why it does not.
    const QString& error() const { return m_error; }
    /// The other program rolls its change back and ends, as when the clerk
    /// closes it. False when it did not end so.
    bool release();

private:
    QProcess m_process;
    QString m_error;
};

}  // namespace testing
