/*
 * Lets one copy per user and program folder answer the copies started after it, through a local
 * socket. A new copy connects to the name from serverName, sends the activate line and reads one
 * reply line holding the main window's title. The answering copy raises that window first. The
 * server sits in a function-static guarded pointer shared by listen, stop and socketFile, so stop
 * and socketFile find nothing until listen has succeeded.
 */
#include "frame/RunningCopy.h"

#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/widgets/WindowButtons.h"
#include "frame/Startup.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace frame {

namespace {

// The same limit applies to connecting and to each wait for the reply. A copy silent that long
// counts as not running.
constexpr int kWaitMs = 2000;
const QByteArray kActivate = QByteArrayLiteral("ATIVAR\n");

QPointer<QLocalServer>& server()
{
    static QPointer<QLocalServer> instance;
    return instance;
}

void answer(QLocalSocket* socket)
{
    // A partial line stays buffered. The readyRead connection calls this again once the rest has
    // arrived.
    if (!socket->canReadLine())
        return;
    const QByteArray request = socket->readLine();
    QString title;
    if (request == kActivate) {
        if (MdiZUVO* window = MdiZUVO::instance()) {
            platform::bringForward(*window);
            title = window->windowTitle();
        }
    }
    // Any other request, or a copy with no main window yet, still gets a line, an empty one, so
    // the asker is never left waiting.
    socket->write(title.toUtf8() + '\n');
    socket->flush();
    socket->disconnectFromServer();
}

}  // namespace

QString RunningCopy::serverName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    // Main calls this before it fills gProgramFolder, so the folder is worked out afresh then.
    // Both copies thus hash the same path.
    const QString folder = g().gProgramFolder.isEmpty() ? programFolder() : g().gProgramFolder;
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("ZUVO-%1-%2").arg(user, QString::fromLatin1(hash));
}

std::optional<QString> RunningCopy::activateRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(kWaitMs))
        return std::nullopt;
    socket.write(kActivate);
    socket.flush();
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kWaitMs))
            return std::nullopt;
    }
    QString title = QString::fromUtf8(socket.readLine());
    // Drops the newline that ends the reply line.
    title.chop(1);
    return title;
}

void RunningCopy::listen()
{
    if (server())
        return;
    auto* local = new QLocalServer;
    local->setSocketOptions(QLocalServer::UserAccessOption);
    if (!local->listen(serverName())) {
        // A socket left behind by a copy that no longer runs is taken over;
        // a live copy keeps its own.
        if (activateRunningCopy().has_value() || !QLocalServer::removeServer(serverName())
            || !local->listen(serverName())) {
            delete local;
            return;
        }
    }
    QObject::connect(local, &QLocalServer::newConnection, local, [local] {
        while (QLocalSocket* socket = local->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { answer(socket); });
            // Also called at once, since a request may already be buffered before readyRead was
            // connected.
            answer(socket);
        }
    });
    server() = local;
}

void RunningCopy::stop()
{
    if (QLocalServer* local = server()) {
        local->close();  // removes the socket file
        delete local;
    }
}

QString RunningCopy::socketFile()
{
    return server() ? server()->fullServerName() : QString();
}

}  // namespace frame
