/*
 * Stays on the module's list for as long as it lives, so status reports reach it, and passes calls
 * on to the module's answer().
 */
#include "doubles/FakeNativeContext.h"

#include "doubles/FakeNativeModule.h"

namespace zorv {

FakeNativeContext::FakeNativeContext(std::shared_ptr<FakeNativeModule> module)
    : m_module(std::move(module)) {
    m_module->attach(this);
}

FakeNativeContext::~FakeNativeContext() {
    m_module->detach(this);
}

QVariant FakeNativeContext::call(const QString& functionName, const QVariantList& arguments) {
    return m_module->answer(functionName, arguments);
}

} // namespace zorv
