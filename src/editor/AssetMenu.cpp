/*
 * Builds and runs the graphics menu: a dark bar with the back arrow, title and actions, and a
 * light row of commands under it. updateViewData throws the old controls away, creates those the
 * kind calls for and lays them out; layout runs again when the size changes. Buttons carry their
 * command in the object name, so the name given at creation is what onTap later compares or sends.
 * Taps and stepper changes end in sendCommand, which packs the command and its optional data into
 * one bubbling event.
 */
#include "editor/AssetMenu.h"

#include "graphics/content/ChartCatalogue.h"
#include "graphics/content/SlideAssets.h"
#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

namespace zorv {

namespace {
// An empty text and the literal word "Error" both count as no label, and the fallback is shown
// instead.
QString label(const QString& key, const QString& fallback) {
    const QString text = DataHelper::getUiLabel(key);
    return (text.isEmpty() || text == QStringLiteral("Error")) ? fallback : text;
}
// The two lists run in parallel: one counter in updateViewData reads both, so a layout added here
// needs its icon at the same place in the second list. The layout string is also the button's
// object name and the data sent with "updateTable".
const QStringList kTableLayouts{"-1,-1", "0,0", "0,-1", "-3,-1", "-3,0"};
const QStringList kTableLayoutIcons{"ico_table_plane", "ico_table_header_column",
                                    "ico_table_header", "ico_table_header_footer",
                                    "ico_table_header_column_footer"};
} // namespace

AssetMenu::AssetMenu(QGraphicsItem* parent) : UIView(parent) {}

AssetMenu::~AssetMenu() = default;

// For a picker's bar the prefix is cut off, so "assetSeletor:normalChart" gives "normalChart";
// other kinds come back whole.
QString AssetMenu::baseKind() const {
    return isSelector() ? m_kind.mid(SELECTOR_PREFIX.size()) : m_kind;
}

// The button becomes a child of the menu, which is how clear gets rid of it. If the icon isn't
// found the button simply goes without one.
SpriteButton* AssetMenu::makeButton(const QString& icon, const QString& name, double w, double h) {
    auto* b = new SpriteButton(this);
    if (!icon.isEmpty())
        if (auto i = IconParser::instance().getIcon(icon))
            b->setIcon(std::move(i));
    b->setObjectName(name);
    b->setSize(w, h);
    EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this, &AssetMenu::onTap);
    return b;
}

// Builds from nothing each time. The kind is stored first because isSelector and baseKind read it,
// and clear has to run before the first new control, since it removes the menu's children and
// resets the pointers to them.
void AssetMenu::updateViewData(const QString& kind, const QDomElement& slide) {
    m_kind = kind;
    m_data = slide;
    clear();
    const double u = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    m_titleLabel = new SpriteTextFeild(this);
    m_titleLabel->setEditable(false);
    m_titleLabel->setStyleName(QStringLiteral("plain14"));
    m_titleLabel->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_16);
    m_titleLabel->setStyle(QStringLiteral("color"), 0xFFFFFF);
    const QString base = baseKind();
    const bool known = base == SlideAssets::KIND_IMAGE || base == SlideAssets::KIND_NORMAL_CHART ||
                       base == SlideAssets::KIND_NON_DATA_CHART || base == SlideAssets::KIND_TABLE;
    // An empty or unknown kind ends here with a bare bar and an empty title. No back arrow exists
    // then, so goBack returns false.
    if (!known) {
        m_titleLabel->setText(QString());
        layout();
        return;
    }
    const double backSide =
        (base == SlideAssets::KIND_IMAGE && !isSelector()) ? AppScaleValue::INT_PAD_40 : u;
    m_backButton = makeButton(QString(), QStringLiteral("back"), backSide, backSide);
    // A new style drops the icon, so the icon comes after it.
    m_backButton->setStyleName(QStringLiteral("iconDocListButtonSkin"));
    m_backButton->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_back_arrow")));
    // A picker's bar has Select in place of Delete, and neither command row nor stepper.
    if (isSelector()) {
        m_titleLabel->setText(base == SlideAssets::KIND_NORMAL_CHART
                                  ? QStringLiteral("Select chart")
                                  : QStringLiteral("Select diagram"));
        // The height leaves INT_PAD_5 free above and below once layout has centred the button in
        // the bar.
        m_selectButton =
            makeButton(QString(), QStringLiteral("select"), 3 * AppScaleValue::INT_PAD_40,
                       u - 2 * AppScaleValue::INT_PAD_5);
        m_selectButton->setStyleName(QStringLiteral("menuSelectionButtonSkin"));
        m_selectButton->setLabel(label(QStringLiteral("insert"), QStringLiteral("Select")));
    } else {
        static const QMap<QString, QString> titles{{"image", "Image"},
                                                   {"normalChart", "Chart"},
                                                   {"nonDataChart", "Diagram"},
                                                   {"table", "Table"}};
        m_titleLabel->setText(titles.value(base));
        m_deleteButton =
            makeButton(QStringLiteral("ico_deletegraph"), QStringLiteral("delete"), u, u);
        if (base == SlideAssets::KIND_IMAGE) {
            m_commands << makeButton(QStringLiteral("ico_image_crop"), QStringLiteral("crop"), u, u)
                       << makeButton(QStringLiteral("ico_image_rotate"), QStringLiteral("rotate"),
                                     u, u)
                       << makeButton(QStringLiteral("ico_image_reset"), QStringLiteral("reset"), u,
                                     u);
        } else if (base == SlideAssets::KIND_NORMAL_CHART) {
            // Each entry holds the command, which doubles as object name, then the label's key and
            // its fallback text.
            const QList<QPair<QString, QPair<QString, QString>>> tabs{
                {"chartLiveEdit", {"chartbutton", "Chart"}},
                {"chartGrid", {"gridbutton", "Grid"}},
                {"chartSettings", {"settingbutton", "Settings"}}};
            for (const auto& [menu, text] : tabs) {
                auto* b = makeButton(QString(), menu, 2 * u, u * 0.75);
                b->setStyleName(QStringLiteral("iconToogleButtonBarSkin"));
                b->setLabel(label(text.first, text.second));
                m_commands << b;
            }
            // The first tab is marked without sending its command; a command goes out only when
            // the user taps another tab.
            m_selectedTab = QStringLiteral("chartLiveEdit");
            showSelectedTab();
        } else if (base == SlideAssets::KIND_TABLE) {
            for (int i = 0; i < kTableLayouts.size(); ++i)
                m_commands << makeButton(kTableLayoutIcons[i], kTableLayouts[i], u, u);
        }
        // The stepper walks through the catalogue rows of the slide's own kind, so a chart can't
        // be stepped into a diagram. Phones get none.
        if ((base == SlideAssets::KIND_NORMAL_CHART || base == SlideAssets::KIND_NON_DATA_CHART) &&
            !ZorvModel::instance().isPhone) {
            const QDomElement catalogue = ZorvModel::instance().xmlChartType;
            const QList<QDomElement> rows = ChartCatalogue::rows(catalogue, base);
            const QString current = m_data.firstChildElement(SlideAssets::STR_CHARTS)
                                        .attribute(QStringLiteral("chartName"));
            // If the slide's chart name isn't in the catalogue the stepper starts at the first
            // row; if the third row matches, start is 2.
            int start = 0;
            for (int i = 0; i < rows.size(); ++i)
                if (rows[i].attribute(QStringLiteral("chartName")) == current) {
                    start = i;
                    break;
                }
            m_stepper = new CustomNumericStpper(this);
            m_stepper->setLabelFeild(QStringLiteral("@name"));
            m_stepper->setSelectedIndex(start);
            m_stepper->setData(rows);
            // Listening begins after the index and rows are set, so nothing dispatched during
            // those calls reaches onStep as if the user had changed the type.
            EventDispatcher::instance().addEventListener(
                m_stepper.data(), CustomNumericStpper::EVENT_SELECTION_CHANGE, this,
                &AssetMenu::onStep);
        }
    }
    // The width must fit the text before layout runs, because layout centres the title by that
    // width.
    m_titleLabel->updateTextWidth();
    m_titleLabel->setHeight(u);
    applyLocalization();
    layout();
}

// Gives tips to the image tools, Delete and Back. Chart tabs and table layouts are passed over,
// and absent buttons are skipped, so it can run for whichever kind is shown.
void AssetMenu::applyLocalization() {
    auto tip = [](const QString& key) {
        return DataHelper::getToolTipText(key, QStringLiteral("menu"));
    };
    for (SpriteButton* b : m_commands)
        if (b->objectName() == QStringLiteral("crop") ||
            b->objectName() == QStringLiteral("rotate") ||
            b->objectName() == QStringLiteral("reset"))
            b->setToolTip(tip(b->objectName()));
    if (m_deleteButton)
        m_deleteButton->setToolTip(tip(QStringLiteral("deleteasset")));
    if (m_backButton)
        m_backButton->setToolTip(tip(QStringLiteral("back")));
}

void AssetMenu::sizeChanged() {
    layout();
}

// Works from the current size alone and checks each control, since a size change may come before
// the menu is built or after clear.
void AssetMenu::layout() {
    const double u = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    auto& g = graphics();
    g.clear();
    g.beginFill(0x202020);
    g.drawRect(0, 0, width(), u);
    g.endFill();
    g.beginFill(0xF8F9F9);
    g.drawRect(0, u, width(), std::max(0.0, height() - u));
    g.endFill();
    if (m_backButton)
        m_backButton->setPos(0, (u - m_backButton->height()) / 2);
    if (m_titleLabel)
        m_titleLabel->setPos((width() - m_titleLabel->width()) / 2, 0);
    // Moves leftwards from the right edge as buttons take their place. In a bar 800 wide with a
    // padding of 5 and a Delete button 60 wide, it goes from 795 to 735, and the stepper then ends
    // at 730.
    double right = width() - AppScaleValue::INT_PAD_5;
    for (SpriteButton* b : {m_deleteButton.data(), m_selectButton.data()})
        if (b) {
            right -= b->width();
            // Inside the bar, not flush with its edges.
            b->setPos(right, (u - b->height()) / 2);
        }
    if (m_stepper) {
        const double w = baseKind() == SlideAssets::KIND_NORMAL_CHART ? 5 * u : width() / 3;
        m_stepper->setSize(w, u);
        m_stepper->setPos(right - w - AppScaleValue::INT_PAD_5, 0);
    }
    // Centres the command row: three buttons of 60 in a width of 600 make 180, so they start at
    // 210, 270 and 330.
    double total = 0;
    for (SpriteButton* b : m_commands)
        total += b->width();
    double x = (width() - total) / 2;
    for (SpriteButton* b : m_commands) {
        b->setPos(x, u + (u - b->height()) / 2);
        x += b->width();
    }
}

// Back, Delete and Select are told apart by pointer, the rest by name. Table layouts are tested
// before the general case because their name travels as data, not as the command; what is left for
// the last branch are the image tools.
void AssetMenu::onTap(Event& e) {
    auto* b = qobject_cast<SpriteButton*>(e.currentTarget());
    if (!b)
        return;
    const QString name = b->objectName();
    if (b == m_backButton) {
        sendCommand(QStringLiteral("showSlideEditor"));
    } else if (b == m_deleteButton) {
        // The flag goes up before the command leaves, so a handler of the command already finds it
        // set. For a table the command reads "deletetable".
        hasUpdate = true;
        sendCommand(QStringLiteral("delete") + baseKind());
    } else if (b == m_selectButton) {
        hasUpdate = true;
        sendCommand(QStringLiteral("inserChart"));
    } else if (kTableLayouts.contains(name)) {
        sendCommand(QStringLiteral("updateTable"), name);
    } else if (name == QStringLiteral("chartLiveEdit") || name == QStringLiteral("chartGrid") ||
               name == QStringLiteral("chartSettings")) {
        if (name == m_selectedTab)
            return; // the selected tab ignores taps
        m_selectedTab = name;
        showSelectedTab();
        sendCommand(name);
    } else if (m_commands.contains(b)) {
        sendCommand(name);
    }
}

bool AssetMenu::goBack() {
    if (!m_backButton || !m_backButton->isVisible() || !m_backButton->isEnabled())
        return false;
    sendCommand(QStringLiteral("showSlideEditor"));
    return true;
}

void AssetMenu::showSelectedTab() {
    for (SpriteButton* b : m_commands)
        b->setSelected(b->objectName() == m_selectedTab);
}

// If the event holds no "selectedItem", the value is invalid and sendCommand leaves "menuData"
// out.
void AssetMenu::onStep(Event& e) {
    sendCommand(QStringLiteral("updateChart"), e.data.value(QStringLiteral("selectedItem")));
}

void AssetMenu::sendCommand(const QString& menu, const QVariant& menuData) {
    QVariantMap data{{QStringLiteral("menu"), menu}};
    if (menuData.isValid())
        data.insert(QStringLiteral("menuData"), menuData);
    if (menu != QStringLiteral("showSlideEditor"))
        data.insert(QStringLiteral("isAsset"), true);
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EventConstants::EVENT_TOP_MENU_UPDATE, true, false, data));
}

// Removes the controls and forgets the pointers to them, but keeps m_kind, m_data and hasUpdate.
// The stepper is cleared while it still exists, before the children are removed.
void AssetMenu::clear() {
    auto& d = EventDispatcher::instance();
    for (SpriteButton* b : m_commands)
        d.removeAllListenersOn(b);
    m_commands.clear();
    if (m_stepper)
        m_stepper->clear();
    QZDisplayUtils::removeAllItems(this);
    m_titleLabel = nullptr;
    m_backButton = nullptr;
    m_deleteButton = nullptr;
    m_selectButton = nullptr;
    m_stepper = nullptr;
    m_selectedTab.clear();
}

} // namespace zorv
