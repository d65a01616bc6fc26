#pragma once

#include "platform/errors/RunTimeError.h"

#include <QString>

namespace platform {

/// A failure of the database layer, numbered the way the error classifier
/// expects (see ErrorNumbers below). Its description is the Portuguese kind
/// of the number, with the engine's own message in parentheses. refused:
/// what the statement was to do, told where another program holds the file.
class DbError : public RunTimeError {
public:
    DbError(int number, const QString& engineText, const QString& sql = {}, Access refused = Access::Write);

    const QString& sql() const { return m_sql; }

private:
    QString m_sql;
};

/// Numbers carried by database failures, in the program's own numbering of
/// failures, on which the error classifier keys.
namespace ErrorNumbers {
inline constexpr int NoCurrentRecord = 3021;    // a field read with no current row
inline constexpr int ObjectInvalid = 3420;      // record set or connection closed
inline constexpr int DuplicateKey = -1605;      // primary key or unique index violated
inline constexpr int ForeignKey = 547;          // reference constraint violated
inline constexpr int FileNotFound = 3024;       // database file missing
inline constexpr int FileReplaced = 3043;       // the open file was removed or another put in its place
inline constexpr int NotAValidPassword = 3031;  // wrong password or not a database
inline constexpr int DatabaseDamaged = 3049;    // opens with the password, but damaged or cut short
inline constexpr int FileInUse = 3045;          // another program holds the file locked
inline constexpr int ItemNotFound = 3265;       // no field of that name
inline constexpr int DiskFull = RunTimeError::DiskFull;  // no space left for the file or its journal
inline constexpr int WriteProtected = RunTimeError::PermissionDenied;  // file, folder or medium takes no writing
inline constexpr int DeviceIo = RunTimeError::DeviceIo;  // the device failed a read or a write
inline constexpr int General = -2147467259;     // any other failure of the engine
}  // namespace ErrorNumbers

}  // namespace platform
