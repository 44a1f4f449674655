#pragma once

#include "ui/UILabel.h"
#include "ui/UIView.h"
#include "ui/panels/PanelDragStrip.h"

#include <QPointF>
#include <QPointer>
#include <QString>

namespace zorv {

class Event;

// The toolkit's floating dark panel: a rounded box with a white rim, a grey
// gradient, a title header closed by an engraved rule and a soft shadow. The
// user drags it by its header. Its children are built when it first joins
// the stage (or when initialize() is called); subclasses add theirs in
// createChildren() after the panel's and lay them out in layoutChildren()
// after the panel's own pass. Lengths are in layout units of the scale
// factor read at construction.
class CustomPanel : public UIView {
    Q_OBJECT
public:
    explicit CustomPanel(QGraphicsItem* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    double unit() const { return m_unit; }
    double paddingLeft() const { return m_paddingLeft; }
    double paddingRight() const { return m_paddingRight; }
    double paddingTop() const { return m_paddingTop; }
    double paddingBottom() const { return m_paddingBottom; }
    double gap() const { return m_gap; }
    int headerHeight() const { return m_headerHeight; }

    // Builds the children once; later calls do nothing.
    void initialize();
    bool childrenCreated() const { return m_created; }

    UILabel* titleDisplay() const { return m_titleLabel; }
    UIView* dragStrip() const;
    bool isDragging() const { return m_dragging; }

    // The header drag on and off.
    void addEvents();
    void removeEvents();

protected:
    virtual void createChildren();
    virtual void layoutChildren();
    // Lays the panel out again now (children must exist).
    void invalidateLayout();

    void addedToStage() override { initialize(); }
    void sizeChanged() override;

private:
    void drawBackground();
    void onStripPress(Event& e);
    void onStripRelease(Event& e);
    void onStageMove(Event& e);
    QPointF stagePoint(const Event& e) const;

    double m_unit;
    double m_paddingLeft;
    double m_paddingRight;
    double m_paddingTop;
    double m_paddingBottom;
    double m_gap;
    int m_headerHeight;
    QString m_title;
    bool m_created = false;
    bool m_dragging = false;
    QPointF m_grab;
    QPointer<UILabel> m_titleLabel;
    QPointer<PanelDragStrip> m_strip;
    QPointer<QObject> m_stage;
};

} // namespace zorv
