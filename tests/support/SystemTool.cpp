/*
 * Runs an external program and waits up to 60 s for it. It succeeds only on a normal exit with
 * code 0. On any other outcome, including a timeout, the optional failure text gets the command
 * line, Qt's error string and the program's stderr.
 */
#include "support/SystemTool.h"

#include <QProcess>

namespace testing {

bool runSystemTool(const QString& program, const QStringList& arguments, QString* output, QString* failure)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        if (failure) {
            *failure = QStringLiteral("%1 %2: %3 %4")
                           .arg(program, arguments.join(QLatin1Char(' ')), process.errorString(),
                                QString::fromLocal8Bit(process.readAllStandardError()));
        }
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return true;
}

}  // namespace testing
