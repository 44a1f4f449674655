#pragma once

#include "ui/UIView.h"

#include <QString>

namespace zorv {

// One handle of the crop overlay, drawn after its symbol: the four corner
// brackets ("imagecrop_lefttop", "imagecrop_righttop", "imagecrop_leftbottom",
// "imagecrop_rightbottom") and the edge bars ("imagecrop_horizontal",
// "imagecrop_vertical"). It takes no touches itself: the overlay finds the
// handle under a press by its place.
class CropHandle : public UIView {
    Q_OBJECT
public:
    inline static const QString SYMBOL_LEFT_TOP = QStringLiteral("imagecrop_lefttop");
    inline static const QString SYMBOL_RIGHT_TOP = QStringLiteral("imagecrop_righttop");
    inline static const QString SYMBOL_LEFT_BOTTOM = QStringLiteral("imagecrop_leftbottom");
    inline static const QString SYMBOL_RIGHT_BOTTOM = QStringLiteral("imagecrop_rightbottom");
    inline static const QString SYMBOL_HORIZONTAL = QStringLiteral("imagecrop_horizontal");
    inline static const QString SYMBOL_VERTICAL = QStringLiteral("imagecrop_vertical");

    // The symbol's drawn size before scaling.
    static QSizeF naturalSize(const QString& symbol);

    // The handle's name ("TopLeft", ...), its symbol, and the scale of both sides.
    CropHandle(const QString& name, const QString& symbol, double scaleFactor,
               QGraphicsItem* parent = nullptr);

    QString name() const { return m_name; }
    QString symbol() const { return m_symbol; }

private:
    void draw(double scaleFactor);

    QString m_name;
    QString m_symbol;
};

} // namespace zorv
