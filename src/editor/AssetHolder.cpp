/*
 * Lets the user choose a kind of graphic for a slide and then shows the editor for it. animate()
 * brings up four buttons, chooseKind() moves the chosen one to the middle and asks for the asset
 * editor, and createAssets() opens the image panel, a chart surface or the picker. Later commands
 * arrive by name in updateScreen(). m_data refers to the slide's own XML node, m_kind holds the
 * current kind and m_pane the one open editor, which is replaced through dropPane().
 */
#include "editor/AssetHolder.h"

#include "graphics/content/ChartCatalogue.h"
#include "graphics/content/SlideAssets.h"
#include "graphics/editors/ChartGridEditor.h"
#include "graphics/editors/ChartLayout.h"
#include "graphics/editors/ChartSelector.h"
#include "graphics/editors/ChartSettings.h"
#include "graphics/image/ImageLayout.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Tween.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"
#include "ui/ViewRetirement.h"

#include <QTextStream>
#include <cmath>

namespace zorv {

namespace {
// The slide as XML text, so that two states of it can be compared; a null slide gives an empty
// text.
QString slideText(const QDomElement& slide) {
    QString text;
    if (!slide.isNull()) {
        QTextStream out(&text);
        slide.save(out, 0);
    }
    return text;
}
} // namespace

AssetHolder::AssetHolder(QGraphicsItem* parent) : UIView(parent) {
    auto make = [this](const QString& icon, const QString& kind, const QString& key,
                       const QString& fallback) {
        auto* b = new SpriteButton(this);
        b->setStyleName(QStringLiteral("defaultSpriteButtonStyle"));
        b->setStyle(QStringLiteral("color"), 0);
        b->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("top"));
        const QString label = DataHelper::getUiLabel(key);
        // An empty label and the text "Error" both count as no label, and the fallback word is
        // shown.
        b->setLabel((label.isEmpty() || label == QStringLiteral("Error")) ? fallback : label);
        b->setToolTip(DataHelper::getToolTipText(key, QStringLiteral("menu")));
        if (auto i = IconParser::instance().getIcon(icon))
            b->setIcon(std::move(i));
        // The object name carries the kind: onTap() reads it back, and chooseKind() finds the
        // chosen button by it.
        b->setObjectName(kind);
        b->setSize(AppScaleValue::INT_ASSET_HOLDER_SPLIT_WIDTH,
                   AppScaleValue::INT_ASSET_HOLDER_SPLIT_WIDTH);
        b->setVisible(false);
        EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this,
                                                     &AssetHolder::onTap);
        return b;
    };
    m_imageButton = make(QStringLiteral("ico_image"), SlideAssets::KIND_IMAGE,
                         QStringLiteral("image"), QStringLiteral("Image"));
    m_chartButton = make(QStringLiteral("ico_charts"), SlideAssets::KIND_NORMAL_CHART,
                         QStringLiteral("chart"), QStringLiteral("Chart"));
    m_diagramButton = make(QStringLiteral("ico_diagrams"), SlideAssets::KIND_NON_DATA_CHART,
                           QStringLiteral("diagram"), QStringLiteral("Diagram"));
    m_tableButton = make(QStringLiteral("ico_tables"), SlideAssets::KIND_TABLE,
                         QStringLiteral("table"), QStringLiteral("Table"));
    // The picker is made once and then shown or hidden, while the editor panes are created for
    // each use. A pick leads back to createAssets(), which looks at the slide again to decide what
    // to open.
    m_picker = new ChartSelector(SlideAssets::KIND_NON_DATA_CHART, this);
    m_picker->setVisible(false);
    EventDispatcher::instance().addEventListener(
        m_picker, EventConstants::EVENT_CHART_SELECTION_CHANGE, this, QStringLiteral("picked"),
        [this](Event&) { createAssets(); });
}

AssetHolder::~AssetHolder() = default;

void AssetHolder::setData(const QDomElement& slide) {
    // Copies of a QDomElement share one node, so changes made through m_data appear in the
    // caller's document.
    m_data = slide;
    if (slide.isNull()) {
        m_kind.clear();
        showButtons(false);
    }
}

// Also undoes what a choice left behind. The tweens are stopped first, since a fade still running
// would go on lowering the opacity that is set back to 1.
void AssetHolder::showButtons(bool show) {
    for (SpriteButton* b : {m_imageButton, m_chartButton, m_diagramButton, m_tableButton}) {
        Tween::killTweensOf(b);
        b->setVisible(show);
        b->setEnabled(show);
        b->setOpacity(1);
    }
}

void AssetHolder::animate() {
    showButtons(true);
    // Needed at each showing because an earlier choice slid one button away from its place.
    align();
    for (SpriteButton* b : {m_imageButton, m_chartButton, m_diagramButton, m_tableButton})
        b->setX(0);
    if (m_data.isNull())
        return;
    // The slide's own graphic is chosen as a tap would choose it.
    if (const QString kind = SlideAssets::assetKind(m_data); !kind.isEmpty())
        chooseKind(kind);
}

void AssetHolder::chooseKind(const QString& kind) {
    // Numbers this choice. The completion below compares it, so one that belongs to a cancelled or
    // superseded choice does nothing.
    const int choice = ++m_choice;
    const ZorvModel& model = ZorvModel::instance();
    // Records the state at opening for leftUntouched(). It has to precede the table case below,
    // which sets hasChanges; taken after it, a table could not count as opened clean.
    m_openedClean = !model.hasChanges;
    m_openedSaves = model.savedCount;
    m_openedSlide = slideText(m_data);
    if (kind == SlideAssets::KIND_TABLE)
        ZorvModel::instance().hasChanges = true;
    SpriteButton* chosen = nullptr;
    for (SpriteButton* b : {m_imageButton, m_chartButton, m_diagramButton, m_tableButton}) {
        b->setEnabled(false); // one choice per showing
        if (b->objectName() == kind)
            chosen = b;
        else
            Tween::to(b, 0.4, {{QStringLiteral("alpha"), 0.0}});
    }
    // The tween may finish after this view is gone, so the completion holds a guarded pointer and
    // checks it first.
    QPointer<AssetHolder> self(this);
    auto done = [self, choice, kind] {
        if (!self || self->m_choice != choice)
            return;
        self->m_kind = kind;
        self->showButtons(false);
        self->raise(EventConstants::EVENT_ASSET_SCREEN_UPDATE,
                    {{QStringLiteral("expand"), Constants::STR_VIEW_ASSET_EDITOR}});
    };
    // No button stands for this kind, so there is no movement to wait for and the next step
    // follows at once.
    if (!chosen) {
        done();
        return;
    }
    const double side = AppScaleValue::INT_ASSET_HOLDER_SPLIT_WIDTH;
    TweenOptions o;
    o.onComplete = done;
    // Slides the button to the vertical middle, rounded down to a whole number: a height of 601
    // and a side of 100 give 250.
    Tween::to(chosen, 0.4, {{QStringLiteral("y"), std::floor((height() - side) / 2)}}, o);
}

// The new number voids the pending completion, and stopping the tweens ends the movement. The
// buttons stay disabled until showButtons(true) enables them.
void AssetHolder::cancelChoice() {
    ++m_choice;
    for (SpriteButton* b : {m_imageButton, m_chartButton, m_diagramButton, m_tableButton})
        Tween::killTweensOf(b);
}

// A graphic already in the slide wins over the kind that was tapped. Without one, an image or a
// table still opens its editor directly, while the other kinds go to the picker first. When the
// picker reports a choice this runs again, and a chart then found in the slide opens its surface.
// With no kind at all nothing happens.
void AssetHolder::createAssets() {
    const QString own = SlideAssets::assetKind(m_data);
    if (!own.isEmpty())
        m_kind = own;
    if (m_kind == SlideAssets::KIND_IMAGE)
        openImage();
    else if (m_kind == SlideAssets::KIND_TABLE || !own.isEmpty())
        openSurface(m_kind);
    else if (!m_kind.isEmpty())
        createSelector(m_kind);
}

void AssetHolder::dropPane() {
    if (!m_pane)
        return;
    UIView* pane = m_pane;
    // Emptied before the teardown, so that code called back from it sees no open pane.
    m_pane = nullptr;
    Tween::killTweensOf(pane);
    // Each editor type is cleared through its own class, so a new kind of pane needs its own
    // branch here.
    if (auto* p = qobject_cast<ImageLayout*>(pane))
        p->clear();
    else if (auto* s = qobject_cast<ChartLayout*>(pane))
        s->clear();
    else if (auto* g = qobject_cast<ChartGridEditor*>(pane))
        g->clear();
    else if (auto* t = qobject_cast<ChartSettings*>(pane))
        t->clear();
    ViewRetirement::letGo(this, pane);
    ViewRetirement::dispose(pane);
}

// Leaves the pane fully transparent, so the caller has to start fadeIn(). The picker lies at z 4:
// a pane at 5 covers it, one at 1 stays beneath it.
void AssetHolder::placePane(UIView* pane, double z) {
    dropPane();
    m_pane = pane;
    pane->setOpacity(0);
    pane->setZValue(z);
    pane->setPos(0, 0);
    pane->setSize(width(), height());
    pane->setParentItem(this);
}

void AssetHolder::fadeIn(UIView* pane, double seconds) {
    Tween::to(pane, seconds, {{QStringLiteral("alpha"), 1.0}});
}

void AssetHolder::showPane(UIView* pane, double fadeSeconds) {
    placePane(pane, 5);
    fadeIn(pane, fadeSeconds);
}

void AssetHolder::openImage() {
    m_picker->setVisible(false);
    auto* panel = new ImageLayout();
    // Shown once its view is built.
    EventDispatcher::instance().addEventListener(
        panel, ImageLayout::EVENT_CREATION_COMPLETE, this, QStringLiteral("imageReady"),
        [this, panel](Event&) {
            fadeIn(panel, 0.2);
            raise(EventConstants::EVENT_ASSET_SELECTION_CHANGE,
                  {{QStringLiteral("menu"), SlideAssets::KIND_IMAGE},
                   {QStringLiteral("selector"), false}});
        });
    placePane(panel, 5);
    panel->setData(m_data);
}

void AssetHolder::openSurface(const QString& kind) {
    // Opening alone already marks the model as changed; hideCurrentScreen() takes that back if the
    // slide is found untouched.
    ZorvModel::instance().hasChanges = true;
    auto* surface = new ChartLayout(kind);
    // Beneath the picker, which may still be fading out over it.
    placePane(surface, 1);
    surface->data(m_data); // builds the chart at once
    surface->setVisible(true);
    // updateScreen() sets m_animate to false for a live edit or an insert, and this branch sets it
    // back to true. The slower change therefore applies to a single opening.
    if (!m_animate) {
        // Replacing a picked or shown graphic: the picker gives way slowly.
        surface->setX(0);
        if (m_picker->isVisible()) {
            Tween::killTweensOf(m_picker);
            QPointer<ChartSelector> picker = m_picker;
            TweenOptions o;
            // The picker is gone after 0.8 seconds, 0.2 of delay and 0.6 of fading, while the
            // surface beneath is fully visible after 0.3. The view is thus not left blank in
            // between.
            o.delay = 0.2;
            o.onComplete = [picker] {
                if (picker)
                    picker->setVisible(false);
            };
            Tween::to(m_picker, 0.6, {{QStringLiteral("alpha"), 0.0}}, o);
        }
        m_animate = true;
        fadeIn(surface, 0.3);
    } else {
        m_picker->setVisible(false);
        fadeIn(surface, 0.2);
    }
    raise(EventConstants::EVENT_ASSET_SELECTION_CHANGE,
          {{QStringLiteral("menu"), kind}, {QStringLiteral("selector"), false}});
}

void AssetHolder::createSelector(const QString& kind) {
    // An open editor is removed first, since one placed at z 5 would cover the picker.
    dropPane();
    m_picker->setChartType(kind);
    m_picker->setSize(width(), height());
    m_picker->setVisible(true);
    m_picker->setOpacity(0);
    m_picker->setZValue(4);
    QPointer<AssetHolder> self(this);
    TweenOptions o;
    // The slide is handed over only after the fade, and not if the picker was hidden in the
    // meantime.
    o.onComplete = [self] {
        if (self && self->m_picker->isVisible())
            self->m_picker->data(self->m_data);
    };
    Tween::to(m_picker, 0.3, {{QStringLiteral("alpha"), 1.0}}, o);
    raise(EventConstants::EVENT_ASSET_SELECTION_CHANGE,
          {{QStringLiteral("menu"), kind}, {QStringLiteral("selector"), true}});
}

void AssetHolder::updateScreen(const QString& menu, const QVariant& menuData) {
    // Null when no pane is open or the pane is of another type. Crop, rotate and reset then match
    // no branch and are ignored.
    auto* image = qobject_cast<ImageLayout*>(m_pane.data());
    // Commands are compared letter by letter, so senders must use these exact spellings,
    // "inserChart" included.
    if (menu == QStringLiteral("chartLiveEdit")) {
        m_animate = false;
        createAssets();
    } else if (menu == QStringLiteral("chartGrid")) {
        auto* grid = new ChartGridEditor();
        // The pane is placed and sized before it receives its data.
        showPane(grid, 0.3);
        grid->data(m_data);
    } else if (menu == QStringLiteral("chartSettings")) {
        auto* settings = new ChartSettings();
        showPane(settings, 0.3);
        settings->data(m_data);
    } else if (menu == QStringLiteral("inserChart")) {
        m_animate = false;
        m_picker->applyChart();
    } else if (menu == QStringLiteral("crop") && image) {
        image->toggleCropMode();
    } else if (menu == QStringLiteral("rotate") && image) {
        image->toggleRotate();
    } else if (menu == QStringLiteral("reset") && image) {
        image->resetImage();
    } else if (menu == QStringLiteral("updateChart")) {
        updateChart(menuData);
    } else if (menu == QStringLiteral("updateTable")) {
        QDomElement table = m_data.firstChildElement(SlideAssets::STR_TABLE);
        // A slide without a table ignores the command. Otherwise the attribute is written into the
        // slide's own node, and the surface is built anew to show it.
        if (!table.isNull()) {
            table.setAttribute(QStringLiteral("layout"), menuData.toString());
            clearLayouts();
            m_kind = SlideAssets::KIND_TABLE;
            openSurface(m_kind);
        }
    } else if (menu.startsWith(QStringLiteral("delete"))) {
        // Drops the six letters of "delete"; what remains is the kind.
        const QString kind = menu.mid(6);
        clearLayouts();
        drawBackground();
        // Only an actual removal marks the model as changed.
        if (SlideAssets::deleteAsset(m_data))
            ZorvModel::instance().hasChanges = true;
        // After deleting a chart or diagram the picker opens for the same kind, so another can be
        // chosen. For other kinds the slide editor is asked for.
        if (kind == SlideAssets::KIND_NORMAL_CHART || kind == SlideAssets::KIND_NON_DATA_CHART) {
            m_kind = kind;
            createSelector(kind);
        } else {
            raise(EventConstants::EVENT_ASSET_SCREEN_UPDATE,
                  {{QStringLiteral("expand"), Constants::STR_VIEW_SLIDE_EDITOR}});
        }
    } else if (menu == QStringLiteral("showSlideEditor")) {
        hideCurrentScreen();
    }
}

void AssetHolder::updateChart(const QVariant& choice) {
    const QDomElement catalogue = ZorvModel::instance().xmlChartType;
    // The choice may be a catalogue row itself or just a text, which is then looked up in the
    // catalogue.
    QDomElement row = UIEvent::element(choice);
    if (row.isNull())
        row = ChartCatalogue::row(catalogue, choice.toString());
    QDomElement charts = m_data.firstChildElement(SlideAssets::STR_CHARTS);
    if (charts.isNull() || row.isNull())
        return;
    const QString type = charts.attribute(QStringLiteral("chartType"));
    const QString name = row.attribute(QStringLiteral("chartName"));
    // Category and sub-name are taken from the first catalogue entry with this chart name, even if
    // the name occurs in several places.
    const auto first = ChartCatalogue::firstEntryFor(catalogue, name);
    // The two types store different attributes: one keeps alignment and category, the other a
    // sub-name. In both cases the old editor is closed before the attributes change, and a new
    // surface then reads them.
    if (type == SlideAssets::KIND_NORMAL_CHART) {
        clearLayouts();
        charts.setAttribute(QStringLiteral("chartName"), name);
        charts.setAttribute(QStringLiteral("chartAlign"),
                            row.attribute(QStringLiteral("chartAlign")));
        charts.setAttribute(QStringLiteral("chartCategory"),
                            first.category.attribute(QStringLiteral("name")));
        openSurface(type);
    } else if (type == SlideAssets::KIND_NON_DATA_CHART) {
        clearLayouts();
        charts.setAttribute(QStringLiteral("chartName"), name);
        charts.setAttribute(QStringLiteral("subName"),
                            first.entry.attribute(QStringLiteral("name")));
        openSurface(type);
    }
}

// True only if the model was clean at opening, has not been saved since and the slide still reads
// the same. A save in between moves the count, say from 3 to 4, and the answer is false even when
// the text matches.
bool AssetHolder::leftUntouched() const {
    const ZorvModel& model = ZorvModel::instance();
    if (!m_openedClean || model.savedCount != m_openedSaves || m_data.isNull())
        return false;
    return slideText(m_data) == m_openedSlide;
}

void AssetHolder::hideCurrentScreen() {
    // Opening a graphic and going back without an edit is no change to save.
    if (leftUntouched())
        ZorvModel::instance().hasChanges = false;
    // Raised after the change flag is settled, so a listener that reads the flag gets the final
    // value.
    raise(EventConstants::EVENT_ASSET_SCREEN_UPDATE,
          {{QStringLiteral("expand"), Constants::STR_VIEW_SLIDE_EDITOR}});
    drawBackground();
}

void AssetHolder::clearLayouts() {
    showButtons(false);
    dropPane();
    // The fade is stopped before the picker is hidden, so it does not go on changing the opacity
    // of a hidden picker.
    Tween::killTweensOf(m_picker);
    m_picker->setVisible(false);
    drawBackground();
}

void AssetHolder::align() {
    const double bw = AppScaleValue::INT_ASSET_HOLDER_SPLIT_WIDTH;
    const double gap = AppScaleValue::INT_PAD_20;
    // Centres four squares and three gaps. With a height of 500, squares of 80 and gaps of 20, the
    // tops are 60, 160, 260 and 360, leaving 60 free below. If the view is too short, y starts
    // negative and the column overhangs equally at both ends.
    double y = (height() - 4 * bw - 3 * gap) / 2;
    for (SpriteButton* b : {m_imageButton, m_chartButton, m_diagramButton, m_tableButton}) {
        b->setPos(0, y);
        y += bw + gap;
    }
}

void AssetHolder::drawBackground() {
    auto& g = graphics();
    g.clear();
    g.beginFill(0xE5E5E5);
    g.drawRect(0, 0, width(), height());
    g.endFill();
}

void AssetHolder::sizeChanged() {
    drawBackground();
    // The open pane and the picker follow the full size of the view; the buttons keep their size
    // and are only centred again.
    if (m_pane)
        m_pane->setSize(width(), height());
    m_picker->setSize(width(), height());
    align();
}

void AssetHolder::onTap(Event& e) {
    if (auto* b = qobject_cast<SpriteButton*>(e.currentTarget()))
        chooseKind(b->objectName());
}

void AssetHolder::raise(const EventName& type, const QVariantMap& data) {
    // Raised as a bubbling event, so the views above this one can listen for it.
    EventDispatcher::instance().dispatchEvent(this, UIEvent(type, true, false, data));
}

} // namespace zorv
