#include "support/ChildRun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace testing {

namespace {

ChildRun run(const QString& program, const QStringList& arguments, const QString& function,
             const QProcessEnvironment& env, const QString& dataTag = {})
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ChildRun result;
    if (!process.waitForStarted()) {
        result.output = program + QStringLiteral(" did not start: ") + process.errorString();
        return result;
    }
    process.waitForFinished(240000);
    result.output = QString::fromUtf8(process.readAll());
    // A child that did not run the function (an unknown name) does not count.
    const QRegularExpression passed(QStringLiteral("^PASS   : \\w+::%1\\(%2\\)")
                                        .arg(function, QRegularExpression::escape(dataTag)),
                                    QRegularExpression::MultilineOption);
    result.passed = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
        && passed.match(result.output).hasMatch();
    return result;
}

/// The argument that runs a test function, or one row of it.
QString testArgument(const QString& function, const QString& dataTag)
{
    return dataTag.isEmpty() ? function : function + QLatin1Char(':') + dataTag;
}

/// The virtual X server's arguments: a screen of that size; no GLX, which
/// a program drawing no OpenGL never asks for (the X server otherwise loads
/// the software renderer as it starts, a good part of its start); and no
/// key repeated ("-r"). A key a test sends once then reaches the program
/// once, however long the sender is held off the CPU between its press and
/// its release: with the repeat on, a release later than the repeat's
/// delay (660 ms) brings the key again, many times over, on a busy
/// machine. A test that holds a key makes its repeats itself (HeldKey.h).
QString serverArguments(const QSize& screen)
{
    return QStringLiteral("-screen 0 %1x%2x24 -extension GLX -r").arg(screen.width()).arg(screen.height());
}

}  // namespace

ChildRun runTestFunction(const QString& function, const QProcessEnvironment& env, const QString& dataTag)
{
    return run(QCoreApplication::applicationFilePath(), {testArgument(function, dataTag)}, function, env, dataTag);
}

ChildRun runTestFunctionOnX(const QString& function, const QString& dataTag)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        return {false, QStringLiteral("xvfb-run is not installed (tools/install-deps.sh installs it)")};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return run(xvfbRun,
               {QStringLiteral("-a"), QStringLiteral("-s"), serverArguments(QSize(1280, 800)),
                QCoreApplication::applicationFilePath(), testArgument(function, dataTag)},
               function, env, dataTag);
}

bool onXDisplay()
{
    return QGuiApplication::platformName() == u"xcb";
}

bool ranOnXDisplay()
{
    if (onXDisplay())
        return false;
    const ChildRun run = runTestFunctionOnX(QString::fromLatin1(QTest::currentTestFunction()),
                                            QString::fromLatin1(QTest::currentDataTag()));
    QTest::qVerify(run.passed, "run on an X display", qPrintable(run.output), __FILE__, __LINE__);
    return true;
}

bool wholeRunOnX(char** argv, const QSize& screen)
{
    if (qgetenv("QT_QPA_PLATFORM") == "xcb")
        return true;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QByteArray size = serverArguments(screen).toLatin1();
    QByteArray program("xvfb-run");
    QByteArray any("-a");
    QByteArray server("-s");
    std::vector<char*> arguments{program.data(), any.data(), server.data(), size.data()};
    for (char** argument = argv; *argument; ++argument)
        arguments.push_back(*argument);
    arguments.push_back(nullptr);
    execvp(program.constData(), arguments.data());
    std::perror("xvfb-run (tools/install-deps.sh installs it)");
    return false;
}

}  // namespace testing
