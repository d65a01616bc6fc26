#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <stdexcept>

namespace platform {

/// What a failure kept the program from doing to a file: where another
/// program holds the database file, the box tells the clerk whether her
/// data could not be read or could not be written.
enum class Access : quint8 {
    Write,  // a change, or the lock a change takes (a transaction's begin and its commit)
    Read,   // a reading that changes nothing
};

/// A run-time failure as the program reports it: a number in the program's
/// numbering of failures (its own steps' and its database's; the error
/// classifier keys on it) and a description in Portuguese. The description is
/// the kind of failure that the number stands for; what the engine or the
/// system said about it (often in English) may only follow in parentheses.
class RunTimeError : public std::runtime_error {
public:
    /// detail: the engine's or the system's own words, or a Portuguese
    /// precision (a field's name, a path); shown in parentheses after the
    /// kind. path: the file a file failure concerns (not shown).
    explicit RunTimeError(int number, const QString& detail = {}, const QString& path = {});

    int number() const { return m_number; }
    /// What the failure refused: a writing unless told otherwise.
    Access refused() const { return m_refused; }
    /// The kind of failure, followed by " (detail)" when there is one.
    const QString& description() const { return m_description; }
    const QString& detail() const { return m_detail; }
    const QString& path() const { return m_path; }

    /// The Portuguese text of the kind of failure a number stands for
    /// (a step of the program or the database); every description comes from this table.
    static QString kindOf(int number);
    /// Any failure as one numbered run-time error: a RunTimeError keeps
    /// its number, a lack of memory is 7, anything else an internal error
    /// (51) with its own words in parentheses.
    static RunTimeError from(const std::exception& e);

    // Numbers of the program's own steps (the database's are in DbError.h).
    static constexpr int InvalidArgument = 5;
    static constexpr int Overflow = 6;
    static constexpr int OutOfMemory = 7;
    static constexpr int SubscriptOutOfRange = 9;
    static constexpr int TypeMismatch = 13;
    static constexpr int InternalError = 51;
    static constexpr int BadFileNameOrNumber = 52;
    static constexpr int FileNotFound = 53;
    static constexpr int BadFileMode = 54;
    static constexpr int DeviceIo = 57;
    static constexpr int DiskFull = 61;
    static constexpr int InputPastEnd = 62;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathFileAccess = 75;
    static constexpr int PathNotFound = 76;
    static constexpr int ObjectNotSet = 91;
    static constexpr int InvalidUseOfNull = 94;
    static constexpr int PrinterError = 482;

protected:
    void setRefused(Access refused) { m_refused = refused; }

private:
    int m_number;
    QString m_description;
    QString m_detail;
    QString m_path;
    Access m_refused = Access::Write;
};

/// The number of a writing the system refused, by the system's
/// cause (errno): a write-protected or read-only file, folder or medium is
/// 70, a full disk 61, a failing device 57; 0 for any other cause.
int writeFailureNumber(int systemError);

/// The status line of a failure: "ERRO! Nº " & number & " - " & description.
QString errorStatusLine(int number, const QString& description);
QString errorStatusLine(const RunTimeError& error);
/// The lines that follow a file failure's status line where the clerk must
/// act: the folder of the file ("Pasta: ..."), and for a full disk that
/// space must be freed there before trying again.
QStringList errorAdvice(const RunTimeError& error);

}  // namespace platform
