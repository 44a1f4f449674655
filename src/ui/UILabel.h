#pragma once

#include "ui/UIView.h"

#include <QFont>
#include <QVariantMap>

namespace zorv {

// The platform's text label: a text drawn in its width and height, styled by
// a style name (a declaration of the style sheet) and single style
// properties set on top: fontFamily (default: the font state's family at
// the moment the label was made or last given its text, so a label on screen
// keeps its font while another screen switches the state),
// fontSize (12), fontWeight ("bold" or "normal"), fontStyle ("italic"),
// textDecoration ("underline"), color (0), textAlign ("left", "center",
// "right", "justify"), verticalAlign ("top", "middle", "bottom") and
// maxDisplayedLines (0: as many as fit, wrapping at words; 1: one line,
// shortened with an ellipsis).
class UILabel : public UIView {
    Q_OBJECT
public:
    explicit UILabel(QGraphicsItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& name);
    void setStyle(const QString& key, const QVariant& value);
    void clearStyle(const QString& key);
    // The property set on the label, else the declaration's; invalid when neither.
    QVariant getStyle(const QString& key) const;

    QFont font() const;
    uint color() const;
    Qt::Alignment alignment() const;
    // The size the text takes on one line (no wrapping).
    double measuredWidth() const;
    double measuredHeight() const;

    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString m_text;
    QString m_styleName;
    QVariantMap m_styles;
    QString m_stateFamily;
};

} // namespace zorv
