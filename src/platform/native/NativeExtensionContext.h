#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace zorv {

// One context of a native module of the app, made by the NativeBridge for an
// extension id and a context type. Calls are synchronous and named; the
// native side may later send status reports (a code and a level), which
// arrive on the UI thread through the one status handler.
class NativeExtensionContext {
public:
    using StatusHandler = std::function<void(const QString& code, const QString& level)>;

    virtual ~NativeExtensionContext() = default;

    // Calls a named function of the module; an invalid QVariant when the
    // module has no such function or gives nothing back.
    virtual QVariant call(const QString& functionName, const QVariantList& arguments = {}) = 0;

    // Replaces the status handler (there is only ever one).
    void setStatusHandler(StatusHandler handler) { m_statusHandler = std::move(handler); }
    bool hasStatusHandler() const { return static_cast<bool>(m_statusHandler); }

protected:
    void reportStatus(const QString& code, const QString& level) {
        if (m_statusHandler)
            m_statusHandler(code, level);
    }

private:
    StatusHandler m_statusHandler;
};

} // namespace zorv
