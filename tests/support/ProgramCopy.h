#pragma once

#include <QByteArray>
#include <QString>

namespace testing {

/// The built program folder's files copied into folder (made when missing)
/// with a parameter file of the content given, as a clerk copies the
/// program to another place. Empty when done, else what failed.
QString copyProgramFolder(const QString& folder, const QByteArray& parameters);

/// How a started copy of the program went.
struct CopyStart {
    /// Its main window's title once shown; empty when none came.
    QString title;
    /// When it ended before showing it: its exit code and what it wrote.
    QString ending;
};

/// Starts program (the program of a copied folder, or a link to it) from
/// workingFolder, without a program folder setting, in a mount namespace
/// of its own where the build folder and the source tree are hidden under
/// empty file systems: only what lies beside it can serve it. Waits until
/// the main window of the copy in folder is shown or the program ends, then
/// ends it.
CopyStart startAwayFromTheBuild(const QString& program, const QString& folder, const QString& workingFolder);

}  // namespace testing
