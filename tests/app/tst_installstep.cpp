// The install step that the README's two commands run first: on a machine
// where every package is installed it installs nothing and asks for no
// administrator, so an ordinary user builds and tests there; a missing
// package is installed, through sudo when she is not root, and only that
// package.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// What a run of the install step did: its exit code, what it wrote to the
// error output, and the commands of the stand-ins it called, in order.
struct InstallRun {
    int exitCode = -1;
    QString errors;
    QStringList commands;
};

bool writeScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + body);
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                               | QFileDevice::ExeOther);
}

// Runs a copy of tools/install-deps.sh with a PATH of its own: `id` (see
// below), the real `env`, the real `dpkg-query` or a stand-in that says `missing` is not
// installed, stand-ins for `apt-get` (and for `sudo` when `withSudo`) that
// only note their command line.
InstallRun runInstallStep(const QTemporaryDir& folder, bool ordinaryUser, const QString& missing, bool withSudo)
{
    const QString bin = folder.filePath(QStringLiteral("bin"));
    const QString log = folder.filePath(QStringLiteral("commands.log"));
    const QString script = folder.filePath(QStringLiteral("install-deps.sh"));
    QDir().mkpath(bin);
    QFile::copy(QStringLiteral(ZUVO_SOURCE_DIR "/tools/install-deps.sh"), script);
    QFile logFile(log);
    logFile.open(QIODevice::WriteOnly);
    logFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                           | QFileDevice::WriteOther);
    logFile.close();

    // Root sees its own `id`; a test run by an ordinary user stands in for
    // root with an `id` that says 0 (apt-get and sudo are stand-ins anyway).
    const bool root = geteuid() == 0;
    if (ordinaryUser || root)
        QFile::link(QStandardPaths::findExecutable(QStringLiteral("id")), QDir(bin).filePath(QStringLiteral("id")));
    else
        writeScript(QDir(bin).filePath(QStringLiteral("id")), "echo 0\n");
    QFile::link(QStandardPaths::findExecutable(QStringLiteral("env")), QDir(bin).filePath(QStringLiteral("env")));
    if (missing.isEmpty())
        QFile::link(QStandardPaths::findExecutable(QStringLiteral("dpkg-query")), QDir(bin).filePath(QStringLiteral("dpkg-query")));
    else
        writeScript(QDir(bin).filePath(QStringLiteral("dpkg-query")),
                    "for last; do :; done\n"
                    "if [ \"$last\" = \"" + missing.toUtf8() + "\" ]; then exit 1; fi\n"
                    "printf installed\n");
    writeScript(QDir(bin).filePath(QStringLiteral("apt-get")), "echo \"apt-get $*\" >> \"$ZUVO_COMMANDS_LOG\"\n");
    if (withSudo)
        writeScript(QDir(bin).filePath(QStringLiteral("sudo")),
                    "echo \"sudo $*\" >> \"$ZUVO_COMMANDS_LOG\"\nexec \"$@\"\n");

    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), bin);
    env.insert(QStringLiteral("ZUVO_COMMANDS_LOG"), log);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(env);
    const QStringList shell{QStringLiteral("/bin/sh"), script};
    // Root acts as the ordinary user 65534; an ordinary user is one already.
    if (ordinaryUser && root)
        process.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                      QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups")}
                          + shell);
    else
        process.start(shell.first(), shell.mid(1));
    InstallRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    logFile.open(QIODevice::ReadOnly);
    run.commands = QString::fromUtf8(logFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

}  // namespace

class TestInstallStep : public QObject {
    Q_OBJECT

private slots:
    void installsOnlyWhatIsMissing_data();
    void installsOnlyWhatIsMissing();
};

void TestInstallStep::installsOnlyWhatIsMissing_data()
{
    // Else root.
    QTest::addColumn<bool>("ordinaryUser");
    // Empty: every package is installed (the machine's own list).
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("withSudo");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("commands");
    // A part of what it says on its error output; empty: it says nothing.
    QTest::addColumn<QString>("says");

    const QString install = QStringLiteral("env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xdotool");
    QTest::newRow("an ordinary user, every package installed, sudo at hand")
        << true << QString() << true << 0 << QStringList() << QString();
    QTest::newRow("an ordinary user, every package installed, no sudo")
        << true << QString() << false << 0 << QStringList() << QString();
    QTest::newRow("root, every package installed") << false << QString() << false << 0 << QStringList() << QString();
    QTest::newRow("an ordinary user, a package missing, sudo at hand")
        << true << QStringLiteral("xdotool") << true << 0
        << QStringList{QStringLiteral("sudo apt-get update -qq"), QStringLiteral("apt-get update -qq"),
                       QStringLiteral("sudo ") + install, QStringLiteral("apt-get install -y -qq xdotool")}
        << QString();
    QTest::newRow("an ordinary user, a package missing, no sudo")
        << true << QStringLiteral("xdotool") << false << 1 << QStringList()
        << QStringLiteral("Faltam pacotes: xdotool. A instalação deles precisa do administrador (root), e o sudo "
                          "não está instalado: rode o comando como root (su -).");
    QTest::newRow("root, a package missing")
        << false << QStringLiteral("xdotool") << false << 0
        << QStringList{QStringLiteral("apt-get update -qq"), QStringLiteral("apt-get install -y -qq xdotool")}
        << QString();
}

void TestInstallStep::installsOnlyWhatIsMissing()
{
    QFETCH(bool, ordinaryUser);
    QFETCH(QString, missing);
    QFETCH(bool, withSudo);
    QFETCH(int, exitCode);
    QFETCH(QStringList, commands);
    QFETCH(QString, says);
    if (ordinaryUser && geteuid() == 0)
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty(),
                 "setpriv (util-linux) is missing: it acts as an ordinary user");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The ordinary user reaches the copy of the step and its stand-ins.
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                     | QFileDevice::ExeOther));
    const InstallRun run = runInstallStep(folder, ordinaryUser, missing, withSudo);
    QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit code %1: %2").arg(run.exitCode).arg(run.errors)));
    QCOMPARE(run.commands, commands);
    if (says.isEmpty())
        QCOMPARE(run.errors, QString());
    else
        QVERIFY2(run.errors.contains(says), qPrintable(run.errors));
}

QTEST_GUILESS_MAIN(TestInstallStep)
#include "tst_installstep.moc"
