/*
 * Runs the holddatabase helper as a process of its own. The constructor starts it with the
 * database path and a mode word and waits for it to answer "held". release() writes "release" and
 * waits for it to end, and the destructor calls release(). otherProgramWrites runs the helper once
 * in its "write" mode and checks that it answers "wrote". Each wait is bounded by kWait
 * milliseconds.
 */
#include "support/OtherProgramLock.h"

namespace testing {

namespace {

// Generous: the other program derives the database key before it holds the
// file, on a machine that may be busy.
constexpr int kWait = 60000;

}  // namespace

QList<OtherProgramLock::NamedKind> OtherProgramLock::blockingReads()
{
    return {{"exclusive transaction", Exclusive}, {"change half written into the file", Spilled}};
}

OtherProgramLock::OtherProgramLock(const QString& database, Kind kind)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Any kind other than the three named is sent as "spilled".
    const QString mode = kind == Exclusive ? QStringLiteral("exclusive")
        : kind == Writing                  ? QStringLiteral("writing")
        : kind == Reading                  ? QStringLiteral("reading")
                                           : QStringLiteral("spilled");
    m_process.start(QStringLiteral(ZUVO_HOLD_DATABASE), {database, mode});
    if (!m_process.waitForStarted(kWait)) {
        m_error = QStringLiteral("holddatabase did not start: ") + m_process.errorString();
        return;
    }
    QByteArray said;
    // Reads until a newline arrives, the helper stops or a wait times out; the read after the loop
    // picks up output already buffered.
    while (!said.contains('\n') && m_process.state() == QProcess::Running && m_process.waitForReadyRead(kWait))
        said += m_process.readAllStandardOutput();
    said += m_process.readAllStandardOutput();
    // Anything but exactly "held", surrounding blanks ignored, leaves the reason in m_error with
    // the helper's error output appended.
    if (said.trimmed() != "held") {
        m_error = QStringLiteral("holddatabase did not hold the file: ")
            + QString::fromLocal8Bit(said + m_process.readAllStandardError());
    }
}

bool OtherProgramLock::otherProgramWrites(const QString& database, QString* error)
{
    QProcess other;
    other.start(QStringLiteral(ZUVO_HOLD_DATABASE), {database, QStringLiteral("write")});
    // A timeout, a crash or a non-zero exit is a failure that reports the error output; a clean
    // exit still needs the answer "wrote".
    if (!other.waitForFinished(kWait) || other.exitStatus() != QProcess::NormalExit || other.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("holddatabase write: ") + QString::fromLocal8Bit(other.readAllStandardError());
        return false;
    }
    return other.readAllStandardOutput().trimmed() == "wrote";
}

OtherProgramLock::~OtherProgramLock()
{
    release();
}

bool OtherProgramLock::release()
{
    // A helper already ended, because it never held the file or was released before, only reports
    // how it ended, so a second release, such as the destructor's, writes nothing.
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    // Closing the write channel after the command gives the helper end of file on its input.
    m_process.write("release\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kWait)) {
        // A helper that has not ended within kWait is killed, and the call reports false.
        m_process.kill();
        m_process.waitForFinished(kWait);
        return false;
    }
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

}  // namespace testing
