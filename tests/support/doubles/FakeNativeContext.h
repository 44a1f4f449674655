#pragma once

#include "platform/native/NativeExtensionContext.h"

#include <memory>

namespace zorv {

class FakeNativeModule;

// A context of a FakeNativeModule: calls go to the module's script.
class FakeNativeContext : public NativeExtensionContext {
public:
    explicit FakeNativeContext(std::shared_ptr<FakeNativeModule> module);
    ~FakeNativeContext() override;

    QVariant call(const QString& functionName, const QVariantList& arguments) override;
    void sendStatus(const QString& code, const QString& level) { reportStatus(code, level); }

private:
    std::shared_ptr<FakeNativeModule> m_module;
};

} // namespace zorv
