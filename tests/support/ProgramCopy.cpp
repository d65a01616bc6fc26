#include "support/ProgramCopy.h"

#include "frame/Globals.h"
#include "frame/RunningCopy.h"
#include "support/ShowWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing {

namespace {

/// What the build puts in its program folder beside the parameter file.
const QStringList kBuiltFiles = {QStringLiteral("zuvo"), QStringLiteral("libzuvocore.so"),
                                 QStringLiteral("ZUVOM.MDB")};

/// Exit code of the started child when its namespace could not be made.
constexpr int kNoNamespace = 120;

}  // namespace

QString copyProgramFolder(const QString& folder, const QByteArray& parameters)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make %1").arg(folder);
    const QDir build(QStringLiteral(ZUVO_BUILD_DIR));
    for (const QString& name : kBuiltFiles) {
        // QFile::copy keeps the program's execute permission.
        if (!QFile::copy(build.filePath(name), QDir(folder).filePath(name)))
            return QStringLiteral("cannot copy %1 into %2").arg(build.filePath(name), folder);
    }
    QFile ini(QDir(folder).filePath(QStringLiteral("ZUVO.INI")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(parameters) != parameters.size())
        return QStringLiteral("cannot write %1").arg(ini.fileName());
    return {};
}

CopyStart startAwayFromTheBuild(const QString& program, const QString& folder, const QString& workingFolder)
{
    // The build folder first: it may lie inside the source tree.
    const QByteArrayList hidden = {QFile::encodeName(QStringLiteral(ZUVO_BUILD_DIR)),
                                   QFile::encodeName(QStringLiteral(ZUVO_SOURCE_DIR))};
    QProcess zuvo;
    zuvo.setChildProcessModifier([hidden]() {
        // Runs in the child before the program: system calls only.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(kNoNamespace);
        for (const QByteArray& path : hidden) {
            if (::mount("tmpfs", path.constData(), "tmpfs", MS_RDONLY, nullptr) != 0)
                ::_exit(kNoNamespace);
        }
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZUVO_PROGRAM_FOLDER"));
    zuvo.setProcessEnvironment(env);
    zuvo.setWorkingDirectory(workingFolder);
    zuvo.setProcessChannelMode(QProcess::MergedChannels);

    // The copy answers on the socket of its own folder, named after the
    // folder as the system resolves the program's place.
    frame::g().gProgramFolder = QFileInfo(folder).canonicalFilePath();
    const QString socket = frame::RunningCopy::serverName();

    CopyStart start;
    zuvo.start(program, {});
    const bool settled = QTest::qWaitFor(
        [&]() {
            if (zuvo.state() == QProcess::NotRunning)
                return true;
            start.title = frame::RunningCopy::activateRunningCopy().value_or(QString());
            return !start.title.isEmpty();
        },
        kWindowDeadline);
    frame::g().gProgramFolder.clear();
    if (zuvo.error() == QProcess::FailedToStart)
        start.ending = QStringLiteral("%1 could not be started: %2").arg(program, zuvo.errorString());
    else if (zuvo.state() == QProcess::NotRunning && zuvo.exitCode() == kNoNamespace)
        start.ending = QStringLiteral("the build folder could not be hidden: the test needs the right to mount");
    else if (zuvo.state() == QProcess::NotRunning)
        start.ending = QStringLiteral("exit code %1: %2")
                           .arg(zuvo.exitCode())
                           .arg(QString::fromLocal8Bit(zuvo.readAll()).trimmed());
    else if (!settled)
        start.ending = QStringLiteral("no main window within %1 ms: %2")
                           .arg(kWindowDeadline)
                           .arg(QString::fromLocal8Bit(zuvo.readAll()).trimmed());
    zuvo.kill();
    zuvo.waitForFinished();
    QLocalServer::removeServer(socket);
    return start;
}

}  // namespace testing
