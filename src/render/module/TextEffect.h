#pragma once

#include "platform/EventName.h"
#include "render/module/TextEffectDescription.h"

#include <QDomElement>
#include <QGraphicsObject>
#include <QImage>
#include <QPointer>
#include <optional>
#include <vector>

namespace zorv {

// The text-effects component: animates the appearance of a target text field
// on the FrameClock. Add it to the holder of the field, give it a description
// and set the target: the field is hidden and its letters, words, lines or
// whole text come in as the description says; when the last is in place the
// field is shown again and "textEffectComplete" is dispatched on the effect.
// Removing or deleting the effect shows the field as it is.
// Targets: ModuleTextField, QGraphicsTextItem, or any QGraphicsObject with a
// "document" property holding its QTextDocument* (and "documentOffset").
class TextEffect : public QGraphicsObject, private EventNameTable {
    Q_OBJECT
public:
    static const EventName EVENT_COMPLETE; // "textEffectComplete"

    explicit TextEffect(QGraphicsItem* parent = nullptr);
    ~TextEffect() override;

    // False, and no effect will run, when the description is unusable.
    bool setDescription(const QDomElement& description);
    void setDescription(const TextEffectDescription& description);
    // Starts the effect on the field (at once when a description is set).
    void setTarget(QGraphicsObject* target);
    QGraphicsObject* target() const { return m_target; }

    bool isRunning() const { return m_running; }
    int unitCount() const { return int(m_units.size()); }
    // Seconds since the start.
    double elapsed() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    struct Unit {
        QRectF rect; // in the target's coordinates
    };
    void start();
    void collectUnits();
    void onFrame();
    void finish();
    void restoreTarget();
    void follow();

    std::optional<TextEffectDescription> m_desc;
    QPointer<QGraphicsObject> m_target;
    bool m_targetWasVisible = true;
    bool m_running = false;
    double m_startedAt = 0;
    int m_frameId = 0;
    std::vector<Unit> m_units;
    QRectF m_targetRect;
    QImage m_snapshot;
    double m_snapshotScale = 0;
};

} // namespace zorv
