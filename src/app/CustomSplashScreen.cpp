/*
 * Shows a plain splash while the app loads and works out from screen size, density and system text
 * how the interface is to be scaled. Each stage resize classifies the device again and stores the
 * result in ZorvModel and ManageModel, where Base later reads the factors. initializationComplete
 * ends this: it freezes the factors, drops the listener and calls the completion callback.
 */
#include "app/CustomSplashScreen.h"

#include "model/AppScaleValue.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/EventDispatcher.h"
#include "platform/input/StageOrientation.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorv {

namespace {
// The listener is a lambda, so this key is what identifies it when it is removed.
const QString kListenerKey = QStringLiteral("splashResize");
}

CustomSplashScreen::CustomSplashScreen(QGraphicsItem* parent) : QGraphicsObject(parent) {}

CustomSplashScreen::~CustomSplashScreen() {
    // After initializationComplete m_stage is null and the listener is already gone.
    if (m_stage)
        EventDispatcher::instance().removeEventListener(m_stage, STAGE_RESIZE, this, kListenerKey);
}

DeviceClassification CustomSplashScreen::classify(QSize resolution, double dpi, const QString& os) {
    DeviceClassification c;
    const double w = resolution.width(), h = resolution.height();
    const double m = std::floor(std::max(w, h));
    double wi = 0, hi = 0;
    // An unknown density leaves the diagonal at 0, so the size tests below fail.
    if (dpi > 0) {
        wi = std::floor(w / dpi);
        hi = std::floor(h / dpi);
    }
    // Diagonal in inches, from sides rounded down: 1280 x 800 at 160 dpi gives 8 and 5, so about
    // 9.4, a tablet on Linux or Android.
    const double d = std::sqrt(wi * wi + hi * hi);
    const auto has = [&os](const char* word) { return os.contains(QLatin1String(word)); };

    const bool tablet = (has("iPad") && m > 999) || (d > 6 && has("Linux")) ||
                        (d > 6 && has("Android")) || has("Mac");
    if (tablet) {
        c.isPhone = false;
        // Only screens more than 300 pixels beyond 1024 are enlarged: 1280 stays at 1, 2560 gives
        // 2.5. A Mac stays at 1.
        c.layoutFactor = (m - 1024 > 300 && !has("Mac")) ? m / 1024 : 1;
        c.fontFactor = c.layoutFactor;
        c.orientation = Qt::Horizontal;
    } else if (has("iPhone")) {
        c.isPhone = true;
        c.orientation = Qt::Vertical;
        c.layoutFactor = m > 480 ? 2 : 1;
        c.fontFactor = m > 480 ? 1.5 : 0.75;
    } else {
        c.isPhone = true;
        c.orientation = Qt::Vertical;
        // The density bands override the size formula: a long side of 1280 gives 1.75 at 320 dpi,
        // but 1.2 at 240 and 0.75 at 160.
        c.layoutFactor = 0.5 + m / 1024;
        if (dpi <= 170)
            c.layoutFactor = 0.75;
        else if (dpi <= 255)
            c.layoutFactor = 1.2;
        c.fontFactor = c.layoutFactor;
    }
    return c;
}

void CustomSplashScreen::initialize(QObject* stage) {
    if (!stage)
        return;
    m_stage = stage;
    EventDispatcher::instance().addEventListener(stage, STAGE_RESIZE, this, kListenerKey,
                                                 [this](Event& e) { onStageResize(e); });
}

void CustomSplashScreen::onStageResize(Event& e) {
    stageResized(e.data.value(QStringLiteral("width")).toDouble(),
                 e.data.value(QStringLiteral("height")).toDouble());
}

void CustomSplashScreen::stageResized(double width, double height) {
    // Once loading is complete the factors must not change, since the app has been scaled by them.
    if (m_complete)
        return;
    // Must precede the new size, because boundingRect is computed from it.
    prepareGeometryChange();
    m_width = width;
    m_height = height;

    const DeviceProfile& profile = DeviceProfile::instance();
    // Uses the device's screen, not the stage size passed in, which serves only for painting.
    m_last = classify(profile.screenSize(), profile.dpi(), profile.osText());
    m_classified = true;
    ZorvModel::instance().isPhone = m_last.isPhone;
    ManageModel::instance().appScaleFactor = m_last.layoutFactor;
    ZorvModel::instance().fontScaleFactor = m_last.fontFactor;

    // The metrics still hold their base values while the app loads.
    m_header = std::floor(AppScaleValue::INT_MAIN_MENU_HEIGHT * m_last.layoutFactor);
    m_rule = AppScaleValue::INT_PAD_1;
    update();
    // Turning may resize the stage again, which runs the rule once more.
    StageOrientation::instance().setOrientation(m_last.orientation);
}

void CustomSplashScreen::initializationComplete() {
    if (m_complete)
        return;
    // Set first, so the callback runs at most once and a resize it causes is ignored.
    m_complete = true;
    if (m_stage)
        EventDispatcher::instance().removeEventListener(m_stage, STAGE_RESIZE, this, kListenerKey);
    m_stage = nullptr;
    if (m_done)
        m_done();
}

QRectF CustomSplashScreen::boundingRect() const {
    return QRectF(0, 0, m_width, m_height);
}

void CustomSplashScreen::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_classified)
        return;
    const auto rgb = [](uint c) { return QColor::fromRgb(c); };
    const double half = m_header / 2;
    painter->fillRect(QRectF(0, 0, m_width, m_height), rgb(COLOR_BACKGROUND));
    // Later bands cover earlier ones. With a header of 40 and a rule of 1, the rule colour fills
    // 20 to 40 and the header colour then covers 20 to 39, leaving a one-pixel line at the bottom.
    painter->fillRect(QRectF(0, 0, m_width, half), rgb(COLOR_TOP_BAND));
    painter->fillRect(QRectF(0, half, m_width, half), rgb(COLOR_RULE));
    painter->fillRect(QRectF(0, half, m_width, half - m_rule), rgb(COLOR_HEADER));
}

} // namespace zorv
