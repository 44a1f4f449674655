#pragma once

#include "platform/EventName.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace zorv {

// The data of one picture chosen in the camera roll. Some devices hand the
// bytes over at once (isAsync() false, data() valid right away); others
// deliver them later and then dispatch "complete" on the promise, or
// "ioError" when the data cannot be read. Either event comes once.
class MediaPromise : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_COMPLETE = name(u"complete");
    inline static const EventName EVENT_IO_ERROR = name(u"ioError");

    // A promise whose data is there at once.
    explicit MediaPromise(QByteArray bytes, QObject* parent = nullptr);
    // A promise whose data comes later (complete() or fail()).
    explicit MediaPromise(QObject* parent = nullptr);

    bool isAsync() const { return m_async; }
    bool isComplete() const { return m_complete; }
    bool hasFailed() const { return m_failed; }
    // The whole data; empty until complete.
    QByteArray data() const { return m_data; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }

    // For the backends: the data has arrived, or cannot be read.
    void complete(const QByteArray& bytes);
    void fail();

private:
    QByteArray m_data;
    QString m_fileName;
    bool m_async = false;
    bool m_complete = false;
    bool m_failed = false;
};

} // namespace zorv
