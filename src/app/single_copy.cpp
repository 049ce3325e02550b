#include "app/single_copy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace ixo {

namespace {

const QByteArray ShowRequest = "show\n";
const QByteArray Shown = "shown\n";

// How long a second start waits for the first copy: it may still be starting and not yet listening.
constexpr int AnswerMilliseconds = 5000;

} // namespace

SingleCopy::SingleCopy(QObject *parent) : QObject(parent) {}

SingleCopy::~SingleCopy()
{
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString SingleCopy::SocketPath(const QString &lockPath)
{
    QString path = lockPath;
    if (path.endsWith(QLatin1String(".lock")))
        path.chop(5);
    return path + QStringLiteral(".socket");
}

SingleCopy::Outcome SingleCopy::claim(const QString &lockPath)
{
    m_socket = SocketPath(lockPath);
    m_lock = std::make_unique<QLockFile>(lockPath);
    // Held for as long as the program runs: only a lock whose process is gone is taken over, however old it is.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(AnswerMilliseconds);
    while (true) {
        if (tryLock()) {
            listen();
            return Outcome::First;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            m_lock.reset();
            return Outcome::NoLock;
        }
        QString host;
        QString application;
        m_lock->getLockInfo(&m_otherProcess, &host, &application);
        if (askOtherToShow())
            return Outcome::OtherShown;
        // The holder may be starting (not yet listening) or just ended (its lock still there): ask again.
        if (deadline.hasExpired())
            return Outcome::OtherSilent;
        QThread::msleep(100);
    }
}

bool SingleCopy::tryLock()
{
    // The lock names the process that holds it and the application's name, and a later start takes the lock over
    // when no process of that name has that number any more. The name it compares is the executable's file name,
    // so the lock is written under that name, whatever name the program gives itself on screen ("Ixoran").
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const bool locked = m_lock->tryLock(0);
    QCoreApplication::setApplicationName(name);
    return locked;
}

bool SingleCopy::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that was killed is ours to remove: the lock says no copy runs now.
    QLocalServer::removeServer(m_socket);
    if (!m_server->listen(m_socket))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->canReadLine())
                    return;
                if (client->readLine() == ShowRequest) {
                    emit showRequested();
                    client->write(Shown);
                    client->flush();
                }
                client->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleCopy::askOtherToShow()
{
    QLocalSocket socket;
    socket.connectToServer(m_socket);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(ShowRequest);
    if (!socket.waitForBytesWritten(1000))
        return false;
    QByteArray answer;
    const QDeadlineTimer deadline(AnswerMilliseconds);
    while (!answer.endsWith('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        answer += socket.readAll();
    }
    return answer == Shown;
}

} // namespace ixo
