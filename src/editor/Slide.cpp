/*
 * Shows an outline as a column of text rows and edits the content tree behind it in step with
 * them. The row list and the tree must keep the same order, because a layout pass pairs them by
 * position and binds again the rows whose place has changed. An edit therefore changes the tree,
 * adds, removes or rebinds rows, moves the selected index, and then runs resize or reoreder to
 * stack the rows and report a new size. Keys come from the rows through handleKey and from the
 * scene through an event filter, which holds them back while a yes/no question is open. Rows are
 * cheap until they come near the visible area, where they get their text fields.
 */
#include "editor/Slide.h"

#include "editor/CustomTextFeild.h"
#include "graphics/content/OutlineContent.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/input/DeviceInput.h"
#include "platform/popup/PopUpManager.h"
#include "ui/PlatformEvents.h"
#include "ui/PointerBridge.h"
#include "ui/PopupCustomAlert.h"
#include "ui/UserAlertsController.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QKeyEvent>

namespace zorv {

namespace {
const QString kHeaderNoDuplicate =
    QStringLiteral("This is the header slide \u2013 it cannot be duplicate");
const QString kEndNoDuplicate =
    QStringLiteral("This is the call-to-action slide \u2013 it cannot be duplicate");
const QString kHeaderNoDelete =
    QStringLiteral("This is the header slide \u2013 it cannot be deleted");
const QString kEndNoDelete =
    QStringLiteral("This is the call-to-action slide \u2013 it cannot be deleted");

void tip(const QString& key) {
    UserAlertsController::instance().addNewTip(key);
}
} // namespace

// Qt reports ItemScenePositionHasChanged only to items that set this flag, and itemChange needs
// that report to make fields for rows that scroll into reach.
Slide::Slide(QGraphicsItem* parent) : UIView(parent) {
    // Told when the list it lies in scrolls.
    setFlag(ItemSendsScenePositionChanges);
}

Slide::~Slide() = default;

// The new row is a child of the outline and already listened to, but it has no data and is not in
// m_rows. The caller must insert it and bind it before the next layout pass.
CustomTextFeild* Slide::makeRow() {
    auto* row = new CustomTextFeild(this);
    row->keyHandler = [this](QKeyEvent* k) { return handleKey(k->key(), k->modifiers()); };
    auto& d = EventDispatcher::instance();
    d.addEventListener(row, EVENT_SELECTION_CHANGE, this, &Slide::onRowSelect);
    d.addEventListener(row, CustomTextFeild::EVENT_RESIZE, this, &Slide::onRowResize);
    return row;
}

// An index outside the list is clamped: with 4 rows, 9 inserts at 4, the end, and -2 inserts at 0.
void Slide::insertRow(int at, CustomTextFeild* row) {
    m_rows.insert(std::clamp(at, 0, int(m_rows.size())), row);
}

// Leaves m_selectedIndex as it was, so the caller must move the selection itself. An index out of
// range is ignored.
void Slide::removeRowAt(int at) {
    if (at < 0 || at >= m_rows.size())
        return;
    CustomTextFeild* row = m_rows.takeAt(at);
    row->clear();
    letGo(row);
}

void Slide::letGo(CustomTextFeild* row) {
    // Out of the scene as well, not left in it as a top-level item: the scene
    // would search its whole list of those for each row it lets go.
    if (QGraphicsScene* scene = row->scene())
        scene->removeItem(row);
    else
        row->setParentItem(nullptr);
    // Deletion waits for the event loop because the row may still be running: Backspace in an
    // empty row reaches deleteCurrentSlide through that row's own key handler.
    row->deleteLater();
}

void Slide::removeAllRows() {
    // Every row lets go of its filters first: the scene searches all of its
    // event filters for each item that leaves it.
    for (CustomTextFeild* row : std::as_const(m_rows))
        row->clear();
    // Then from the last row: a parent lets go of its last child at once, of
    // any other after renumbering all of them.
    while (!m_rows.isEmpty())
        letGo(m_rows.takeLast());
}

// A title carries point index -1, and its data is the slide element itself.
void Slide::bindTitle(CustomTextFeild* row, const QDomElement& slide) {
    row->setDataType(Constants::STR_CUSTOM_TEXT_FEILD_TYPE_TITLE);
    row->setPointIndex(-1);
    row->setData(slide);
}

// A point row holds its whole slide element plus an index into that slide's points, so two points
// of one slide differ only by the index.
void Slide::bindPoint(CustomTextFeild* row, const QDomElement& slide, int index) {
    row->setDataType(Constants::STR_CUSTOM_TEXT_FEILD_TYPE_POINT);
    // A new row shows its point at once, not the prompt of a point it has not got.
    if (row->data().isNull()) {
        row->setPointIndex(index);
        row->setData(slide);
        return;
    }
    row->setData(slide);
    row->setPointIndex(index);
}

// Replaces the whole outline. The old listeners go before the rows do, so nothing the outline
// receives meanwhile works on a half-built list, and they come back only after the first layout.
void Slide::setData(const QDomElement& slides) {
    removeListeners();
    removeAllRows();
    m_data = slides;
    for (const QDomElement& s : OutlineContent::slides(slides)) {
        // The insert returns an iterator to the new entry, so dereferencing it yields the row just
        // made.
        bindTitle(*m_rows.insert(m_rows.end(), makeRow()), s);
        const int n = int(OutlineContent::points(s).size());
        for (int i = 0; i < n; ++i)
            bindPoint(*m_rows.insert(m_rows.end(), makeRow()), s, i);
    }
    m_selectedIndex = m_rows.isEmpty() ? -1 : 0;
    // Sent while the rows exist but are not laid out yet; positions and height are right only
    // after the resize below.
    EventDispatcher::instance().dispatchEvent(this, UIEvent(EVENT_CREATION_COMPLETE, true));
    resize();
    installListeners();
}

void Slide::installListeners() {
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, EventConstants::EVENT_COLLAPSE_POINTS, this, &Slide::onCollapse);
    d.addEventListener(this, EventConstants::EVENT_COMMAND_FROM_SLIDE_EDIOTR, this,
                       &Slide::onEditorUpdate);
    d.addEventListener(this, PlatformEvents::GESTURE_SWIPE, this, &Slide::onSwipe);
    // A lambda cannot be compared later, so the listener is registered under the name "keyboard",
    // and removeListeners must use the same name to find it.
    d.addEventListener(&DeviceInput::instance(), DeviceInput::SOFT_KEYBOARD_ACTIVATE, this,
                       QStringLiteral("keyboard"), [this](Event&) { softKeyboardActivating(); });
}

void Slide::removeListeners() {
    auto& d = EventDispatcher::instance();
    d.removeEventListener(this, EventConstants::EVENT_COLLAPSE_POINTS, this, &Slide::onCollapse);
    d.removeEventListener(this, EventConstants::EVENT_COMMAND_FROM_SLIDE_EDIOTR, this,
                          &Slide::onEditorUpdate);
    d.removeEventListener(this, PlatformEvents::GESTURE_SWIPE, this, &Slide::onSwipe);
    d.removeEventListener(&DeviceInput::instance(), DeviceInput::SOFT_KEYBOARD_ACTIVATE, this,
                          QStringLiteral("keyboard"));
}

// The minimum feeds both the white background and the fallback area for making fields, so both are
// refreshed. The height itself changes only at the next layout.
void Slide::setMinHeight(double h) {
    m_minHeight = h;
    drawBackground();
    makeFieldsNearView();
}

// Only a new width starts a layout, since heights follow from the rows. The m_inLayout test keeps
// the setHeight inside a pass from starting another one.
void Slide::sizeChanged() {
    if (!m_inLayout && width() != m_lastWidth) {
        m_lastWidth = width();
        resize();
    }
}

// Painted to at least the minimum height: with 200 of rows and a minimum of 600 the white reaches
// down to 600.
void Slide::drawBackground() {
    auto& g = graphics();
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, width(), std::max(m_minHeight, height()));
    g.endFill();
}

CustomTextFeild* Slide::selectedSlide() const {
    return (m_selectedIndex >= 0 && m_selectedIndex < m_rows.size()) ? m_rows[m_selectedIndex]
                                                                     : nullptr;
}

// Stores the index only; no row is marked selected and no event is sent. An index out of range
// becomes -1, no selection.
void Slide::setSelectedIndex(int index) {
    m_selectedIndex = (index >= 0 && index < m_rows.size()) ? index : -1;
}

// Stops before the next title or at the end of the list. With rows title, point, point, title, row
// 0 gives 2 and row 3 gives 3, itself.
int Slide::lastRowOfSlide(int titleRow) const {
    int i = titleRow + 1;
    while (i < m_rows.size() && !m_rows[i]->isTitle())
        ++i;
    return i - 1;
}

// A title row returns itself, and the search ends at row 0 at the latest.
int Slide::titleRowOf(int row) const {
    while (row > 0 && !m_rows[row]->isTitle())
        --row;
    return row;
}

double Slide::shownHeight() const {
    double h = 0;
    for (auto* r : m_rows)
        if (r->isVisible())
            h += r->height();
    return h;
}

// Walks rows and tree together by position. Title heights add to y, and so do the points of open
// slides: a title of 40, two open points of 30 and the next title of 40 give 0, 40, 70 and 100 as
// positions and 140 as the result. Callers set m_inLayout around it, as changed widths can make
// rows report a resize in the middle of the pass.
double Slide::layOutRows(const RowPass& pass) {
    const auto tree = OutlineContent::rows(m_data);
    const double indent = AppScaleValue::INT_PAD_40;
    double y = 0;
    bool collapsed = false;
    // Stops at the shorter of the two lists, so a mismatch in length never reads past either one.
    for (int i = 0; i < m_rows.size() && i < tree.size(); ++i) {
        CustomTextFeild* row = m_rows[i];
        const auto& t = tree[i];
        if (t.isTitle()) {
            // Without rebindAll a row is bound again only if its kind or slide differs from the
            // tree, which spares the untouched rows.
            if (pass.rebindAll || !row->isTitle() || row->data() != t.slide)
                bindTitle(row, t.slide);
            if (pass.resetWidths) {
                row->setIndent(0);
                row->setWidth(width());
            }
            // Remembered for the points that follow, up to the next title.
            collapsed = row->collapse();
            row->updateCollapseIcon(collapsed);
            row->setPos(0, y);
            row->setVisible(true);
            y += row->height();
            continue;
        }
        // The index is compared too: after point 1 of three is deleted, the row that held index 2
        // now stands for index 1 and is bound again.
        if (pass.rebindAll || row->isTitle() || row->data() != t.slide ||
            row->pointIndex() != t.pointIndex)
            bindPoint(row, t.slide, t.pointIndex);
        // Hidden points skip the step of y, so the titles close up.
        if (pass.hidePoints) {
            row->setVisible(false);
            row->setIndent(0);
            row->setWidth(width());
            continue;
        }
        row->updateCollapseIcon(collapsed);
        if (pass.resetWidths) {
            row->setIndent(indent);
            row->setWidth(width() - indent);
        }
        row->setVisible(!collapsed);
        if (!collapsed) {
            row->setY(y);
            y += row->height();
        }
    }
    return y;
}

// One full layout: rows are placed under m_inLayout, then the height is set, and only afterwards
// come the steps that need final positions. EVENT_SLIDE_RESIZE is sent even if the height stays
// the same, unlike in reoreder.
void Slide::resize(bool resetWidths) {
    m_inLayout = true;
    drawBackground();
    const double y = layOutRows({.resetWidths = resetWidths});
    setHeight(std::max(y, m_minHeight));
    m_inLayout = false;
    drawBackground();
    if (CustomTextFeild* cur = selectedSlide()) {
        // With resetWidths false the pass set no widths on the shown rows, so the current row is
        // fitted here.
        cur->setWidth(width() - cur->indent());
        // A row being typed in keeps its caret: a pass that its own growth
        // or the window started moves no keystroke elsewhere.
        if (m_focusAtEnd)
            cur->setSelection(cur->textLength(), cur->textLength());
        else if (!cur->hasTextFocus())
            cur->setSelection(0, 0);
    }
    // The request for the caret at the end holds for one pass only.
    m_focusAtEnd = false;
    // Must come after m_inLayout is cleared, as it returns at once during a layout.
    makeFieldsNearView();
    placeConfirmation();
    notify(EVENT_SLIDE_RESIZE);
}

// Binds every row to the tree again, for edits that shift slides or point indexes. In drag mode
// the points are hidden and the selection is left alone.
void Slide::reoreder() {
    const double before = height();
    m_inLayout = true;
    const double y = layOutRows({.rebindAll = true, .resetWidths = true, .hidePoints = m_dragMode});
    m_inLayout = false;
    makeFieldsNearView();
    if (CustomTextFeild* cur = selectedSlide(); cur && !m_dragMode) {
        cur->setSelected(true);
        cur->setSelection(0, 0);
    }
    const double h = std::max(y, m_minHeight);
    // The size event is sent only for a real change of height; the flag around setHeight keeps
    // sizeChanged from starting a resize of its own.
    if (h != before) {
        m_inLayout = true;
        setHeight(h);
        m_inLayout = false;
        drawBackground();
        notify(EVENT_SLIDE_RESIZE);
    }
}

// Adds a slide after a selected title's slide, or a point after a selected point, and selects the
// new row.
void Slide::addNewOnEnter() {
    if (m_rows.isEmpty()) {
        addFirstSlide();
        return;
    }
    if (m_selectedIndex < 0)
        return;
    const int last = int(m_rows.size()) - 1;
    // Nothing may be added behind the closing row. With 6 rows and row 5 selected, row 4 acts as
    // the current one and the new row goes in at 5, which pushes the closing row to 6.
    if (m_selectedIndex == last && last > 0) {
        m_rows[last]->setSelected(false);
        m_selectedIndex = last - 1;
    }
    ZorvModel::instance().hasChanges = true;
    CustomTextFeild* cur = selectedSlide();
    cur->setSelected(false);
    QDomElement slide = cur->data();
    if (cur->isTitle()) {
        QDomElement fresh = OutlineContent::insertSlideAfter(m_data, slide);
        // The new title goes behind the current slide's points, not directly under its title: a
        // title at row 2 with two points gives 5.
        const int at = lastRowOfSlide(m_selectedIndex) + 1;
        CustomTextFeild* row = makeRow();
        insertRow(at, row);
        bindTitle(row, fresh);
        m_selectedIndex = at;
    } else {
        const int pi = cur->pointIndex();
        OutlineContent::insertPointAfter(slide, pi);
        CustomTextFeild* row = makeRow();
        insertRow(m_selectedIndex + 1, row);
        bindPoint(row, slide, pi + 1);
        row->setIndent(AppScaleValue::INT_PAD_40);
        row->updateCollapseIcon(cur->collapse());
        ++m_selectedIndex;
    }
    resize();
    if (CustomTextFeild* row = selectedSlide())
        row->setSelected(true);
    notify(EVENT_SELECTION_CHANGE);
}

void Slide::addFirstSlide() {
    // An outline without rows (an empty or damaged content) would else stay
    // empty for good.
    if (m_data.isNull())
        return;
    ZorvModel::instance().hasChanges = true;
    QDomElement fresh = OutlineContent::insertSlideAfter(m_data, QDomElement());
    CustomTextFeild* row = makeRow();
    insertRow(0, row);
    bindTitle(row, fresh);
    m_selectedIndex = 0;
    resize();
    row->setSelected(true);
    notify(EVENT_SELECTION_CHANGE);
}

// Copies the selected slide with its points, or the selected point. The index does not move, so
// the original stays selected, and a refusal for the first or last row also ends in the layout
// below.
void Slide::duplicateSlide() {
    CustomTextFeild* cur = selectedSlide();
    if (!cur)
        return;
    const int last = int(m_rows.size()) - 1;
    if (m_selectedIndex == 0 || m_selectedIndex == last) {
        tip(m_selectedIndex == 0 ? kHeaderNoDuplicate : kEndNoDuplicate);
    } else {
        ZorvModel::instance().hasChanges = true;
        cur->setSelected(false);
        QDomElement slide = cur->data();
        if (cur->isTitle()) {
            QDomElement copy = OutlineContent::duplicateSlide(slide);
            int at = lastRowOfSlide(m_selectedIndex) + 1;
            const int n = int(OutlineContent::points(copy).size());
            // Step -1 makes the title row and the later steps the points. A title at row 3 with
            // two points ends at row 5, so the copy fills rows 6, 7 and 8.
            for (int i = -1; i < n; ++i) {
                CustomTextFeild* row = makeRow();
                insertRow(at++, row);
                if (i < 0)
                    bindTitle(row, copy);
                else
                    bindPoint(row, copy, i);
            }
        } else {
            OutlineContent::duplicatePoint(slide, cur->pointIndex());
            CustomTextFeild* row = makeRow();
            insertRow(m_selectedIndex + 1, row);
            bindPoint(row, slide, cur->pointIndex() + 1);
            row->updateCollapseIcon(cur->collapse());
        }
    }
    // The full rebind is needed since the points after a copied point have all moved up by one
    // index.
    reoreder();
}

// A point goes at once. The first and last title are refused with a tip, an empty slide without
// assets goes at once, and other slides are asked about first.
void Slide::deleteCurrentSlide() {
    ZorvModel::instance().hasChanges = true;
    CustomTextFeild* cur = selectedSlide();
    if (!cur)
        return;
    if (!OutlineContent::canDelete(int(m_rows.size()))) {
        tip(QStringLiteral("slidedeletefailure"));
        return;
    }
    const int last = int(m_rows.size()) - 1;
    if (!cur->isTitle()) {
        QDomElement slide = cur->data();
        OutlineContent::deletePoint(slide, cur->pointIndex());
        removeRowAt(m_selectedIndex);
        // The row above takes the selection, held at 0 as the lowest index.
        m_selectedIndex = std::max(0, m_selectedIndex - 1);
        selectedSlide()->setSelected(true);
        resize(false);
        tip(QStringLiteral("slidedeleted"));
        return;
    }
    if (m_selectedIndex == 0 || m_selectedIndex == last) {
        tip(m_selectedIndex == 0 ? kHeaderNoDelete : kEndNoDelete);
        return;
    }
    const QDomElement slide = cur->data();
    if (!OutlineContent::hasPoints(slide) && !DataHelper::instance().checkHasAssets(slide)) {
        deleteSlideAt(m_selectedIndex);
        return;
    }
    askBefore(slide, PopupCustomAlert::STR_TYPE_DELETE_SLIDE,
              [](Slide& outline, int titleRow) { outline.deleteSlideAt(titleRow); });
}

// The action runs later, perhaps after the outline has changed, so the slide is remembered by its
// element and not by its row index. If its title row is gone by then, the answer does nothing.
void Slide::askBefore(const QDomElement& slide, const QString& question,
                      std::function<void(Slide&, int)> action) {
    // Only one question is open at a time; an earlier one is dismissed without running its action.
    closePopup();
    // The guarded pointer turns null if the outline is destroyed while the question is still open.
    QPointer<Slide> self(this);
    m_confirm = PopupCustomAlert::ask(
        this, question, [self, slide, action](bool option, const CallBack&, const QVariantList&) {
            if (!self)
                return;
            self->m_confirm = nullptr; // answered: already on its way out
            if (!option)
                return;
            // The slide asked about, wherever it stands now.
            for (int i = 0; i < self->m_rows.size(); ++i)
                if (self->m_rows[i]->isTitle() && self->m_rows[i]->data() == slide) {
                    action(*self, i);
                    return;
                }
        });
    placeConfirmation();
    takeKeysForQuestion();
}

// Moves the key filter from one scene to another; null only removes it. Calling it again with the
// same scene is useful, as it brings the filter to the front.
void Slide::watchKeys(QGraphicsScene* scene) {
    if (m_keyScene && m_keyScene != scene)
        m_keyScene->removeEventFilter(this);
    m_keyScene = scene;
    // Installed again, the filter comes first: it sees each key before the
    // stage's own listeners and the focused item.
    if (m_keyScene)
        m_keyScene->installEventFilter(this);
}

void Slide::addedToStage() {
    watchKeys(scene());
}

void Slide::removedFromStage() {
    watchKeys(nullptr);
}

// Scrolling an ancestor moves the outline in the scene, and joining a scene changes what is
// visible, so both are moments to make missing fields.
QVariant Slide::itemChange(GraphicsItemChange change, const QVariant& value) {
    const QVariant result = UIView::itemChange(change, value);
    if (change == ItemScenePositionHasChanged || change == ItemSceneHasChanged)
        makeFieldsNearView();
    return result;
}

// Starts from the whole outline and cuts it down by each clipping ancestor and then by the united
// area of the scene's views.
QRectF Slide::visibleArea() const {
    QRectF area(0, 0, width(), std::max(height(), m_minHeight));
    bool bounded = false;
    for (const QGraphicsItem* a = parentItem(); a; a = a->parentItem())
        if (a->flags() & ItemClipsChildrenToShape) {
            area &= mapRectFromItem(a, a->boundingRect());
            bounded = true;
        }
    QRectF seen;
    if (scene())
        for (const QGraphicsView* v : scene()->views())
            seen |= v->mapToScene(v->viewport()->rect()).boundingRect();
    // Without a usable view the clipping ancestors decide alone; with neither, the minimum height
    // stands in for one screen, so that not every row counts as visible.
    if (!seen.isEmpty())
        area &= mapRectFromScene(seen);
    else if (!bounded)
        area &= QRectF(0, 0, width(), m_minHeight);
    return area;
}

// Adds one visible height above and below. If 1000 to 1600 is visible, rows touching 400 to 2200
// get a field. A field once made is not taken away here.
void Slide::makeFieldsNearView() {
    if (m_rows.isEmpty() || m_inLayout)
        return;
    const QRectF area = visibleArea();
    if (area.isEmpty())
        return;
    const double top = area.top() - area.height();
    const double bottom = area.bottom() + area.height();
    for (CustomTextFeild* row : std::as_const(m_rows))
        if (!row->hasField() && row->isVisible() && row->y() < bottom &&
            row->y() + row->height() > top)
            row->makeField();
}

void Slide::takeKeysForQuestion() {
    if (m_confirm)
        watchKeys(scene());
}

bool Slide::currentRowOnShow() const {
    // The row is on show when a touch on it would reach it: no screen,
    // dimmed layer, question or overlay lies over it.
    CustomTextFeild* cur = selectedSlide();
    if (!cur || !cur->isVisible() || !scene())
        return false;
    const QGraphicsObject* hit =
        PointerBridge::hitTarget(scene(), cur->mapToScene(cur->boundingRect().center()));
    return hit && (hit == cur || cur->isAncestorOf(hit));
}

// With no item in focus, a key press selects the current row so that typing goes there. Escape,
// Back and Enter are left out, and so are the delete and drag modes.
void Slide::routeStrayKey(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        break;
    }
    if (scene()->focusItem() || m_deleteMode || m_dragMode || !currentRowOnShow())
        return;
    // The scene hands the key on to the item that holds the focus now.
    selectedSlide()->setSelected(true);
}

// While a question is open each key press ends here: Enter answers yes, Escape or Back closes it,
// and the others are swallowed so that they cannot edit the rows behind it.
bool Slide::questionKey(QKeyEvent* key) {
    if (!m_confirm)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A copy of the pointer is used because the answer callback sets m_confirm to null during
        // this call.
        if (QPointer<PopupCustomAlert> q = m_confirm)
            q->answer(true);
        break;
    case Qt::Key_Escape:
    case Qt::Key_Back:
        closePopup();
        break;
    default:
        break;
    }
    key->accept();
    return true;
}

bool Slide::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_keyScene || watched != scene())
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    if (m_confirm) {
        if (press)
            return questionKey(static_cast<QKeyEvent*>(event));
        // Releases are held back as well, or the outline would see the end of a key whose press it
        // never got. Other events pass through.
        return event->type() == QEvent::KeyRelease;
    }
    if (press)
        routeStrayKey(static_cast<QKeyEvent*>(event));
    return false;
}

// Refuses the first and the last row whoever calls it, so a row above and one below remain.
void Slide::deleteSlideAt(int titleRow) {
    if (titleRow <= 0 || titleRow >= m_rows.size() - 1)
        return;
    QDomElement slide = m_rows[titleRow]->data();
    // Found while the rows are still in place. They are then removed from the bottom up, which
    // keeps the lower indexes valid.
    const int end = lastRowOfSlide(titleRow);
    OutlineContent::deleteSlide(slide);
    for (int i = end; i >= titleRow; --i)
        removeRowAt(i);
    // The selection goes to the row above, or to that row's title if it is a point hidden by a
    // collapse. Deleting the title at row 5, with row 4 a hidden point of the slide at row 2,
    // selects row 2.
    int above = titleRow - 1;
    if (!m_rows[above]->isVisible() || (!m_rows[above]->isTitle() && m_rows[above]->collapse()))
        above = titleRowOf(above);
    m_selectedIndex = above;
    m_focusAtEnd = true;
    resize(false);
    tip(QStringLiteral("slidedeleted"));
}

// Centred across the layer and raised by half a pad from the vertical middle. The width comes from
// the shorter side, so turning the window keeps it, and it is held at 0 or more on a very small
// layer.
void Slide::placeConfirmation() {
    if (!m_confirm)
        return;
    auto& pm = PopUpManager::instance();
    const double aw = pm.layerWidth();
    const double ah = pm.layerHeight();
    const double m = std::min(aw, ah);
    const double w = ZorvModel::instance().isPhone ? m - 4 * AppScaleValue::INT_PAD_10
                                                   : m - 5 * AppScaleValue::INT_PAD_40;
    m_confirm->setWidth(std::max(0.0, w));
    m_confirm->setPos((aw - m_confirm->width()) / 2,
                      (ah - m_confirm->height() - AppScaleValue::INT_PAD_40) / 2);
}

// Dismisses the question without giving an answer, and does nothing if none is open.
void Slide::closePopup() {
    if (m_confirm)
        m_confirm->dismiss();
    m_confirm = nullptr;
}

void Slide::demote() {
    ZorvModel::instance().hasChanges = true;
    CustomTextFeild* cur = selectedSlide();
    if (!cur || !cur->isTitle() || m_selectedIndex < 1)
        return;
    const QDomElement slide = cur->data();
    // The row above may be a point, but its data is still the slide it belongs to, so this is the
    // previous slide in either case.
    const QDomElement prev = m_rows[m_selectedIndex - 1]->data();
    if (!OutlineContent::isContentSlide(slide) || !OutlineContent::isContentSlide(prev))
        return;
    // A demote drops the slide's graphic: the user is asked first.
    if (DataHelper::instance().checkHasAssets(slide)) {
        askBefore(slide, PopupCustomAlert::STR_TYPE_DEMOTE_SLIDE, [](Slide& outline, int titleRow) {
            // The slide may have moved while the question was open, so the selection is set to its
            // present title row first.
            outline.m_selectedIndex = titleRow;
            outline.demoteCurrent();
        });
        return;
    }
    demoteCurrent();
}

// Tests the row again because it can run from the answer to a question, after other changes. The
// tree is changed first and returns the index the old title has as a point; a negative one means
// that nothing is to be rebound.
void Slide::demoteCurrent() {
    CustomTextFeild* cur = selectedSlide();
    if (!cur || !cur->isTitle() || m_selectedIndex < 1)
        return;
    QDomElement slide = cur->data();
    QDomElement prev = m_rows[m_selectedIndex - 1]->data();
    const int index = OutlineContent::demoteSlide(slide);
    if (index < 0)
        return;
    // The moved rows take on the collapse state of the slide that receives them, so they hide or
    // show with its other points.
    const bool collapsed = m_rows[titleRowOf(m_selectedIndex - 1)]->collapse();
    for (int i = m_selectedIndex; i <= lastRowOfSlide(m_selectedIndex) && i < m_rows.size(); ++i)
        m_rows[i]->updateCollapseIcon(collapsed);
    bindPoint(cur, prev, index);
    cur->setIndent(AppScaleValue::INT_PAD_40);
    reoreder();
}

// Turns the selected point into the title of a new slide, open and without indent. The row itself
// is kept and bound to the new element; reoreder then rebinds the rest to the tree.
void Slide::promote() {
    CustomTextFeild* cur = selectedSlide();
    if (!cur || cur->isTitle())
        return;
    ZorvModel::instance().hasChanges = true;
    QDomElement slide = cur->data();
    QDomElement fresh = OutlineContent::promotePoint(slide, cur->pointIndex());
    if (fresh.isNull())
        return;
    bindTitle(cur, fresh);
    cur->updateCollapseIcon(false);
    cur->clearPromptText();
    cur->updateDefaultText();
    cur->setIndent(0);
    cur->setSelected(true);
    reoreder();
}

// The index must name an existing row, as the new row is used without a null test; callers check
// this first.
void Slide::moveTo(int index, bool atEnd) {
    if (CustomTextFeild* cur = selectedSlide())
        cur->setSelected(false);
    m_selectedIndex = index;
    CustomTextFeild* row = selectedSlide();
    row->setSelected(true);
    if (atEnd)
        row->setSelection(row->textLength(), row->textLength());
    else
        row->setSelection(0, 0);
    notify(EVENT_SELECTION_CHANGE);
}

// Returns true when the key is used up; false leaves it to the row, for example to edit its text.
// Outside editing, Right demotes and Left promotes, while with Alt they do so in editing too.
bool Slide::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (m_confirm)
        return true; // the question has the keys
    const int n = int(m_rows.size());
    const int last = n - 1;
    const int idx = m_selectedIndex;
    CustomTextFeild* cur = selectedSlide();
    const bool editing = ZorvModel::instance().inEditing;
    if (modifiers & Qt::AltModifier) {
        if (key == Qt::Key_Right && cur && idx >= 2 && idx < last) {
            demote();
            return true;
        }
        if (key == Qt::Key_Left && cur && !cur->isTitle()) {
            promote();
            return true;
        }
        return false;
    }
    // Steps over the points of a collapsed title: from a collapsed title at row 2 with points 3
    // and 4 it gives 5. The result can equal the row count, so callers compare it with n.
    auto nextRow = [&](int from) {
        int i = from + 1;
        if (m_rows[from]->isTitle() && m_rows[from]->collapse())
            i = lastRowOfSlide(from) + 1;
        return i;
    };
    // Needs a row above, so callers test for idx of at least 1. A hidden point leads to its title.
    auto rowAbove = [&](int from) {
        int i = from - 1;
        if (!m_rows[i]->isVisible() && !m_rows[i]->isTitle())
            i = titleRowOf(i);
        return i;
    };
    switch (key) {
    case Qt::Key_Escape:
        if (cur) {
            ZorvModel::instance().inEditing = false;
            cur->setSelected(true);
        }
        return true;
    case Qt::Key_Down:
        if (cur && nextRow(idx) < n)
            moveTo(nextRow(idx), true);
        return true;
    case Qt::Key_Right:
        if (editing) {
            // The caret leaves the row only from the end of its text and enters the next one at
            // its start, as if the rows were one text.
            if (cur && cur->selectionEndIndex() >= cur->textLength() && nextRow(idx) < n)
                moveTo(nextRow(idx), false);
        } else if (cur && idx >= 2 && idx < last) {
            demote();
        }
        return true;
    case Qt::Key_Up:
        if (cur && idx >= 1)
            moveTo(rowAbove(idx), true);
        return true;
    case Qt::Key_Left:
        if (editing) {
            if (cur && cur->selectionEndIndex() == 0 && idx >= 1)
                moveTo(rowAbove(idx), true);
            return true;
        }
        if (cur && !cur->isTitle())
            promote();
        return true;
    case Qt::Key_Backspace:
        // Deletes only an empty row that is neither first nor last, and only with at least 4 rows;
        // otherwise Backspace stays with the text.
        if (cur && n >= 4 && idx >= 1 && idx < last && cur->selectionEndIndex() == 0 &&
            cur->text().isEmpty()) {
            deleteCurrentSlide();
            notify(EVENT_SELECTION_CHANGE);
            return true;
        }
        return false;
    case Qt::Key_Home:
        if (n > 0)
            moveTo(0, false);
        return true;
    case Qt::Key_End:
        if (n > 0)
            moveTo(last, true);
        return true;
    case Qt::Key_Delete:
        // While editing, Delete belongs to the text, so it removes a row only outside editing.
        if (cur && !editing) {
            deleteCurrentSlide();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Selects the swiped row, then promotes a point on a swipe to the left or demotes on one to the
// right. The first two rows and the last are not demoted.
void Slide::swipe(CustomTextFeild* row, int direction) {
    if (m_dragMode || !row)
        return;
    ZorvModel::instance().inEditing = false;
    if (CustomTextFeild* cur = selectedSlide())
        cur->setSelected(false);
    m_selectedIndex = indexOf(row);
    // Makes the next selection event or soft keyboard request be ignored, so that a swipe does not
    // open the row for typing.
    stopKeyboard = true;
    const int last = int(m_rows.size()) - 1;
    if (direction < 0) {
        if (!row->isTitle())
            promote();
    } else if (m_selectedIndex >= 2 && m_selectedIndex < last) {
        demote();
    }
}

// Acts only after a swipe: it drops the focus that called for the keyboard and uses up the flag,
// so the next request goes through.
void Slide::softKeyboardActivating() {
    if (!stopKeyboard)
        return;
    ZorvModel::instance().inEditing = false;
    if (scene() && scene()->focusItem())
        scene()->focusItem()->clearFocus();
    stopKeyboard = false;
}

void Slide::onRowSelect(Event& e) {
    auto* row = qobject_cast<CustomTextFeild*>(e.currentTarget());
    // Only events that the row itself sent count, not those that reach it from another target.
    if (!row || e.target() != row)
        return;
    if (stopKeyboard) {
        stopKeyboard = false;
        return;
    }
    const int idx = indexOf(row);
    if (idx < 0)
        return;
    // The old row is released before the index moves, since selectedSlide would return the new row
    // afterwards.
    if (CustomTextFeild* cur = selectedSlide(); cur && cur != row)
        cur->setSelected(false);
    m_selectedIndex = idx;
    row->setSelected(true);
}

// Text that wraps to a new line changes a row's height, so the rows below must move. In drag mode
// or during a layout only the background is painted again.
void Slide::onRowResize(Event&) {
    drawBackground();
    if (!m_dragMode && !m_inLayout)
        resize();
}

void Slide::onCollapse(Event&) {
    if (!m_inLayout)
        resize();
}

void Slide::onEditorUpdate(Event& e) {
    if (e.data.value(QStringLiteral("menu")).toString() == QStringLiteral("delete"))
        deleteCurrentSlide();
}

void Slide::onSwipe(Event& e) {
    const int dir = e.data.value(QStringLiteral("offsetX")).toInt();
    if (dir == 0)
        return;
    // The swipe may have hit an item inside a row, so the parents are searched upward until a row
    // is found; a swipe outside the rows does nothing.
    for (auto* item = qobject_cast<QGraphicsObject*>(e.target()); item; item = item->parentObject())
        if (auto* row = qobject_cast<CustomTextFeild*>(item)) {
            swipe(row, dir);
            return;
        }
}

void Slide::updateDeleteMode(bool on) {
    m_deleteMode = on;
    for (auto* r : m_rows)
        r->setIsDeleteMode(on);
}

// The flag is set before the rows are told, so a row that resizes on entering drag mode starts no
// layout of its own. The one resize at the end reads the titles' collapse states.
void Slide::updateDragMode(bool on) {
    m_dragMode = on;
    for (auto* r : m_rows) {
        r->updateCollapseIcon(on);
        r->setIsDragMode(on);
    }
    resize();
}

void Slide::updateFont() {
    for (auto* r : m_rows)
        r->swapUniversalFont();
}

// Closes what it finds as well as reporting it, one thing per call: the question first, then
// delete mode, then drag mode. False means that nothing was open.
bool Slide::hasPopUp() {
    if (m_confirm) {
        closePopup();
        return true;
    }
    if (m_deleteMode) {
        updateDeleteMode(false);
        return true;
    }
    if (m_dragMode) {
        updateDragMode(false);
        return true;
    }
    return false;
}

void Slide::notify(const EventName& type) {
    EventDispatcher::instance().dispatchEvent(this, UIEvent(type, false));
}

// Ends the outline's use: listeners, question, key filter and rows all go. m_data is kept, and
// setData can fill the outline again.
void Slide::clear() {
    removeListeners();
    closePopup();
    watchKeys(nullptr);
    removeAllRows();
    EventDispatcher::instance().removeAllListenersOf(this);
    m_selectedIndex = -1;
}

} // namespace zorv
