#include "support/Xdotool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace testing {

namespace {

/// How long xdotool may take to carry out a command on a loaded machine.
constexpr int kAnswerDeadline = 60000;  // ms

/// The command that follows every line sent: it asks the X server the
/// screen's size (a round trip, so that once its answer comes the X server
/// has had every request of the commands before it) and prints it, the
/// only thing xdotool prints then. ("getmouselocation" would not do: it
/// keeps the window under the pointer, and the keys that follow would be
/// sent to that window rather than to the one that has the keys.)
constexpr char kDone[] = "getdisplaygeometry";

class Session {
public:
    bool run(const QByteArray& line)
    {
        if (!start())
            return false;
        m_process->write(line + '\n' + kDone + '\n');
        static const QRegularExpression done(QStringLiteral("^\\d+ \\d+$"));
        QByteArray said;
        const QDeadlineTimer deadline(kAnswerDeadline);
        for (;;) {
            while (m_process->canReadLine()) {
                const QByteArray answer = m_process->readLine();
                if (done.match(QString::fromLatin1(answer.trimmed())).hasMatch())
                    return complain(line, said);
                said += answer;
            }
            if (deadline.hasExpired() || !m_process->waitForReadyRead(int(deadline.remainingTime()))) {
                if (m_process->canReadLine())
                    continue;
                said += m_process->readAll();
                complain(line, said + "(xdotool ended, or did not answer in time)\n");
                stop();
                return false;
            }
        }
    }

    /// Where the text a "type" command types is written.
    QString textFile()
    {
        if (!m_folder)
            m_folder = std::make_unique<QTemporaryDir>();
        return m_folder->filePath(QStringLiteral("typed"));
    }

    void stop()
    {
        if (!m_process)
            return;
        // The end of its input ends it.
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(10000);
        }
        m_process.reset();
    }

    void end()
    {
        stop();
        m_folder.reset();
    }

private:
    bool start()
    {
        if (m_process && m_process->state() == QProcess::Running)
            return true;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->start(QStringLiteral("xdotool"), {QStringLiteral("-")});
        if (m_process->waitForStarted(kAnswerDeadline))
            return true;
        std::fprintf(stderr, "xdotool did not start: %s (tools/install-deps.sh installs it)\n",
                     qPrintable(m_process->errorString()));
        m_process.reset();
        return false;
    }

    /// True when xdotool said nothing; otherwise what it said goes to the
    /// error output, with the command.
    static bool complain(const QByteArray& line, const QByteArray& said)
    {
        if (said.isEmpty())
            return true;
        std::fprintf(stderr, "xdotool %s: %s", line.constData(), said.constData());
        return false;
    }

    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QTemporaryDir> m_folder;
};

/// A word xdotool reads from its input as the same word: no blank, quote,
/// backslash or dollar sign in it.
bool plainWord(const QString& word)
{
    static const QRegularExpression special(QStringLiteral("[\\s\"'\\\\$]"));
    return !word.isEmpty() && !word.contains(special);
}

Session& session()
{
    static Session* const running = [] {
        auto* made = new Session;
        // Ended with the application, while the process can still be waited for.
        qAddPostRoutine([] { session().end(); });
        return made;
    }();
    return *running;
}

}  // namespace

bool xdotool(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (!plainWord(argument)) {
            std::fprintf(stderr, "xdotool: \"%s\" is not a single word\n", qPrintable(argument));
            return false;
        }
    }
    return session().run(arguments.join(u' ').toUtf8());
}

bool xdotoolType(const QString& text)
{
    const QString path = session().textFile();
    if (!plainWord(path))
        return false;
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return session().run("type --file " + QFile::encodeName(path));
}

void xdotoolKeyboardChanged()
{
    session().stop();
}

}  // namespace testing
