/*
 * Turns the catalogue into a choice of category and entry, and that choice into XML on the slide.
 * data() loads the categories and selects the first; later picks, from the fixed list or from a
 * drop-down, meet in lstIndexChangeHandler, which moves the indexes and lets showSelection refresh
 * labels, catalogue row, preview and layout. The slide's charts element is written only by
 * applyChart, which relies on the row showSelection found last. On a phone a second button stands
 * in for the fixed entry list, so just one of m_entryList and m_entryButton is set.
 */
#include "graphics/editors/ChartSelector.h"

#include "graphics/content/ChartCatalogue.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/content/DiagramLibrary.h"
#include "model/AppScaleValue.h"
#include "model/ComponentConstants.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/QZStyleFactory.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/popup/PopUpManager.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

#include <QFileInfo>

namespace zorv {

namespace {
// These names tell the two levels apart in lstIndexChangeHandler and showChartListPopUp, and
// m_openList holds one of them while a drop-down is open.
const QString kMainList = QStringLiteral("mainList");
const QString kSubList = QStringLiteral("subList");
constexpr uint kPaneColor = 0xE5E5E5;
constexpr uint kColumnColor = 0xF2F2F2;
constexpr uint kLineColor = 0xC8C8C8;
} // namespace

// Both XML roots are fetched from the model once, here, so the model must have them loaded before
// a selector is constructed.
ChartSelector::ChartSelector(const QString& chartType, QGraphicsItem* parent)
    : UIView(parent), m_chartType(chartType), m_catalogue(ZorvModel::instance().xmlChartType),
      m_library(ZorvModel::instance().xmlNonDataChart) {
    createChildren();
}

ChartSelector::~ChartSelector() {
    // The drop-down was created through the popup manager and is handed back to it. The guarded
    // pointer is null if the list has already been destroyed.
    if (m_dropDown)
        PopUpManager::instance().removePopUp(m_dropDown);
}

SpriteButton* ChartSelector::makeButton() {
    auto* button = new SpriteButton(this);
    button->setStyleName(StyleUtils::STYLE_DEFAULT_SPRITE_BUTTON);
    button->setStyle(QStringLiteral("color"), 0x000000u);
    button->setStyle(QStringLiteral("iconPlacement"), ComponentConstants::ICON_ALIGNMENT_RIGHT);
    if (auto icon = IconParser::instance().getIcon(QStringLiteral("ico_downarrow")))
        button->setIcon(std::move(icon));
    return button;
}

void ChartSelector::createChildren() {
    const bool phone = ZorvModel::instance().isPhone;
    // release() gives up the smart pointer's ownership; the parent set just below owns the label
    // from then on.
    m_title = QZDisplayUtils::createLabel(DataHelper::getUiLabel(QStringLiteral("chartseltitle")),
                                          QZStyleFactory::STYLE_BLACK_CONTENT, 100,
                                          AppScaleValue::INT_PAD_40)
                  .release();
    m_title->setParentItem(this);
    m_categoryButton = makeButton();
    m_heading = QZDisplayUtils::createLabel(QString(), QZStyleFactory::STYLE_BLACK_CONTENT, 100,
                                            AppScaleValue::INT_PAD_40)
                    .release();
    m_heading->setParentItem(this);
    // The heading is created on a phone too and merely hidden, so updateHeading can use it without
    // a check.
    m_heading->setVisible(!phone);
    updateHeading();
    if (phone) {
        m_entryButton = makeButton();
    } else {
        m_entryList = new ChartDropDownList(this);
        EventDispatcher::instance().addEventListener(m_entryList, ChartDropDownList::EVENT_CHANGE,
                                                     this, &ChartSelector::onEntryList);
    }
    m_preview = new ChartPreview(this);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_categoryButton, PlatformEvents::CLICK, this,
                       &ChartSelector::onCategoryButton);
    if (m_entryButton)
        d.addEventListener(m_entryButton, PlatformEvents::CLICK, this,
                           &ChartSelector::onEntryButton);
}

void ChartSelector::updateHeading() {
    m_heading->setText(DataHelper::getUiLabel(m_chartType == Constants::CHART_TYPE_NON_DATA
                                                  ? QStringLiteral("diagramadd")
                                                  : QStringLiteral("chartselect")));
}

// Forgets the slide and the whole choice, because categories belong to one chart type. Until
// data() is called again, applyChart and the drop-downs do nothing.
void ChartSelector::setChartType(const QString& type) {
    closeDropDown();
    m_chartType = type;
    updateHeading();
    m_slide = QDomElement();
    m_categories.clear();
    m_entries.clear();
    m_category = m_entry = -1;
    m_row = QDomElement();
    if (m_entryList)
        m_entryList->setItems({});
}

// Yields a null element when nothing is chosen. Reading an attribute of a null element gives an
// empty string, so callers can chain attribute() without a check.
QDomElement ChartSelector::selectedCategory() const {
    return m_category >= 0 && m_category < m_categories.size() ? m_categories[m_category]
                                                               : QDomElement();
}

QDomElement ChartSelector::selectedEntry() const {
    return m_entry >= 0 && m_entry < m_entries.size() ? m_entries[m_entry] : QDomElement();
}

void ChartSelector::data(const QDomElement& slide) {
    m_slide = slide;
    m_categories = ChartCatalogue::categories(m_catalogue, m_chartType);
    // The choice starts at the first category and its first entry, whatever charts element the
    // slide already has.
    selectCategory(0);
    showSelection();
}

// Moves to a category and its first entry, with -1 for either when its list is empty. The labels,
// m_row and the preview still belong to the old choice afterwards, so a call to showSelection has
// to follow. The index must not be negative, as only the upper bound is checked.
void ChartSelector::selectCategory(int index) {
    m_category = index < m_categories.size() ? index : -1;
    m_entries = ChartCatalogue::entries(selectedCategory());
    m_entry = m_entries.isEmpty() ? -1 : 0;
    if (m_entryList) {
        m_entryList->setItems(m_entries);
        m_entryList->setSelectedIndex(m_entry);
    }
}

void ChartSelector::showSelection() {
    m_categoryButton->setLabel(selectedCategory().attribute(QStringLiteral("name")));
    if (m_entryButton)
        m_entryButton->setLabel(selectedEntry().attribute(QStringLiteral("name")));
    // The entry and the catalogue row are separate elements joined by chartName; applyChart and
    // loadPreview work from the row.
    m_row =
        ChartCatalogue::row(m_catalogue, selectedEntry().attribute(QStringLiteral("chartName")));
    loadPreview();
    updateDisplayList();
}

void ChartSelector::loadPreview() {
    const QString name = m_row.attribute(QStringLiteral("chartName"));
    if (name.isEmpty()) {
        m_previewPath.clear();
        m_preview->setPicture(QImage());
        return;
    }
    m_previewPath =
        QStringLiteral("assets/chartimage/") + name +
        (AppScaleValue::INT_PAD_1 > 1.5 ? QStringLiteral("@2x.jpg") : QStringLiteral(".jpg"));
    // A missing or unreadable picture leaves the placeholder. The preview is
    // drawn larger than the plain picture, so the sharper one is drawn when
    // the app has it.
    QImage picture(Paths::instance().appFile(m_previewPath));
    if (!picture.isNull() && !m_previewPath.endsWith(QLatin1String("@2x.jpg"))) {
        const QString sharper = m_previewPath.chopped(4) + QStringLiteral("@2x.jpg");
        const QImage large(Paths::instance().appFile(sharper));
        if (!large.isNull())
            picture = large;
    }
    m_preview->setPicture(picture);
}

// Common end of the list and drop-down events. A name other than kMainList counts as the entry
// list, and an index outside the list leaves the choice and an open drop-down as they are.
void ChartSelector::lstIndexChangeHandler(const QString& list, int index) {
    ZorvModel::instance().hasChanges = true;
    if (index < 0)
        return;
    if (list == kMainList) {
        if (index >= m_categories.size())
            return;
        selectCategory(index);
    } else {
        if (index >= m_entries.size())
            return;
        m_entry = index;
        if (m_entryList)
            m_entryList->setSelectedIndex(index);
    }
    // When the call comes from onDropDownChange, the parameter list refers to m_openList itself,
    // which closeDropDown empties; it must not be read after this line. Closing before
    // showSelection also spares the layout from placing a drop-down that is about to go.
    closeDropDown();
    showSelection();
}

void ChartSelector::onEntryList(Event& e) {
    // An event without selectedIndex yields -1, which the handler does not take as a choice.
    lstIndexChangeHandler(kSubList, e.data.value(QStringLiteral("selectedIndex"), -1).toInt());
}

void ChartSelector::onCategoryButton(Event&) {
    showChartListPopUp(kMainList);
}

void ChartSelector::onEntryButton(Event&) {
    showChartListPopUp(kSubList);
}

void ChartSelector::showChartListPopUp(const QString& list) {
    // At most one drop-down exists at a time, so opening the second list closes the first.
    closeDropDown();
    if (m_slide.isNull() || m_categories.isEmpty())
        return;
    auto& manager = PopUpManager::instance();
    m_dropDown = manager.createPopUp<ChartDropDownList>(this, true);
    m_openList = list;
    const QList<QDomElement> items = list == kMainList ? m_categories : m_entries;
    const double rowH = AppScaleValue::INT_NORMAL_BUTTON_HEIGHT + AppScaleValue::INT_PAD_10;
    // The list is as high as its rows but no more than half the pane: with rows of 50 in a pane
    // 600 high, 4 items take 200 and 10 items stop at 300.
    m_dropDown->setSize(m_categoryButton->width(), std::min(items.size() * rowH, height() / 2));
    m_dropDown->setItems(items);
    m_dropDown->setSelectedIndex(-1);
    if (m_dropDown->list())
        m_dropDown->list()->activate(0);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_dropDown, ChartDropDownList::EVENT_CHANGE, this,
                       &ChartSelector::onDropDownChange);
    d.addEventListener(m_dropDown, PopUpManager::MOUSE_DOWN_OUTSIDE, this,
                       &ChartSelector::onDropDownOutside);
    // Comes after setSize because the position is worked out from the list's height.
    placeDropDown();
}

void ChartSelector::placeDropDown() {
    if (!m_dropDown)
        return;
    SpriteButton* button =
        m_openList == kSubList && m_entryButton ? m_entryButton.data() : m_categoryButton.data();
    // The list is centred on the lower edge of its button and held at the scene's top: an edge at
    // 400 and a height of 300 give y = 250, while an edge at 120 would give -30 and becomes 0.
    const QPointF bottom = button->mapToScene(QPointF(0, button->height()));
    m_dropDown->setPos(bottom.x(), std::max(0.0, bottom.y() - m_dropDown->height() / 2));
}

void ChartSelector::onDropDownChange(Event& e) {
    lstIndexChangeHandler(m_openList, e.data.value(QStringLiteral("selectedIndex"), -1).toInt());
}

void ChartSelector::onDropDownOutside(Event&) {
    closeDropDown();
}

void ChartSelector::closeDropDown() {
    m_openList.clear();
    if (!m_dropDown)
        return;
    ChartDropDownList* list = m_dropDown;
    // The member is cleared and the listeners are taken off before the manager removes the list,
    // so a nested call finds nothing to close and the removal cannot report back to this pane.
    m_dropDown.clear();
    EventDispatcher::instance().removeAllListenersOn(list);
    PopUpManager::instance().removePopUp(list);
}

// Needs a slide and a catalogue row, and does nothing without them. For a data chart the library
// entry stays null; for a diagram it must exist before anything is written.
void ChartSelector::applyChart() {
    if (m_slide.isNull() || m_row.isNull())
        return;
    ZorvModel::instance().hasChanges = true;
    const QString category = selectedCategory().attribute(QStringLiteral("name"));
    const QString subName = selectedEntry().attribute(QStringLiteral("name"));
    const bool diagram = m_chartType == Constants::CHART_TYPE_NON_DATA;
    const QDomElement entry =
        diagram ? DiagramLibrary::entry(m_library, m_row.attribute(QStringLiteral("chartName")))
                : QDomElement();
    if (diagram && entry.isNull())
        return; // the package's resources disagree; write nothing half-made
    // An existing charts element is changed in place, so the slide does not gain a second one.
    QDomElement charts = m_slide.firstChildElement(QStringLiteral("charts"));
    if (charts.isNull()) {
        QDomDocument doc = m_slide.ownerDocument();
        charts = diagram ? ChartsElement::createDiagram(doc, m_row, subName, category, entry)
                         : ChartsElement::createDataChart(doc, m_row, category);
        m_slide.appendChild(charts);
    } else {
        ChartsElement::applyChoice(charts, m_row, subName, category, entry);
    }
    // Sent after the XML is complete, so a listener that reads the slide finds the new choice.
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EventConstants::EVENT_CHART_SELECTION_CHANGE));
}

void ChartSelector::updateDisplayList() {
    const double w = width();
    const double h = height();
    const double p10 = AppScaleValue::INT_PAD_10;
    const double p20 = AppScaleValue::INT_PAD_20;
    const double buttonH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + p10;
    const double titleH = AppScaleValue::INT_PAD_40;
    Graphics& g = graphics();
    g.clear();
    g.beginFill(kPaneColor);
    g.drawRect(0, 0, w, h);
    g.endFill();
    if (!ZorvModel::instance().isPhone) {
        const double column = w * 0.35;
        g.beginFill(kColumnColor);
        g.drawRect(0, 0, column, h);
        g.endFill();
        g.beginFill(kLineColor);
        g.drawRect(column - 1, 0, 1, h);
        g.endFill();
        m_title->setPos(p10, p10);
        m_title->setSize(std::max(0.0, column - p10), titleH);
        m_categoryButton->setPos(0, p10 + titleH);
        m_categoryButton->setSize(column, buttonH);
        const double headingY = m_categoryButton->y() + buttonH + p20;
        m_heading->setPos(p10, headingY);
        m_heading->setSize(std::max(0.0, column - p10), titleH);
        g.beginFill(kLineColor);
        g.drawRect(0, headingY + titleH, column, 1);
        g.endFill();
        if (m_entryList) {
            m_entryList->setPos(0, headingY + titleH + 1);
            m_entryList->setSize(column, std::max(0.0, h - m_entryList->y()));
        }
        // Never wider than the room beside the column: a tall pane does not cut it.
        const double side = std::max(0.0, std::min(h - p20, w - column - AppScaleValue::INT_PAD_5));
        // For a pane of 1000x600 the column is 350 wide. With pads of 20 and 5 the side is
        // min(580, 645) = 580, which puts the preview at x = 385, y = 10.
        m_preview->setSize(side, side);
        // Centred both ways: equal margins above and below, no strip at the foot.
        m_preview->setPos(column + (w - column - side) / 2, (h - side) / 2);
    } else {
        g.beginFill(kColumnColor);
        // This height ends exactly at the lower edge of the second button: top pad, title, two
        // buttons and the gap between them.
        g.drawRect(0, 0, w, p10 + titleH + 2 * buttonH + AppScaleValue::INT_PAD_1);
        g.endFill();
        m_title->setPos(p10, p10);
        m_title->setSize(std::max(0.0, w - p10), titleH);
        m_categoryButton->setPos(0, p10 + titleH);
        m_categoryButton->setSize(w, buttonH);
        // Follows the lower edge of the last button placed; the line and the preview hang from it.
        double bottom = m_categoryButton->y() + buttonH;
        if (m_entryButton) {
            m_entryButton->setPos(0, bottom + AppScaleValue::INT_PAD_1);
            m_entryButton->setSize(w, buttonH);
            bottom = m_entryButton->y() + buttonH;
        }
        g.beginFill(kLineColor);
        g.drawRect(0, bottom, w, 1);
        g.endFill();
        const double top = bottom + p20;
        m_preview->setPos(p10, top);
        m_preview->setSize(std::max(0.0, w - 2 * p10), std::max(0.0, h - top - p10));
    }
    // An open drop-down has to follow its button when the layout moves it.
    placeDropDown();
    update();
}

} // namespace zorv
