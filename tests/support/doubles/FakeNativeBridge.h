#pragma once

#include "doubles/FakeNativeModule.h"
#include "platform/native/NativeBridge.h"

#include <QMap>
#include <QString>
#include <memory>

namespace zorv {

// The bridge of the tests: every extension id has a scripted module
// (module(id)), made on first use.
class FakeNativeBridge : public NativeBridge {
public:
    std::unique_ptr<NativeExtensionContext>
    createExtensionContext(const QString& extensionId, const QString& contextType) override;

    std::shared_ptr<FakeNativeModule> module(const QString& extensionId);
    // The context types asked for, in order ("id/type").
    QStringList requests;

    // Installs a new fake as the run's bridge and returns it.
    static FakeNativeBridge* install();

private:
    QMap<QString, std::shared_ptr<FakeNativeModule>> m_modules;
};

} // namespace zorv
