#pragma once

#include <QString>
#include <QStringList>

namespace testing {

/// The journals of the program's database set aside in a folder, by path,
/// in the order of their names.
QStringList journalsSetAsideIn(const QString& folder);

/// What the clerk reads of the journal set aside at `path`: where it is,
/// each line begun by `newLine`.
QString setAsideNote(const QString& path, const QString& newLine = QStringLiteral("\r\n"));

}  // namespace testing
