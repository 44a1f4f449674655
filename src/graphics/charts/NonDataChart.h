#pragma once

#include "render/motion/MotionPlayer.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>

namespace zorv {

class FxgRenderer;

// One diagram of the diagram library: its vector pieces tinted towards the
// theme's normal colour and the user's texts at the library's positions. In
// view mode it plays, one presenting step at a time, the show and hide
// motions of its animated pieces (from the last back to the first); in edit
// mode its texts take typing. Every build brings the element's texts in line
// with the library.
class NonDataChart : public UIView {
    Q_OBJECT
public:
    explicit NonDataChart(QGraphicsItem* parent = nullptr);
    ~NonDataChart() override;

    using QGraphicsItem::data;
    using QGraphicsItem::setData;

    void setRenderer(const FxgRenderer* renderer) { m_renderer = renderer; }
    const FxgRenderer* renderer() const { return m_renderer; }
    void setEditable(bool on) { m_editable = on; }
    bool editable() const { return m_editable; }
    void fontStyle(quint32 normal, quint32 highlight, const QString& family);
    // The diagram element (the chart child of a diagram's charts): builds the drawing.
    void data(const QDomElement& chart);
    QDomElement data() const { return m_element; }

    // One presenting step: false when a motion has started ("animationComplete"
    // follows at its end), true when nothing is left to show.
    bool animate();
    void resetAnimation();
    void restoreOnZoomOut();
    void clear();

    // The bounds of everything drawn (background, pieces, texts).
    QRectF drawnRect() const;
    int stepIndex() const { return m_step; }
    bool showsNext() const { return m_showNext; }
    bool isPlaying() const;
    QList<QGraphicsObject*> pieces() const;
    QList<QGraphicsObject*> animatedPieces() const;
    QList<SpriteTextFeild*> textFields() const;
    quint32 normalColor() const { return m_normal; }
    quint32 highlightColor() const { return m_highlight; }

private:
    void build();
    void play(int which, bool awaitEnd);
    void onPieceMotionEnd();

    const FxgRenderer* m_renderer = nullptr;
    bool m_editable = false;
    quint32 m_normal = 0;
    quint32 m_highlight = 0;
    QDomElement m_library;
    QDomElement m_element;
    QDomElement m_entry;
    QList<QDomElement> m_pieceMotions;
    QList<QDomElement> m_textMotions;
    QList<QPointer<QGraphicsObject>> m_pieces;
    QList<QPointer<QGraphicsObject>> m_animated;
    QList<QPointer<SpriteTextFeild>> m_fields;
    QPointer<MotionPlayer> m_piecePlayer;
    QPointer<MotionPlayer> m_textPlayer;
    bool m_built = false;
    bool m_awaiting = false;
    int m_step = -1;
    bool m_showNext = true;
};

} // namespace zorv
