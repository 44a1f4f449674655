#pragma once

#include "render/module/ModuleDocument.h"

#include <QGraphicsObject>
#include <QTextDocument>

namespace zorv {

// A text field of a module: a box of text with its own starting format. The
// text is laid out with word wrap inside the box's width; runs of it can be
// given other formats (highlights). It reports the size set on it.
class ModuleTextField : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit ModuleTextField(QGraphicsItem* parent = nullptr);
    explicit ModuleTextField(const ModuleTextDef& def, QGraphicsItem* parent = nullptr);

    // Inner margin between the box and the text, as classic text fields had.
    static constexpr double GUTTER = 2;

    double width() const { return m_width; }
    double height() const { return m_height; }
    void setWidth(double w);
    void setHeight(double h);

    QString text() const;
    // Replaces the text; it takes the default format.
    void setText(const QString& text);
    int length() const;

    ModuleTextFormat defaultTextFormat() const { return m_format; }
    void setDefaultTextFormat(const ModuleTextFormat& format);
    // Formats the characters from begin to end (exclusive); -1 ends at the end.
    void setTextFormat(const ModuleTextFormat& format, int begin = 0, int end = -1);
    ModuleTextFormat textFormatAt(int index) const;

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);

    // Size of the laid-out text, without the gutter.
    double textWidth() const;
    double textHeight() const;

    QTextDocument* document() const { return m_doc; }
    QPointF documentOffset() const { return {GUTTER, GUTTER}; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

private:
    void relayout();
    void applyBlockFormat();

    QTextDocument* m_doc;
    ModuleTextFormat m_format;
    double m_width = 100;
    double m_height = 30;
    bool m_wordWrap = true;
};

} // namespace zorv
