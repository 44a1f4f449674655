#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QLocalServer;

namespace zorv {

// The channel through which a second start of the app hands its launch
// request to the instance already running, so that one instance opens the
// file. A local socket only the same user can reach; one message per
// connection: a JSON array of texts, at most 64 KiB.
class SingleInstanceChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QStringList& arguments)>;
    static constexpr qint64 MAX_MESSAGE_BYTES = 64 * 1024;

    explicit SingleInstanceChannel(QObject* parent = nullptr);
    ~SingleInstanceChannel() override;

    // The user's channel name (ZORV_INSTANCE_CHANNEL when set).
    static QString defaultName();

    // Sends the arguments to the running instance; false when none listens.
    // File paths are made absolute first (the running instance has another
    // working folder).
    static bool forward(const QStringList& arguments, const QString& name = defaultName());

    // Listens for later starts; a stale channel left by a crashed run is
    // taken over. False when another instance holds the channel.
    bool listen(Handler handler, const QString& name = defaultName());
    bool isListening() const;

    static QByteArray encode(const QStringList& arguments);
    // None for a message that is not a JSON array of texts.
    static std::optional<QStringList> decode(const QByteArray& message);

private:
    void readConnection();

    QLocalServer* m_server = nullptr;
    Handler m_handler;
};

} // namespace zorv
