#pragma once

#include "platform/EventName.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

namespace zorv {

class Event;

// The phone or tablet decision and the two scale factors of the run.
struct DeviceClassification {
    bool isPhone = false;
    double layoutFactor = 1;
    double fontFactor = 1;
    Qt::Orientation orientation = Qt::Horizontal; // landscape for tablets
};

// The preloader display shown while the app loads: it paints an empty frame
// of the app (grey background, header bar) and, on every stage resize until
// loading is complete, classifies the device from the device profile, turns
// the stage to portrait (phones) or landscape (tablets) and writes
// ZorvModel::isPhone, ManageModel::appScaleFactor and
// ZorvModel::fontScaleFactor. It has no background of its own.
class CustomSplashScreen : public QGraphicsObject, private EventNameTable {
    Q_OBJECT
public:
    // The stage's resize notice, dispatched on the stage object (data width, height).
    inline static const EventName STAGE_RESIZE = name(u"resize");

    explicit CustomSplashScreen(QGraphicsItem* parent = nullptr);
    ~CustomSplashScreen() override;

    // The classification rule on the screen resolution in pixels, the
    // density in dots per inch and the system description text.
    static DeviceClassification classify(QSize resolution, double dpi, const QString& osText);

    // Initialisation: subscribes to the stage's resize notice. Without a
    // stage (no application information) it does nothing, and the model
    // keeps its defaults.
    void initialize(QObject* stage);
    // One stage resize: classification from the device profile, then the frame.
    void stageResized(double width, double height);
    // Initialisation complete: stops listening and hands over (the
    // completion handler removes the display and shows the application).
    void initializationComplete();
    void setCompletionHandler(std::function<void()> handler) { m_done = std::move(handler); }

    // The preloader contract's background: none, whatever is given.
    uint backgroundColor() const { return 0; }
    double backgroundAlpha() const { return 0; }
    void setBackgroundColor(uint) {}
    void setBackgroundAlpha(double) {}
    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }

    // What was classified last; none before the first resize.
    bool hasClassified() const { return m_classified; }
    DeviceClassification lastClassification() const { return m_last; }
    // The painted header height: 88 x the layout factor, fraction dropped.
    double headerHeight() const { return m_header; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    static constexpr uint COLOR_BACKGROUND = 0xE5E5E5;
    static constexpr uint COLOR_TOP_BAND = 0x202020;
    static constexpr uint COLOR_RULE = 0xB2B2B2;
    static constexpr uint COLOR_HEADER = 0xF8F9F9;

private:
    void onStageResize(Event& e);

    QPointer<QObject> m_stage;
    std::function<void()> m_done;
    double m_width = 0;
    double m_height = 0;
    double m_header = 0;
    double m_rule = 1;
    bool m_classified = false;
    bool m_complete = false;
    DeviceClassification m_last;
};

} // namespace zorv
