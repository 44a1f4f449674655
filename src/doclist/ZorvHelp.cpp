/*
 * Shows the help pictures listed in an XML table, as a wrapping carousel with page dots or as a
 * single fixed picture. init has to run first: it reads the table, chooses the start page and sets
 * up one of the two modes. A later page change sets m_current and goes through showPage, which
 * loads the picture and hands it to draw. A resize goes through layout, which repaints the ground
 * and places the button, the dots and the picture. Closing is raised as an event and the view does
 * not clear itself; clear sets m_cleared, which stops a load that is still waiting.
 */
#include "doclist/ZorvHelp.h"

#include "doclist/DocListLog.h"
#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/QZEventConstants.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Tween.h"
#include "platform/Xml.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/ScreenIndicator.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QPixmap>

namespace zorv {

namespace {
// Decides two things: whether showPage draws at once or through the frame clock, and whether the
// carousel's ground is translucent.
bool onIOS() {
    const QString os = DeviceProfile::instance().osText();
    return os.contains(QStringLiteral("iPhone"), Qt::CaseInsensitive) ||
           os.contains(QStringLiteral("iOS"), Qt::CaseInsensitive);
}

// Decodes a picture of the app package; refuses names that leave it.
QImage decodePackageFile(const QString& path) {
    const auto file = Paths::resolveUnder(Paths::instance().appFolder(), path);
    // A refused name and a file that cannot be decoded both end as a null image, which draw
    // ignores.
    if (!file)
        return {};
    return QImage(*file);
}
} // namespace

ZorvHelp::ZorvHelp(QGraphicsItem* parent) : ZorvHelpScreen(parent) {
    m_close = new UIView(this);
    const double size = AppScaleValue::INT_PAD_40;
    m_close->setSize(size, size);
    auto& g = m_close->graphics();
    g.beginFill(0x000000, 0.6);
    g.drawCircle(size / 2, size / 2, size / 2);
    g.endFill();
    // Without the icon the button is still the plain dark disc and can be clicked.
    if (auto icon = IconParser::instance().getIcon(QStringLiteral("ico_popupclose"))) {
        IconItem* item = icon.release(); // owned by the button
        item->setParentItem(m_close);
        item->setPos((size - item->width()) / 2, (size - item->height()) / 2);
        // The icon takes no presses itself, so a click on it reaches the button beneath.
        item->setAcceptedMouseButtons(Qt::NoButton);
    }
    m_close->setZValue(2);
    m_close->setToolTip(
        DataHelper::getToolTipText(QStringLiteral("closehelp"), QStringLiteral("doclist")));
    EventDispatcher::instance().addEventListener(
        m_close, PlatformEvents::CLICK, this, QStringLiteral("close"), [this](Event&) {
            EventDispatcher::instance().dispatchEvent(
                this, Event(QZEventConstants::EVENT_CLOSE, true, false));
        });
}

ZorvHelp::~ZorvHelp() = default;

// The last two pages can be reached only as a start page given to init. A table of 7 pages gives a
// carousel of 5; one of 2 or fewer gives 0, and paging then does nothing.
int ZorvHelp::carouselCount() const {
    return std::max<int>(0, m_paths.size() - 2);
}

void ZorvHelp::readTable() {
    const QString name = ZorvModel::instance().isPhone ? QStringLiteral("assets/xml/phonehelp.xml")
                                                       : QStringLiteral("assets/xml/help.xml");
    const auto parsed = Xml::parseFile(Paths::instance().appFile(name), true);
    // Emptied before the check, so a failed read leaves no pages of an earlier table; pagePath
    // then returns an empty path and showPage draws nothing.
    m_paths.clear();
    if (!parsed.ok()) {
        qCWarning(lcDocList, "help table unreadable: %s", qPrintable(parsed.error()));
        return;
    }
    m_table = parsed.value();
    for (const QDomElement& screen :
         Xml::children(parsed.value().documentElement(), QStringLiteral("screen")))
        m_paths.append(screen.attribute(QStringLiteral("path")));
}

// Checked against the whole table, not carouselCount, so a single page may be one of the last two.
QString ZorvHelp::pagePath(int page) const {
    return page >= 0 && page < m_paths.size() ? m_paths[page] : QString();
}

void ZorvHelp::init(int index, bool navblock, const QString& align) {
    m_navblock = navblock;
    m_align = align == QStringLiteral("bottom") ? align : QStringLiteral("top");
    readTable();
    // Both 0 and 1 mean the first page; 3 becomes place 2.
    m_start = index > 0 ? index - 1 : 0;
    m_current = m_start;
    layout();
    showPage();
    auto& d = EventDispatcher::instance();
    if (m_navblock) {
        m_close->setVisible(false);
        // Has to come before the tap listener is added, which would otherwise be removed with the
        // rest.
        d.removeAllListenersOf(this);
        d.addEventListener(this, PlatformEvents::CLICK, this, QStringLiteral("tapClose"),
                           [this](Event&) {
                               EventDispatcher::instance().dispatchEvent(
                                   this, Event(QZEventConstants::EVENT_CLOSE, true, false));
                           });
        // A single page gets no dots and no swipe, so m_dots stays null; layout and draw test for
        // that.
        return;
    }
    d.addEventListener(this, PlatformEvents::GESTURE_SWIPE, this, &ZorvHelp::onSwipe);
    m_dots = new ScreenIndicator(this);
    m_dots->setZValue(2);
    m_dots->setSelectedColor(0xFFFFFF); // the page's dot stands out on the dark ground
    m_dots->setCount(carouselCount());
    m_dots->setTappable(true);
    d.addEventListener(
        m_dots, ScreenIndicator::EVENT_DOT_TAP, this, QStringLiteral("dot"),
        [this](Event& e) { showCarouselPage(e.data.value(QStringLiteral("index")).toInt()); });
    // A start page beyond the carousel marks the last dot: with 5 dots, page 6 selects 4.
    m_dots->setSelected(std::min(m_current, carouselCount() - 1));
    // The first layout ran before the dots existed; this one places them.
    layout();
}

// A swipe to the left has a negative offset and turns forward; an offset of 0 turns no page.
void ZorvHelp::onSwipe(Event& e) {
    const int dx = e.data.value(QStringLiteral("offsetX")).toInt();
    if (dx < 0)
        nextPage();
    else if (dx > 0)
        previousPage();
}

void ZorvHelp::nextPage() {
    const int n = carouselCount();
    if (m_navblock || n == 0)
        return;
    // Wraps at the end: with 5 pages, 4 is followed by (4 + 1) % 5 = 0.
    m_current = (m_current + 1) % n;
    showPage();
}

void ZorvHelp::previousPage() {
    const int n = carouselCount();
    if (m_navblock || n == 0)
        return;
    // Adding n keeps the remainder from going negative: from page 0 of 5 it gives (0 - 1 + 5) % 5
    // = 4.
    m_current = (m_current - 1 + n) % n;
    showPage();
}

// Tapping the dot of the current page is ignored, so the picture is not loaded and faded again.
void ZorvHelp::showCarouselPage(int page) {
    if (m_navblock || page < 0 || page >= carouselCount() || page == m_current)
        return;
    m_current = page;
    showPage();
}

void ZorvHelp::showPage() {
    const QString path = pagePath(m_current);
    if (path.isEmpty())
        return;
    if (onIOS()) {
        const auto file = Paths::resolveUnder(Paths::instance().appFolder(), path);
        if (file && QFile::exists(*file))
            draw(decodePackageFile(path), path);
        return;
    }
    // Only the page asked for last is drawn; earlier loads are dropped.
    const int request = ++m_request;
    // The pending load is cancelled, and the number taken above is a second guard: if load 3 still
    // ran after load 4 was asked for, it would see the mismatch and return.
    FrameClock::instance().cancel(m_loadId);
    m_loadId = FrameClock::instance().schedule(0, this, [this, request, path] {
        if (request != m_request || m_cleared)
            return;
        draw(decodePackageFile(path), path);
    });
}

void ZorvHelp::draw(const QImage& image, const QString& path) {
    // On a null image the previous picture and m_shownPath stay as they were.
    if (image.isNull() || m_cleared)
        return;
    if (!m_holder) {
        m_holder = new UIView(this);
        m_holder->setZValue(1);
        m_picture = new QGraphicsPixmapItem(m_holder);
        m_picture->setTransformationMode(Qt::SmoothTransformation);
        m_picture->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    }
    // Before the view has a width the picture is shown at its own size. Otherwise it fills the
    // width and keeps its proportions: 2048 x 1536 in a view 1024 wide gets scale 0.5 and a holder
    // of 1024 x 768.
    const double w = width() > 0 ? width() : image.width();
    m_picture->setPixmap(QPixmap::fromImage(image));
    m_picture->setScale(w / image.width());
    m_holder->setSize(w, image.height() * w / image.width());
    m_shownPath = path;
    placePicture();
    // Ends the fade of the page before, so quick paging does not leave two fades working on the
    // same opacity.
    Tween::killTweensOf(m_holder);
    m_holder->setOpacity(1);
    Tween::to(m_holder, 0.1, {{QStringLiteral("alpha"), 0.0}});
    TweenOptions back;
    // The delay equals the length of the fade out, so the fade in starts when that ends.
    back.delay = 0.1;
    Tween::to(m_holder, 0.2, {{QStringLiteral("alpha"), 1.0}}, back);
    if (m_dots)
        m_dots->setSelected(m_current);
}

void ZorvHelp::placePicture() {
    if (!m_holder)
        return;
    const double x = (width() - m_holder->width()) / 2;
    // At the bottom, a picture 576 high in a view 768 high starts at 192.
    const double y = m_align == QStringLiteral("top") ? 0 : height() - m_holder->height();
    m_holder->setPos(x, y);
}

void ZorvHelp::sizeChanged() {
    layout();
}

void ZorvHelp::layout() {
    if (m_cleared)
        return;
    auto& g = graphics();
    g.clear();
    // A single page paints no ground, so the screen beneath stays visible around the picture.
    if (!m_navblock) {
        g.beginFill(0x000000, onIOS() ? 0.7 : 1.0);
        g.drawRect(0, 0, width(), height());
        g.endFill();
    }
    // Clear of the screen's corner, where a round button would be cut.
    m_close->setPos(AppScaleValue::INT_PAD_10, AppScaleValue::INT_PAD_10);
    if (m_dots) {
        const QRectF b = m_dots->drawnBounds();
        // The drawn bounds need not start at 0, so their offset is taken off: in a width of 1000,
        // bounds 200 wide starting at 10 give x = 390, and the dots are seen from 400 to 600.
        m_dots->setPos((width() - b.width()) / 2 - b.x(),
                       height() - AppScaleValue::INT_PAD_20 - b.height() - b.y());
    }
    placePicture();
}

void ZorvHelp::clear() {
    if (m_cleared)
        return;
    // Set first, so a repeated clear, a late load or a layout during the teardown returns at once.
    m_cleared = true;
    FrameClock::instance().cancel(m_loadId);
    EventDispatcher::instance().removeAllListenersOf(this);
    if (m_holder)
        Tween::killTweensOf(m_holder);
    if (m_picture)
        m_picture->setPixmap(QPixmap());
    // A plain pointer does not reset itself when its item goes, so it is dropped before the
    // children are removed.
    m_picture = nullptr;
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
}

} // namespace zorv
