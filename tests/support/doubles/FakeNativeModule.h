#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace zorv {

class FakeNativeContext;

// The scripted native side of one module for tests: answers per call name,
// a record of every call, and status reports sent to the module's live
// contexts. Shared by every context the FakeNativeBridge makes for its id.
class FakeNativeModule {
public:
    struct Call {
        QString name;
        QVariantList arguments;
    };
    using Handler = std::function<QVariant(const QVariantList&)>;

    void setResult(const QString& name, const QVariant& result);
    void setHandler(const QString& name, Handler handler);
    QVariant answer(const QString& name, const QVariantList& arguments);

    // Sends a status report to every context of this module alive now.
    void sendStatus(const QString& code, const QString& level);

    QList<Call> calls;
    int contextsCreated = 0;
    bool refuseContexts = false; // creation fails, as when the module is missing

    // Bookkeeping of the contexts (FakeNativeContext calls these).
    void attach(FakeNativeContext* context);
    void detach(FakeNativeContext* context);

private:
    QMap<QString, Handler> m_handlers;
    std::vector<FakeNativeContext*> m_contexts;
};

} // namespace zorv
