/*
 * Works through a list of font families on the event loop and registers their faces with Qt's font
 * database. loadFonts() queues loadNext(), which has loadOne() do the checks and the registration;
 * handled() then queues the next turn or publishes the results and dispatches the completion
 * event. The generation number ties a queued call to its request, so calls left over from a
 * replaced request do nothing.
 */
#include "themes/FontLoader.h"

#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "themes/FontFamilyTable.h"

#include <QFile>
#include <QFontDatabase>
#include <QMetaObject>
#include <QRegularExpression>

namespace zorv {

const QString FontLoader::MODULE_EXTENSION = QStringLiteral(".zfont");

namespace {
constexpr qint64 kMaxModuleBytes = 64 * 1024;
constexpr qint64 kMaxFaceBytes = 4 * 1024 * 1024;
} // namespace

FontLoader& FontLoader::instance() {
    static FontLoader* loader = new FontLoader(Lock{}); // lives for the run
    return *loader;
}

FontLoader::FontLoader(Lock) {}

QString FontLoader::modulePath(const QString& stem) {
    return Paths::instance().appFolder() + QStringLiteral("/assets/fonts/") + stem +
           MODULE_EXTENSION;
}

// An empty request completes too, on a later turn of the event loop, so a listener may still be
// added right after this call. A replaced request gets no event of its own.
void FontLoader::loadFonts(const QVariantList& request) {
    ++m_generation; // a request still loading is dropped
    m_request = request;
    m_handled = 0;
    m_wanted = int(request.size());
    m_results.clear();
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        this, [this, generation] { loadNext(generation); }, Qt::QueuedConnection);
}

void FontLoader::loadNext(int generation) {
    if (generation != m_generation)
        return;
    if (m_handled >= m_wanted) {
        handled(generation);
        return;
    }
    const QString family =
        m_request.value(m_handled).toMap().value(QStringLiteral("fFileName")).toString();
    // Keyed by family, so a name listed twice leaves one result, the later one.
    m_results.insert(family, loadOne(family));
    ++m_handled;
    handled(generation);
}

void FontLoader::handled(int generation) {
    if (m_handled < m_wanted) {
        // One module per turn of the event loop, strictly in list order.
        QMetaObject::invokeMethod(
            this, [this, generation] { loadNext(generation); }, Qt::QueuedConnection);
        return;
    }
    // Published and cleared before the dispatch, because a listener may read lastResults() or call
    // loadFonts() at once; clearing afterwards would wipe its new request.
    m_lastResults = m_results;
    m_request.clear();
    UIEvent done(EventConstants::EVENT_FONT_LOAD_COMPLETE);
    EventDispatcher::instance().dispatchEvent(this, done);
}

bool FontLoader::loadOne(const QString& family) {
    const QVariantMap entry = ZorvModel::instance().arrAllFonts.value(family).toMap();
    const QString stem = entry.value(QStringLiteral("data")).toString();
    const auto known = FontFamilyTable::find(family);
    // Outside input never becomes a path unless it is a family of the table.
    if (!known || !FontFamilyTable::isValidStem(stem) || known->stem != stem)
        return false;
    QFile moduleFile(modulePath(stem));
    if (!moduleFile.open(QIODevice::ReadOnly) || moduleFile.size() > kMaxModuleBytes)
        return false;
    const auto parsed = Xml::parse(moduleFile.readAll(), true);
    if (!parsed.ok())
        return false;
    const QDomElement root = parsed.value().documentElement();
    // The module must name the stem and family it was looked up by, so a file copied to another
    // name fails.
    if (root.tagName() != QLatin1String("fontModule") ||
        root.attribute(QStringLiteral("class")) != stem ||
        root.attribute(QStringLiteral("family")) != family)
        return false;
    const QString face = root.attribute(QStringLiteral("face"));
    // "Chewy/Regular.ttf" fits; "../x.ttf" does not, since a folder name may hold no dot.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9_\\-]{1,64}(/[A-Za-z0-9_\\-]{1,64})*\\.(ttf|otf)$"));
    if (!plain.match(face).hasMatch())
        return false;
    const auto facePath =
        Paths::resolveUnder(Paths::instance().appFolder() + QStringLiteral("/assets/fonts"), face);
    if (!facePath)
        return false;
    if (m_registered.contains(family))
        return true; // registering again changes nothing
    QFile faceFile(*facePath);
    if (!faceFile.open(QIODevice::ReadOnly) || faceFile.size() > kMaxFaceBytes)
        return false;
    const int id = QFontDatabase::addApplicationFontFromData(faceFile.readAll());
    if (id < 0)
        return false;
    // A face that reports other family names is removed again, or its fonts would stay available
    // although the load failed.
    if (!QFontDatabase::applicationFontFamilies(id).contains(family)) {
        QFontDatabase::removeApplicationFont(id);
        return false;
    }
    m_registered.insert(family, id);
    return true;
}

} // namespace zorv
