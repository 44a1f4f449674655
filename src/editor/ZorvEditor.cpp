/*
 * Runs the slide editing screen by passing events between a menu bar, a scrolling outline and a
 * sliding graphics panel. The constructor wires the listeners; setData() then fills the outline
 * from the presentation XML, and selecting a row feeds that row's data to the menu. Asset events
 * move the panel through updateEditor(), which has one branch per area. A reorder drag goes from
 * onStartDrag() through dragMove() to dragRelease(), and the XML changes only at the end, in
 * applyDrop(). After clear() the child pointers are null, so late layouts and tween callbacks test
 * for that before touching them.
 */
#include "editor/ZorvEditor.h"

#include "editor/AssetHolder.h"
#include "editor/AssetMenu.h"
#include "editor/CustomTextFeild.h"
#include "editor/DragAutoScroll.h"
#include "editor/EditorTopMenu.h"
#include "editor/Slide.h"
#include "graphics/content/OutlineContent.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Tween.h"
#include "store/server/DocPermissionEnforcer.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/TouchList.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>

namespace zorv {

namespace {
TweenOptions tweenOptions(double delay, QEasingCurve ease, std::function<void()> onComplete) {
    TweenOptions o;
    o.delay = delay;
    o.ease = ease;
    o.onComplete = std::move(onComplete);
    return o;
}
} // namespace

ZorvEditor::ZorvEditor(QGraphicsItem* parent) : ZorvEditorScreen(parent) {
    m_editorScreen = Constants::STR_VIEW_SLIDE_EDITOR;
    m_menu = new EditorTopMenu(this);
    // The outline gets no parent here because the next lines hand it to the list as its scrolled
    // item. The panel and the dim layer are direct children of the editor instead, so they stay
    // put while the outline scrolls.
    m_outline = new Slide();
    m_list = new TouchList(100, 100, this);
    m_list->addListItem(m_outline);
    m_dim = new UIView(this);
    m_dim->setVisible(false);
    m_dim->setOpacity(0);
    m_panel = new AssetHolder(this);
    m_panel->setVisible(false);
    m_autoScroll = new DragAutoScroll(m_list, this);
    m_menu->setZValue(1); // above the list, below the dim layer's stacking of the panel
    m_dim->setZValue(2);
    m_panel->setZValue(3);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_menu, EditorTopMenu::EVENT_TOP_MENU_UPDATE, this, &ZorvEditor::onTopMenu);
    d.addEventListener(m_outline, Slide::EVENT_SLIDE_RESIZE, this, &ZorvEditor::onSlideResize);
    d.addEventListener(m_outline, Slide::EVENT_SELECTION_CHANGE, this,
                       &ZorvEditor::onSelectionChange);
    d.addEventListener(this, EventConstants::EVENT_ASSET_SCREEN_UPDATE, this,
                       &ZorvEditor::onAssetScreen);
    d.addEventListener(this, EventConstants::EVENT_ASSET_SELECTION_CHANGE, this,
                       &ZorvEditor::onAssetSelection);
    d.addEventListener(this, EventConstants::EVENT_START_DRAG, this, &ZorvEditor::onStartDrag);
    d.addEventListener(this, EventConstants::EVENT_COLLAPSE_POINTS, this, &ZorvEditor::onCollapse);
    d.addEventListener(m_dim, PlatformEvents::CLICK, this, &ZorvEditor::onDimTap);
}

ZorvEditor::~ZorvEditor() = default;

double ZorvEditor::listTop() const {
    // Uses the fixed menu height, unlike the panel in layout(), which starts below the menu's
    // usedHeight(). The outline therefore keeps its place when the menu shows more or fewer rows.
    return AppScaleValue::INT_MAIN_MENU_HEIGHT + 2 * AppScaleValue::INT_PAD_4;
}

double ZorvEditor::visibleHeight() const {
    // Clamped so that an editor shorter than listTop(), such as one not yet sized, gives the list
    // a height of 0 and not a negative one.
    return std::max(0.0, height() - listTop());
}

void ZorvEditor::sizeChanged() {
    layout();
}

void ZorvEditor::layout() {
    // The child pointers below are null once clear() has run, so a resize arriving after it must
    // stop here.
    if (m_cleared)
        return;
    const double w = width();
    m_menu->setSize(w, AppScaleValue::INT_MAIN_MENU_HEIGHT);
    m_list->setY(listTop());
    m_outline->setMinHeight(visibleHeight());
    // The outline's own width wins once it has one; until then the list falls back to the editor's
    // width. The panel below follows the same rule.
    m_list->resize(m_outline->width() > 0 ? m_outline->width() : w, visibleHeight());
    m_list->updateListItemHeight(m_outline);
    // The graphics panel starts under the rows its menu uses: no empty band.
    const double top = m_menu->usedHeight() + AppScaleValue::INT_PAD_1;
    m_panel->setY(top);
    m_panel->setSize(m_outline->width() > 0 ? m_outline->width() : w,
                     std::max(0.0, height() - top));
    m_panel->align();
    drawBackgrounds();
}

void ZorvEditor::drawBackgrounds() {
    // Both rectangles start below the menu bar, so the half-transparent black never darkens the
    // menu even though the dim layer is stacked above it.
    const double top = AppScaleValue::INT_MAIN_MENU_HEIGHT;
    const double h = std::max(0.0, height() - top);
    auto& g = graphics();
    g.clear();
    g.beginFill(0xE5E5E5);
    g.drawRect(0, top, width(), h);
    g.endFill();
    auto& dg = m_dim->graphics();
    dg.clear();
    dg.beginFill(0x000000, 0.5);
    dg.drawRect(0, top, width(), h);
    dg.endFill();
    m_dim->setSize(width(), height());
}

void ZorvEditor::setData(const QDomElement& content) {
    // A QDomElement copy refers to the same node, so m_content and the outline's rows share one
    // tree. applyDrop() relies on this when it looks up slide positions in m_content.
    m_content = content;
    m_outline->setWidth(width());
    // Parks the panel just past the right edge, the place updateEditor() later slides it in from.
    m_panel->setX(width());
    m_outline->setMinHeight(visibleHeight());
    m_outline->setData(content);
    if (CustomTextFeild* row = m_outline->selectedSlide())
        m_menu->setData(row->data());
    m_list->updateListItemHeight(m_outline);
    layout();
}

void ZorvEditor::animate() {
    setVisible(true);
    m_list->setX(width());
    m_outline->setWidth(width());
    m_panel->setData(QDomElement());
    // The tween can outlive the editor, so its callback holds a guarded pointer that turns null
    // when the editor is destroyed, in place of a bare this.
    QPointer<ZorvEditor> self(this);
    Tween::to(m_list, 0.6, {{QStringLiteral("x"), 0.0}},
              tweenOptions(0.2, QEasingCurve::OutQuad, [self] {
                  if (!self)
                      return;
                  EventDispatcher::instance().dispatchEvent(
                      self.data(), UIEvent(EventConstants::EVENT_PROGRESS_BAR_UPDATE, true, false,
                                           {{QStringLiteral("show"), false}}));
              }));
}

// Handles one Back step, trying the innermost thing first: the menu's popup, then the graphics
// panel, then the outline. It returns true as soon as one of them used the step, and false when
// nothing was open or the editor is cleared. If the asset menu cannot go back, control falls
// through to the outline.
bool ZorvEditor::hasPopUp() {
    if (m_cleared)
        return false;
    if (m_menu->popUp()) {
        m_menu->closePopup();
        return true;
    }
    // Over the graphics panel Back leaves the panel, as its back arrow and
    // a tap on the dimmed outline do, never the presentation.
    if (m_editorScreen == Constants::STR_VIEW_ASSET_EDITOR) {
        if (AssetMenu* graphics = m_menu->assetMenu(); graphics && graphics->goBack())
            return true;
    } else if (m_editorScreen == Constants::STR_VIEW_ASSET_CHOOSER && m_dim->isVisible() &&
               m_dim->isEnabled()) {
        // onDimTap() ignores its event, so a bare click is enough to take the same path as a real
        // tap.
        Event tap(PlatformEvents::CLICK);
        onDimTap(tap);
        return true;
    }
    // The outline may leave delete or reorder mode on its own inside hasPopUp(). Comparing the
    // modes before and after shows which one ended, so that the matching menu button can be
    // switched off as well.
    const bool wasDelete = m_outline->deleteMode();
    const bool wasDrag = m_outline->dragMode();
    if (!m_outline->hasPopUp())
        return false;
    if (wasDelete && !m_outline->deleteMode())
        m_menu->setDeleteMode(false);
    else if (wasDrag && !m_outline->dragMode())
        m_menu->setReorderMode(false);
    return true;
}

void ZorvEditor::swapFont() {
    auto& theme = ManageModel::instance().objTheme;
    theme.setUniversalMode(!theme.boolUniversalFont);
    m_outline->updateFont();
}

void ZorvEditor::updateDocName() {
    // The menu is null after clear(), so a name change that comes later is ignored.
    if (m_menu)
        m_menu->updateDocName(ManageModel::instance().strDocName);
}

// Tears the screen down once; a second call returns at the flag. Dragging, auto-scrolling and the
// outline are stopped while their pointers still hold, and only then are the children removed and
// the pointers set to null.
void ZorvEditor::clear() {
    if (m_cleared)
        return;
    DocPermissionEnforcer::instance().clear();
    ManageModel::instance().clear();
    ZorvModel::instance().clear();
    stopFollowing();
    m_autoScroll->stop();
    m_outline->clear();
    EventDispatcher::instance().removeAllListenersOf(this);
    m_list->deactivate();
    // Set before the children go, so that a layout() triggered during their removal returns early.
    m_cleared = true;
    QZDisplayUtils::removeAllItems(this);
    m_menu = nullptr;
    m_outline = nullptr;
    m_list = nullptr;
    m_dim = nullptr;
    m_panel = nullptr;
    m_snapshot = nullptr;
}

// Routes a menu command by its event data. The isAsset flag is tested first, so a flagged command
// goes to the panel whatever its name; the rest are matched by name, and an unknown name does
// nothing.
void ZorvEditor::onTopMenu(Event& e) {
    const QString menu = e.data.value(QStringLiteral("menu")).toString();
    const QVariant menuData = e.data.value(QStringLiteral("menuData"));
    if (e.data.value(QStringLiteral("isAsset")).toBool()) {
        m_panel->updateScreen(menu, menuData);
    } else if (menu == QStringLiteral("showSlideEditor")) {
        m_panel->hideCurrentScreen();
    } else if (menu == QStringLiteral("fontMenuSelection")) {
        m_outline->updateFont();
    } else if (menu == QStringLiteral("deleteSlide")) {
        m_outline->updateDeleteMode(menuData.toBool());
    } else if (menu == QStringLiteral("reorderSlide")) {
        m_outline->updateDragMode(menuData.toBool());
    } else if (menu == QStringLiteral("addNewSlide")) {
        m_outline->addNewOnEnter();
    } else if (menu == QStringLiteral("duplicateSlide")) {
        m_outline->duplicateSlide();
    }
}

void ZorvEditor::onSlideResize(Event&) {
    m_list->updateListItemHeight(m_outline);
}

// Shows the selected row's data in the menu and scrolls the row into view. scrollY() is 0 at the
// top and negative further down, so a row's place on screen is its y plus that offset.
void ZorvEditor::onSelectionChange(Event& e) {
    if (e.target() != m_outline)
        return;
    CustomTextFeild* r = m_outline->selectedSlide();
    if (!r)
        return;
    m_menu->setData(r->data());
    const double V = visibleHeight();
    double o = m_list->scrollY();
    const double b = r->y() + r->height() + o;
    // The row's bottom is below the view, so scroll down by the hidden part, but by no more than
    // one row height. With V 500, o 0 and a row at 480 that is 60 high, b is 540 and the new
    // offset is -40.
    if (b > V) {
        o = o - std::min(b - V, r->height());
        m_list->activate(int(o));
    }
    // The row's top is above the view, so scroll back by one row height without passing 0. With o
    // -300 and a 60 high row at 250, the offset becomes -240 and the row shows 10 below the top.
    if (o < 0 && r->y() < -o)
        m_list->activate(int(std::min(0.0, o + r->height())));
}

void ZorvEditor::onAssetScreen(Event& e) {
    const QString expand = e.data.value(QStringLiteral("expand")).toString();
    if (expand.isEmpty())
        return;
    m_editorScreen = expand;
    updateEditor(expand);
}

// Moves the panel to the place that belongs to the given area: partly in for the chooser, fully in
// for the asset editor, out to the right for the slide editor. It does not set m_editorScreen;
// onAssetScreen() does that before calling it.
void ZorvEditor::updateEditor(const QString& area) {
    QPointer<ZorvEditor> self(this);
    // Ends a slide still under way, so that two tweens do not pull the panel's x in different
    // directions.
    Tween::killTweensOf(m_panel);
    if (area == Constants::STR_VIEW_ASSET_CHOOSER) {
        m_panel->setVisible(true);
        m_dim->setVisible(true);
        m_dim->setOpacity(1);
        m_dim->setEnabled(true);
        // While the chooser is open the menu takes no input; both other areas enable it again.
        m_menu->setEnabled(false);
        Tween::to(m_panel, 0.2,
                  {{QStringLiteral("x"), width() - AppScaleValue::INT_ASSET_HOLDER_SPLIT_WIDTH}},
                  tweenOptions(0, QEasingCurve::OutQuad, [self] {
                      // Two separate cases: the editor may be destroyed, or it may still exist but
                      // have been cleared, which leaves its child pointers null.
                      if (!self || !self->m_outline)
                          return;
                      if (CustomTextFeild* r = self->m_outline->selectedSlide())
                          self->m_panel->setData(r->data());
                      self->m_panel->animate();
                  }));
    } else if (area == Constants::STR_VIEW_ASSET_EDITOR) {
        m_dim->setVisible(true);
        m_dim->setOpacity(1);
        m_dim->setEnabled(true);
        m_menu->setEnabled(true);
        Tween::to(m_panel, 0.6, {{QStringLiteral("x"), 0.0}},
                  tweenOptions(0.1, QEasingCurve::OutQuad, [self] {
                      if (self && self->m_panel)
                          self->m_panel->createAssets();
                  }));
    } else if (area == Constants::STR_VIEW_SLIDE_EDITOR) {
        m_panel->cancelChoice();
        if (CustomTextFeild* r = m_outline->selectedSlide())
            r->updateIcons(false);
        m_menu->setEnabled(true);
        // The dim layer and the panel stay visible until this tween ends, 0.7 + 0.6 = 1.3 seconds
        // from now. Hiding them earlier would cut off the slide-out.
        Tween::to(m_panel, 0.6, {{QStringLiteral("x"), width()}},
                  tweenOptions(0.7, QEasingCurve::OutQuad, [self] {
                      if (!self || !self->m_panel)
                          return;
                      self->m_panel->clearLayouts();
                      self->m_panel->setVisible(false);
                      self->m_dim->setVisible(false);
                      self->m_dim->setEnabled(false);
                      self->m_menu->updateViewData(Constants::STR_VIEW_SLIDE_EDITOR);
                  }));
    }
    drawBackgrounds();
}

void ZorvEditor::onAssetSelection(Event& e) {
    if (CustomTextFeild* r = m_outline->selectedSlide())
        m_menu->setData(r->data());
    m_menu->updateViewData(Constants::STR_VIEW_ASSET_EDITOR,
                           e.data.value(QStringLiteral("menu")).toString(),
                           e.data.value(QStringLiteral("selector")).toBool());
    // The menu may now use a different number of rows, and layout() places the panel's top from
    // usedHeight().
    layout();
}

void ZorvEditor::onDimTap(Event&) {
    m_menu->updateViewData(Constants::STR_VIEW_SLIDE_EDITOR, QString(), false);
    updateEditor(Constants::STR_VIEW_SLIDE_EDITOR);
}

void ZorvEditor::onCollapse(Event&) {
    m_list->activate(int(m_list->scrollY()));
}

// Begins a reorder drag when the event comes from a row and the outline is in drag mode. No
// picture is made yet; the first dragMove() does that, so a press without movement changes
// nothing.
void ZorvEditor::onStartDrag(Event& e) {
    auto* row = qobject_cast<CustomTextFeild*>(e.target());
    if (!row || !m_outline->dragMode())
        return;
    m_dragRow = row;
    m_dropTarget = nullptr;
    m_dropFlag = false;
    // Keeps the list from scrolling under the same pointer movement; dragRelease() turns it back
    // on at the current offset.
    m_list->deactivate();
    if (scene()) {
        // Listening on the scene keeps the drag going when the pointer leaves the row. The scene
        // is remembered because stopFollowing() must unhook from this one, whatever scene()
        // returns by then.
        m_followed = scene();
        auto& d = EventDispatcher::instance();
        d.addEventListener(scene(), PlatformEvents::MOUSE_MOVE, this, &ZorvEditor::onSceneMove);
        d.addEventListener(scene(), PlatformEvents::MOUSE_UP, this, &ZorvEditor::onSceneUp);
    }
}

void ZorvEditor::stopFollowing() {
    if (m_followed) {
        auto& d = EventDispatcher::instance();
        d.removeEventListener(m_followed.data(), PlatformEvents::MOUSE_MOVE, this,
                              &ZorvEditor::onSceneMove);
        d.removeEventListener(m_followed.data(), PlatformEvents::MOUSE_UP, this,
                              &ZorvEditor::onSceneUp);
    }
    m_followed = nullptr;
}

void ZorvEditor::onSceneMove(Event& e) {
    const QPointF stage(e.data.value(QStringLiteral("stageX")).toDouble(),
                        e.data.value(QStringLiteral("stageY")).toDouble());
    // The event carries scene coordinates, while dragMove() works in the editor's own.
    dragMove(mapFromScene(stage));
}

void ZorvEditor::onSceneUp(Event&) {
    dragRelease();
}

// Moves the dragged picture and swaps rows on screen as the pointer passes over them. Only the y
// positions change here; the XML stays as it was until the release.
void ZorvEditor::dragMove(const QPointF& pos) {
    if (!m_dragRow)
        return;
    // The first move takes the picture before setIndrag(true), so it shows the row as it looked at
    // rest.
    if (!m_snapshot) {
        const QImage img =
            QZDisplayUtils::snapshot(m_dragRow, QSizeF(m_dragRow->width(), m_dragRow->height()));
        m_snapshot = new QGraphicsPixmapItem(QPixmap::fromImage(img), this);
        auto* shadow = new QGraphicsDropShadowEffect();
        shadow->setOffset(0, 2);
        shadow->setBlurRadius(3);
        shadow->setColor(QColor(0, 0, 0, 77));
        m_snapshot->setGraphicsEffect(shadow);
        m_snapshot->setZValue(10);
        m_snapshot->setX(AppScaleValue::INT_PAD_10);
        m_dragRow->setIndrag(true);
    }
    const double h = m_snapshot->boundingRect().height();
    // Centres the picture on the pointer: at y 300 with a height of 40 it sits at 260 + 20 = 280.
    m_snapshot->setY(pos.y() - h / 2);
    m_autoScroll->follow(m_snapshot->y(), h, listTop(), visibleHeight(), m_outline->height());
    // Row rectangles are in the outline's coordinates, so mapping the pointer there takes the
    // current scroll offset into account.
    const QPointF inOutline = m_outline->mapFromItem(this, pos);
    const QDomElement dragged = m_dragRow->data();
    for (CustomTextFeild* row : m_outline->rows()) {
        if (!row->isVisible() || !row->isTitle() || row == m_dragRow)
            continue;
        if (!OutlineContent::isDropTarget(row->data()) || row->data() == dragged)
            continue;
        const QRectF r(row->x(), row->y(), row->width(), row->height());
        if (r.contains(inOutline)) {
            const double y = row->y();
            // The two rows trade places, so the dragged row now lies under the pointer. With 60
            // high rows at 0 (dragged) and 60, a pointer at 70 puts the dragged row at 60; a
            // further move to 75 meets only that row, which the loop skips, so they do not flip
            // back.
            row->setY(m_dragRow->y());
            m_dragRow->setY(y);
            m_dropTarget = row;
            m_dropFlag = true;
            break;
        }
    }
}

// Ends the drag. A drop is applied only if a picture was made, a row was swapped and the last
// swapped row is not the end slide. The drag fields are reset last because applyDrop() still reads
// them.
void ZorvEditor::dragRelease() {
    if (!m_dragRow)
        return;
    stopFollowing();
    m_autoScroll->stop();
    m_list->activate(int(m_list->scrollY()));
    if (m_snapshot) {
        m_dragRow->setIndrag(false);
        delete m_snapshot;
        m_snapshot = nullptr;
        if (m_dropFlag && m_dropTarget && !OutlineContent::isEndSlide(m_dropTarget->data()))
            applyDrop();
    }
    m_dropTarget = nullptr;
    m_dropFlag = false;
    m_dragRow = nullptr;
}

// Moves the dragged slide's node next to the target's in the XML, then has the outline reorder
// itself and selects the moved slide again.
void ZorvEditor::applyDrop() {
    ZorvModel::instance().hasChanges = true;
    QDomElement dragged = m_dragRow->data();
    QDomElement target = m_dropTarget->data();
    // Read before the removal, since a removed node no longer has a parent. The target must be a
    // child of the same node, as QDom inserts relative to a child of the node it is called on.
    QDomNode parent = dragged.parentNode();
    const auto slides = OutlineContent::slides(m_content);
    // Positions are compared before the removal and decide the side. In A B C, dragging C onto A
    // (2 > 0) inserts before A and gives C A B; dragging A onto C inserts after C and gives B C A.
    const bool after = slides.indexOf(dragged) > slides.indexOf(target);
    parent.removeChild(dragged);
    if (after)
        parent.insertBefore(dragged, target);
    else
        parent.insertAfter(dragged, target);
    m_outline->setSelectedIndex(-1);
    m_outline->reoreder();
    // The row is looked up again by its node, because its index differs after the reordering.
    const auto& rows = m_outline->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i]->isTitle() && rows[i]->data() == dragged) {
            m_outline->setSelectedIndex(i);
            rows[i]->setSelected(true);
            break;
        }
}

} // namespace zorv
