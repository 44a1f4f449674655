#pragma once

#include "ui/BitmapIcon.h"
#include "ui/VectorIcon.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

namespace zorv {

// The icon source: every icon is a drawing of the app's icon library
// (assets/icons/<name>.svg, further frames in <name>.frame2.svg, ...),
// registered under a name beginning with "ico_". Each call makes a new
// instance; the caller owns it and adds it to one view.
class IconParser {
public:
    static IconParser& instance();
    IconParser(const IconParser&) = delete;
    IconParser& operator=(const IconParser&) = delete;

    // A new icon: a bitmap snapshot at AppScaleValue::INT_PAD_1 on tablets
    // whose display is composited by the GPU (unless forceVector), else a
    // vector instance at scale 1. None for the empty name or a name the
    // library does not hold (reported as a warning).
    std::unique_ptr<IconItem> getIcon(const QString& name, bool forceVector = false);
    // A bitmap of the drawing at AppScaleValue::INT_PAD_1; null for the empty
    // or an unknown name.
    QImage getIconBitmapData(const QString& name);
    // A vector instance of any drawing of the library, for views that show a
    // library symbol directly.
    std::unique_ptr<VectorIcon> createSymbol(const QString& name);

    bool hasIcon(const QString& name);
    // Every name the library holds.
    QStringList names() const;
    QString folder() const;

private:
    IconParser() = default;
    const VectorIcon::Frames* frames(const QString& name);
    QHash<QString, VectorIcon::Frames> m_loaded;
};

} // namespace zorv
