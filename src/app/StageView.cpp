/*
 * Keeps the scene the same size as the viewport and unscaled: each resize sets the scene
 * rectangle, clears any transform and sends the new size to listeners. The methods that turn, open
 * or present the window only change its size or state, and the resulting resize event does the
 * rest. Closing asks the guard first, if one is set.
 */
#include "app/StageView.h"

#include "app/CustomSplashScreen.h"
#include "app/Zorv.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>

namespace zorv {

StageView::StageView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setBackgroundBrush(QColor(0xC1, 0xC1, 0xC1));
}

void StageView::turn(Qt::Orientation orientation) {
    const QSize s = size();
    // A square counts as landscape here, but the last test leaves it alone. A window of 800 by 600
    // asked for Qt::Vertical becomes 600 by 800.
    const bool landscape = s.width() >= s.height();
    if ((orientation == Qt::Horizontal) != landscape && s.width() != s.height())
        resize(s.height(), s.width());
}

void StageView::open(QSize size, bool fitScreen) {
    resize(size);
    if (!fitScreen) {
        show();
        return;
    }
    // The window manager alone knows the title bar's height: a maximized
    // window is the one it keeps inside the available area.
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

void StageView::setPresenting(bool on) {
    if (on == m_presenting)
        return;
    m_presenting = on;
    if (on) {
        // The full-screen bit is masked out so that leaving the show cannot lead back to full
        // screen.
        m_stateBeforeShow = windowState() & ~Qt::WindowFullScreen;
        showFullScreen();
    } else if (m_stateBeforeShow & Qt::WindowMaximized) {
        showMaximized();
    } else {
        showNormal();
    }
}

void StageView::followShows(Zorv& shell) {
    connect(&shell, &Zorv::presentingChanged, this, &StageView::setPresenting);
}

void StageView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    const QSize s = viewport()->size();
    if (scene())
        scene()->setSceneRect(0, 0, s.width(), s.height());
    resetTransform();
    Event e(CustomSplashScreen::STAGE_RESIZE, false, false,
            {{QStringLiteral("width"), s.width()}, {QStringLiteral("height"), s.height()}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void StageView::closeEvent(QCloseEvent* event) {
    // Without a guard the window closes at once.
    if (m_closeGuard && !m_closeGuard()) {
        event->ignore();
        return;
    }
    QGraphicsView::closeEvent(event);
}

} // namespace zorv
