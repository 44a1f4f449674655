#pragma once

#include <QGraphicsTextItem>

namespace zorv {

// The text field of a slide view: a fixed width and height, word wrap, and
// the settings the theme engine gives its title (multi-line, alignment, name).
class SlideTextField : public QGraphicsTextItem {
    Q_OBJECT
public:
    SlideTextField(double width, double height, QGraphicsItem* parent = nullptr);

    double width() const { return m_width; }
    double height() const { return m_height; }
    void setWidth(double w);
    void setHeight(double h);

    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool on) { m_embedFonts = on; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool on) { m_multiline = on; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double m_width;
    double m_height;
    bool m_embedFonts = true;
    bool m_wordWrap = true;
    bool m_multiline = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace zorv
