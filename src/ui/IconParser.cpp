/*
 * Finds icons by name among the SVG files of the icon folder and makes new instances of them.
 * Requests for an icon pass through frames, which checks the name, loads the files on first use
 * and keeps the parsed renderers in m_loaded. getIcon then hands out either a vector instance or a
 * bitmap taken from a temporary one.
 */
#include "ui/IconParser.h"

#include "model/AppScaleValue.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/Paths.h"
#include "ui/UiLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace zorv {

IconParser& IconParser::instance() {
    static IconParser parser;
    return parser;
}

QString IconParser::folder() const {
    return Paths::instance().appFile(QStringLiteral("assets/icons"));
}

QStringList IconParser::names() const {
    QStringList result;
    const auto files =
        QDir(folder()).entryList({QStringLiteral("ico_*.svg")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const QString base = f.chopped(4);
        // The ".svg" is cut off by now; a further frame such as ico_a.frame2.svg leaves
        // ico_a.frame2, whose dot keeps it out of the list.
        if (!base.contains(QLatin1Char('.')))
            result << base;
    }
    return result;
}

const VectorIcon::Frames* IconParser::frames(const QString& name) {
    static const QRegularExpression valid(QStringLiteral("^ico_[A-Za-z0-9_]+$"));
    // The name becomes part of a file path, so names with a dot or a slash are turned away before
    // the disk is read.
    if (!valid.match(name).hasMatch())
        return nullptr;
    auto it = m_loaded.constFind(name);
    if (it != m_loaded.constEnd())
        return &it.value();
    // The parsed drawing is kept; every instance is new.
    VectorIcon::Frames frames;
    const QString base = folder() + QLatin1Char('/') + name;
    // Stops at the first missing or invalid frame: with frames 1, 2 and 4 on disk the icon has
    // two.
    for (int n = 1;; ++n) {
        const QString file =
            n == 1 ? base + QStringLiteral(".svg") : base + QStringLiteral(".frame%1.svg").arg(n);
        if (!QFileInfo::exists(file))
            break;
        auto renderer = std::make_shared<QSvgRenderer>(file);
        if (!renderer->isValid())
            break;
        frames << renderer;
    }
    // A failed name is not stored, so the next request looks on the disk again.
    if (frames.isEmpty())
        return nullptr;
    return &m_loaded.insert(name, frames).value();
}

bool IconParser::hasIcon(const QString& name) {
    return frames(name) != nullptr;
}

std::unique_ptr<VectorIcon> IconParser::createSymbol(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    const VectorIcon::Frames* f = frames(name);
    if (!f) {
        qCWarning(lcUi, "the icon library has no drawing named \"%s\"", qPrintable(name));
        return nullptr;
    }
    return std::make_unique<VectorIcon>(name, *f);
}

std::unique_ptr<IconItem> IconParser::getIcon(const QString& name, bool forceVector) {
    if (DeviceProfile::instance().gpuComposited() && !forceVector &&
        !ZorvModel::instance().isPhone) {
        QImage bitmap = getIconBitmapData(name);
        if (bitmap.isNull())
            return nullptr;
        return std::make_unique<BitmapIcon>(std::move(bitmap));
    }
    return createSymbol(name);
}

QImage IconParser::getIconBitmapData(const QString& name) {
    const auto symbol = createSymbol(name);
    if (!symbol)
        return QImage();
    return symbol->snapshot(AppScaleValue::INT_PAD_1);
}

} // namespace zorv
