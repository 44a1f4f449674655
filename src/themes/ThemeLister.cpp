/*
 * Lays theme entries out as a grid of tiles and passes taps on to them. dataProvider fills the
 * grid, reusing old tiles, then lays it out, starts each tile and announces that progress is over.
 * From then on a tile that changes size, or a new grid width, leads to layoutTiles, which places
 * everything and calls onLayout so that the owner can adapt the height. Presses and taps are heard
 * once on the grid and traced back to a tile through its parents.
 */
#include "themes/ThemeLister.h"

#include "model/AppScaleValue.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "themes/ImageThumbnails.h"
#include "themes/ThemeRows.h"
#include "ui/PlatformEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorv {

ThemeLister::ThemeLister(QGraphicsItem* parent) : UIView(parent) {
    // One listener for every tile: a grid of hundreds is made and dropped
    // without a listener per tile to add and remove.
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, PlatformEvents::MOUSE_DOWN, this, QStringLiteral("press"),
                       [this](Event& e) {
                           ImageThumbnails* tile = tileOf(e.target());
                           // A press beside the tiles stores an empty key, and the tap that
                           // follows then goes to whatever tile lies under it.
                           m_pressKey = tile ? entryKey(tile->data()) : QString();
                       });
    d.addEventListener(this, PlatformEvents::CLICK, this, QStringLiteral("tap"), [this](Event& e) {
        ImageThumbnails* tile = tileOf(e.target());
        // The key is taken out and emptied in one step, so a press serves one tap at most, even
        // when that tap lands on no tile.
        const QString pressed = std::exchange(m_pressKey, QString());
        if (!tile)
            return;
        // The list was rebuilt under the finger (the search closing as the
        // press began): the tap stands for the entry that was pressed.
        if (!pressed.isEmpty() && entryKey(tile->data()) != pressed) {
            // If the pressed entry is no longer in the grid, tile stays null and the tap is
            // dropped instead of reaching a neighbour.
            tile = nullptr;
            for (ImageThumbnails* t : tiles())
                if (entryKey(t->data()) == pressed) {
                    tile = t;
                    break;
                }
        }
        if (tile)
            tile->tap();
    });
}

// Climbs from the item that was hit, which may lie deep inside a tile, to the nearest tile, and
// accepts it only as a direct child of this grid.
ImageThumbnails* ThemeLister::tileOf(QObject* target) const {
    for (QGraphicsItem* item = dynamic_cast<QGraphicsItem*>(target); item;
         item = item->parentItem()) {
        if (auto* tile = dynamic_cast<ImageThumbnails*>(item))
            return tile->parentItem() == this ? tile : nullptr;
    }
    return nullptr;
}

// Joins id and module, so id 12 with module abc gives 12/abc. The slash keeps the key from being
// empty even without both attributes, which sets it apart from the empty key of no press.
QString ThemeLister::entryKey(const QDomElement& entry) {
    return entry.attribute(QStringLiteral("id")) + QLatin1Char('/') +
           entry.attribute(QStringLiteral("module"));
}

int ThemeLister::columnCount(double gridWidth, double cellWidth) {
    const double room = gridWidth - 2 * AppScaleValue::INT_PAD_20;
    const double gap = AppScaleValue::INT_PAD_10;
    if (cellWidth <= 0)
        return 1;
    // n cells and n - 1 gaps fit when n * (cell + gap) <= room + gap. With margins of 20, a gap of
    // 10, width 360 and cells of 100, room is 320 and 330 / 110 gives 3. The tiny addend keeps
    // such an exact fit from being rounded down to 2.
    const int n = int(std::floor((room + gap) / (cellWidth + gap) + 1e-9));
    return std::max(1, n);
}

QList<ImageThumbnails*> ThemeLister::tiles() const {
    QList<ImageThumbnails*> out;
    for (const auto& t : m_tiles)
        if (t)
            out.append(t);
    return out;
}

void ThemeLister::clear() {
    for (const auto& t : m_tiles) {
        if (!t)
            continue;
        // The callback goes first, so that emptying a tile cannot start a layout of a grid being
        // taken apart.
        t->onResized = nullptr;
        t->clear();
        delete t.data();
    }
    m_tiles.clear();
    m_contentHeight = 0;
}

// Old and new entries are paired by position: with five old tiles and three entries, the first
// three tiles are refilled and the last two deleted.
void ThemeLister::dataProvider(const QList<QDomElement>& entries) {
    // Tiles of the last list are reused, cleared of all they showed: making
    // and dropping hundreds of views is what a rebuild would spend its time on.
    QList<ImageThumbnails*> old = tiles();
    m_tiles.clear();
    for (int i = 0; i < entries.size(); ++i) {
        const QDomElement& entry = entries[i];
        const QString source =
            ImageThumbnails::thumbnailSource(entry, ThemeRows::isPurchased(entry));
        ImageThumbnails* tile = nullptr;
        if (i < old.size()) {
            tile = old[i];
            tile->onResized = nullptr;
            tile->reuse(entry, source);
        } else {
            tile = new ImageThumbnails(this);
            tile->setData(entry);
            tile->setSource(source);
        }
        m_tiles.append(tile);
    }
    for (qsizetype i = entries.size(); i < old.size(); ++i) {
        old[i]->onResized = nullptr;
        old[i]->clear();
        delete old[i];
    }
    layoutTiles();
    QPointer<ThemeLister> self(this);
    // start() may run code that rebuilds or deletes this grid. The loop therefore walks a copy of
    // the list, whose guarded pointers turn null with their tiles, and checks the grid itself
    // before each step.
    for (const auto& t : QList(m_tiles)) {
        if (!self)
            return;
        if (t) {
            t->start();
            if (t)
                t->onResized = [this] { layoutTiles(); };
        }
    }
    if (!self)
        return;
    UIEvent e(EventConstants::EVENT_PROGRESS_BAR_UPDATE, true, false,
              {{QStringLiteral("show"), false}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void ThemeLister::sizeChanged() {
    // Only a new width moves tiles. The owner sets this grid's height from within onLayout, and
    // without the width test that change could start the next layout.
    if (!m_laying && width() != m_layoutWidth)
        layoutTiles();
}

void ThemeLister::layoutTiles() {
    const QList<ImageThumbnails*> all = tiles();
    double cellW = 0, cellH = 0;
    for (const ImageThumbnails* t : all) {
        cellW = std::max(cellW, t->width());
        cellH = std::max(cellH, t->height());
    }
    const double margin = AppScaleValue::INT_PAD_20;
    const double room = width() - 2 * margin;
    m_columns = columnCount(width(), cellW);
    // Spare width is shared among the gaps. With width 400, margins of 20 and three cells of 100,
    // room is 360 and each gap (360 - 300) / 2 = 30, so the tiles start at 20, 150 and 280 and the
    // last ends at 380. One column has no gap, which also avoids a division by zero.
    const double gap = m_columns > 1 ? std::max(AppScaleValue::INT_PAD_10,
                                                (room - m_columns * cellW) / (m_columns - 1))
                                     : 0;
    const double vgap = AppScaleValue::INT_PAD_5;
    for (int i = 0; i < all.size(); ++i) {
        const int col = i % m_columns, row = i / m_columns;
        all[i]->setPos(margin + col * (cellW + gap), row * (cellH + vgap));
    }
    // Rounds up: seven tiles in three columns make (7 + 2) / 3 = 3 rows.
    const int rows = (int(all.size()) + m_columns - 1) / m_columns;
    m_contentHeight = rows > 0 ? rows * cellH + (rows - 1) * vgap : 0;
    m_laying = true;
    // Stored before onLayout runs, so that sizeChanged already finds the width handled.
    m_layoutWidth = width();
    m_laying = false;
    if (onLayout)
        onLayout();
}

} // namespace zorv
