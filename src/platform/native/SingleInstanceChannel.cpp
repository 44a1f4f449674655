/*
 * Lets a later start of the app pass its arguments to the instance that already listens on a local
 * socket. The sender makes paths absolute, writes one JSON array ended by a newline and closes;
 * the listener gathers bytes up to that newline, decodes them and calls the handler. Both sides
 * must come to the same channel name and share the same size limit.
 */
#include "platform/native/SingleInstanceChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QUrl>
#include <optional>

namespace zorv {

SingleInstanceChannel::SingleInstanceChannel(QObject* parent) : QObject(parent) {}

SingleInstanceChannel::~SingleInstanceChannel() = default;

QString SingleInstanceChannel::defaultName() {
    const QString set = qEnvironmentVariable("ZORV_INSTANCE_CHANNEL");
    if (!set.isEmpty())
        return set;
    // One channel per user (and per home folder).
    const QByteArray who =
        (qEnvironmentVariable("USER") + QLatin1Char('|') + QDir::homePath()).toUtf8();
    // Sixteen hex digits after "zorv-" give a name of 21 characters however long the home path is,
    // as socket paths have a small length limit on Unix.
    return QStringLiteral("zorv-") +
           QString::fromLatin1(
               QCryptographicHash::hash(who, QCryptographicHash::Sha1).toHex().left(16));
}

// Compact JSON has no raw line breaks, and those inside a text are escaped, so the newline added
// by forward() can only mean the end of the message.
QByteArray SingleInstanceChannel::encode(const QStringList& arguments) {
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
}

// One element that is not a text rejects the whole message: ["a",1] gives none. An empty array
// gives an empty list, not none, so a start without arguments still reaches the handler.
std::optional<QStringList> SingleInstanceChannel::decode(const QByteArray& message) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(message.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue& v : doc.array()) {
        if (!v.isString())
            return std::nullopt;
        out.append(v.toString());
    }
    return out;
}

bool SingleInstanceChannel::forward(const QStringList& arguments, const QString& name) {
    QStringList absolute;
    for (const QString& a : arguments) {
        // Started in /home/x, "a.pdf" becomes "/home/x/a.pdf"; options such as "-v", empty texts
        // and addresses pass unchanged.
        const bool isAddress =
            a.contains(QLatin1String("://")) || a.startsWith(QLatin1String("file:"));
        absolute.append(isAddress || a.isEmpty() || a.startsWith(QLatin1Char('-'))
                            ? a
                            : QFileInfo(a).absoluteFilePath());
    }
    // Blocking waits are used throughout, so this works without a running event loop.
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(1000))
        return false;
    const QByteArray message = encode(absolute) + '\n';
    if (message.size() > MAX_MESSAGE_BYTES)
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(2000))
        return false;
    socket.disconnectFromServer();
    // Unsent bytes keep the socket in its closing state; the wait lets them leave before the
    // socket is destroyed on return.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

bool SingleInstanceChannel::isListening() const {
    return m_server && m_server->isListening();
}

bool SingleInstanceChannel::listen(Handler handler, const QString& name) {
    // Set before the check, so a call while already listening swaps the handler and ignores the
    // name.
    m_handler = std::move(handler);
    if (isListening())
        return true;
    // Someone answers: another instance runs. (Listening would not fail: Qt
    // puts its socket in place of an existing one.)
    {
        // The other instance sees this probe as a connection that closes without a newline, so its
        // handler does not run.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(300))
            return false;
    }
    // Nobody: a channel left by a run that crashed, or none.
    QLocalServer::removeServer(name);
    delete m_server;
    m_server = new QLocalServer(this);
    // Takes effect only when set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceChannel::readConnection);
    return true;
}

void SingleInstanceChannel::readConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Shared between calls of the lambda, because a message may arrive in several pieces.
        auto buffer = std::make_shared<QByteArray>();
        QPointer<QLocalSocket> guard(socket);
        auto take = [this, socket, buffer, guard] {
            if (!guard)
                return;
            buffer->append(socket->readAll());
            if (buffer->size() > MAX_MESSAGE_BYTES) {
                socket->abort();
                return;
            }
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            const auto arguments = decode(buffer->left(end));
            buffer->clear();
            socket->disconnectFromServer();
            if (arguments && m_handler)
                m_handler(*arguments);
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        // Bytes that came before the connection to readyRead was made may raise no further signal,
        // so they are taken at once.
        if (socket->bytesAvailable() > 0)
            take();
    }
}

} // namespace zorv
