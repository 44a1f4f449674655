/*
 * Runs module parsing from the event loop and reports the outcome as an event. Both load calls
 * first drop the old content, then queue a parse that carries the current generation number; the
 * parse and its result count only while that number still matches. Success and failure both end in
 * finish(), which updates the loader's state before it tells listeners.
 */
#include "render/module/ModuleLoader.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "render/module/ModuleClip.h"

#include <QMetaObject>

namespace zorv {

const EventName ModuleLoader::EVENT_COMPLETE = name(u"complete");
const EventName ModuleLoader::EVENT_IO_ERROR = name(u"ioError");
const QString ModuleLoader::MODULE_EXTENSION = QStringLiteral(".zam");

ModuleLoader::ModuleLoader(QGraphicsItem* parent) : QGraphicsObject(parent) {}

ModuleLoader::~ModuleLoader() {
    ++m_generation;
}

void ModuleLoader::load(const QString& path, const ModuleLimits& limits) {
    unload();
    m_loading = true;
    // Taken after unload() has raised the counter. If one load holds generation 1 and a second
    // follows at once, the counter is 2, so the first queued call finds a mismatch and never reads
    // its file.
    const int generation = m_generation;
    // The file is read in a later turn of the event loop, so the caller has
    // returned and added its listeners before any answer comes.
    QMetaObject::invokeMethod(
        this,
        [this, path, limits, generation] {
            if (generation == m_generation)
                finish(ModuleDocument::parseFile(path, limits), generation);
        },
        Qt::QueuedConnection);
}

void ModuleLoader::loadData(const QByteArray& data, const QString& resourceFolder,
                            const ModuleLimits& limits) {
    unload();
    m_loading = true;
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, data, resourceFolder, limits, generation] {
            if (generation == m_generation)
                finish(ModuleDocument::parse(data, resourceFolder, limits), generation);
        },
        Qt::QueuedConnection);
}

// Raising the generation is what cancels a queued load; the queued call itself still runs but does
// nothing.
void ModuleLoader::unload() {
    ++m_generation;
    m_loading = false;
    m_error.clear();
    // The clip is held by a QPointer, which is already null if the clip was destroyed elsewhere,
    // so it is not deleted twice.
    if (m_content)
        delete m_content.data();
    m_content = nullptr;
}

void ModuleLoader::finish(ModuleDocument::Parsed result, int generation) {
    if (generation != m_generation)
        return;
    m_loading = false;
    if (!result.ok()) {
        m_error = result.error();
        Event e(EVENT_IO_ERROR, false, false, {{QStringLiteral("message"), m_error}});
        EventDispatcher::instance().dispatchEvent(this, e);
        return;
    }
    // The content is set before the event goes out, so a listener can use content() straight away.
    m_content = ModuleClip::createRoot(result.value(), this);
    Event e(EVENT_COMPLETE);
    EventDispatcher::instance().dispatchEvent(this, e);
}

} // namespace zorv
