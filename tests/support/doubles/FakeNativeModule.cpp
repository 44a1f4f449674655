/*
 * Looks up the test's handler by call name and runs it, and passes status reports on to the
 * contexts attached at the time.
 */
#include "doubles/FakeNativeModule.h"

#include "doubles/FakeNativeContext.h"

#include <algorithm>

namespace zorv {

void FakeNativeModule::setResult(const QString& name, const QVariant& result) {
    m_handlers.insert(name, [result](const QVariantList&) { return result; });
}

void FakeNativeModule::setHandler(const QString& name, Handler handler) {
    m_handlers.insert(name, std::move(handler));
}

QVariant FakeNativeModule::answer(const QString& name, const QVariantList& arguments) {
    // Recorded before the lookup, so a call without a script is kept too; it gets an invalid
    // QVariant.
    calls.append({name, arguments});
    const auto it = m_handlers.constFind(name);
    return it == m_handlers.constEnd() ? QVariant() : (*it)(arguments);
}

void FakeNativeModule::sendStatus(const QString& code, const QString& level) {
    // A copy, since a report may attach or detach contexts and change m_contexts under the loop.
    const auto contexts = m_contexts;
    for (FakeNativeContext* context : contexts)
        context->sendStatus(code, level);
}

void FakeNativeModule::attach(FakeNativeContext* context) {
    m_contexts.push_back(context);
}

void FakeNativeModule::detach(FakeNativeContext* context) {
    m_contexts.erase(std::remove(m_contexts.begin(), m_contexts.end(), context), m_contexts.end());
}

} // namespace zorv
