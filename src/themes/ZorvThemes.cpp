/*
 * Runs the themes screen: a bar with a category button and a search field, a category list that
 * slides in from the left, and a scrolling grid of theme tiles. setThemeData builds the rows from
 * the model and chooses the first; a chosen row or a search ends in loadThemeThumbnails, which
 * fills the grid. A tapped tile comes back through themeSelectionChange, which writes the theme
 * into the open presentation and opens a popup to play or download it. After clear() the m_cleared
 * flag stops late callbacks, and the screen is not filled again.
 */
#include "themes/ZorvThemes.h"

#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "model/ViewChange.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Tween.h"
#include "platform/popup/PopUpManager.h"
#include "themes/ImageThumbnails.h"
#include "themes/PopupBuyThumbnail.h"
#include "themes/ThemeDownload.h"
#include "themes/ThemeLister.h"
#include "ui/ButtonListItemRender.h"
#include "ui/IconItem.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/TouchList.h"
#include "ui/UITextField.h"

#include <algorithm>

namespace zorv {

namespace {
constexpr uint kBackground = 0xE5E5E5;
constexpr uint kBar = 0xF8F9F9;
constexpr uint kBarLine = 0xB2B2B2;
constexpr uint kIcon = 0x333333;
constexpr double kSlideSeconds = 0.2;

// The list, its rows, the slide distance and the grid's left edge all use this width, so the open
// list and the grid meet without a gap.
double categoryWidth() {
    return AppScaleValue::INT_PAD_40 * 6;
}
} // namespace

ZorvThemes::ZorvThemes(QGraphicsItem* parent) : ZorvThemesScreen(parent) {
    m_download = new ThemeDownload(this);
    m_download->onProgress = [this](bool show, const QString& message) {
        raiseProgress(show, message);
    };
    // A finished download rebuilds everything from the model. This also empties the search field
    // and returns to the first row.
    m_download->onInstalled = [this] { setThemeData(); };

    m_scroller = new TouchList(100, 100, this);
    m_grid = new ThemeLister();
    m_scroller->addListItem(m_grid);
    // Runs after every grid layout. The grid is made as high as its tiles but at least as high as
    // the scroller: content of 300 in a scroller of 500 gives 500, content of 900 gives 900. The
    // scroller is then told, so that its range fits.
    m_grid->onLayout = [this] {
        if (!m_grid || !m_scroller)
            return;
        m_grid->setHeight(std::max(m_grid->contentHeight(), m_scroller->height()));
        m_scroller->updateListItemHeight(m_grid);
    };

    // The category list scrolls when its rows outgrow it.
    m_categories = new TouchList(categoryWidth(), 100, this);
    m_categories->setVisible(false);
    m_rowColumn = new UIView();
    m_categories->addListItem(m_rowColumn);

    m_categoryButton = new SpriteButton(this);
    m_categoryButton->setStyleName(QStringLiteral("iconButtonSkin"));
    m_categoryButton->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_theme_category")));
    m_categoryButton->setStyle(QStringLiteral("color"), kIcon); // on the light bar
    m_categoryButton->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("center"));
    m_categoryButton->setSize(AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT,
                              AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);
    m_categoryButton->setToolTip(
        DataHelper::getToolTipText(QStringLiteral("themecategories"), QStringLiteral("menu")));

    // release() takes the icon out of its smart pointer, and setParentItem hands it to this
    // screen's item tree. Without an icon, layout() starts the field further left.
    m_searchIcon = IconParser::instance().getIcon(QStringLiteral("ico_themes_search")).release();
    if (m_searchIcon) {
        m_searchIcon->setParentItem(this);
        m_searchIcon->setScale(AppScaleValue::INT_PAD_1);
    }
    m_search = new SpriteTextFeild(this);
    m_search->setStyleName(StyleUtils::STYLE_PLAIN_14);
    m_search->setStyle(QStringLiteral("color"), 0x000000);
    m_search->setEditable(true);
    m_search->setPrompt(STR_SEARCH_PROMPT);
    m_search->setText(QString());

    auto& d = EventDispatcher::instance();
    d.addEventListener(m_categoryButton, PlatformEvents::CLICK, this, QStringLiteral("categories"),
                       [this](Event&) { toggleCategories(); });
    d.addEventListener(m_grid, EventConstants::EVENT_THEME_SELECTION_CHANGE, this,
                       &ZorvThemes::themeSelectionChange);
    d.addEventListener(m_search, PlatformEvents::KEY_UP, this, QStringLiteral("searchKey"),
                       [this](Event& e) {
                           // Exactly one path may search. searchTheme empties the field when it is
                           // done, so a second call for the same key would find no text and
                           // replace the hits with the full list. With focus, the search is
                           // therefore left to the keyboard listener below.
                           if (e.data.value(QStringLiteral("keyCode")).toInt() != 13)
                               return;
                           // Giving up the focus closes the keyboard, which searches.
                           UITextField* field = m_search ? m_search->txtLabel() : nullptr;
                           if (field && field->hasFocus())
                               field->clearFocus();
                           else
                               searchTheme();
                       });
    d.addEventListener(m_search, PlatformEvents::SOFT_KEYBOARD_DEACTIVATE, this,
                       QStringLiteral("searchKeyboard"), [this](Event&) { searchTheme(); });
    // Comes last, since layout() uses the button, the search field and the lists created above.
    layout();
}

ZorvThemes::~ZorvThemes() {
    // The popup was created without this screen as its parent and would not go away with the child
    // items.
    if (m_popUp)
        closePopup();
}

void ZorvThemes::raiseProgress(bool show, const QString& message) {
    QVariantMap data{{QStringLiteral("show"), show}};
    // A request to hide carries no msg key at all.
    if (show)
        data.insert(QStringLiteral("msg"), message);
    UIEvent e(EventConstants::EVENT_PROGRESS_BAR_UPDATE, true, true, data);
    EventDispatcher::instance().dispatchEvent(this, e);
}

// ---- lists ------------------------------------------------------------------

void ZorvThemes::setThemeData() {
    // Reloads the whole screen from the model: the field is emptied, both theme lists are merged
    // again, the category rows are remade and row 0 is shown. Without an installed list there are
    // no rows, and the grid is filled with nothing so that old tiles do not linger.
    if (m_cleared)
        return;
    if (m_search)
        m_search->setText(QString());
    const ZorvModel& model = ZorvModel::instance();
    m_rows.build(model.xmlAppThemes, model.xmlInnAppOnlineThemes);
    fillCategoryList();
    if (m_rows.rows().isEmpty()) {
        m_chosenRow = -1;
        loadThemeThumbnails({});
        return;
    }
    chooseRow(0);
}

QStringList ZorvThemes::rowNames() const {
    QStringList names;
    for (const ThemeRows::Row& row : m_rows.rows())
        names.append(row.name);
    return names;
}

QList<ButtonListItemRender*> ZorvThemes::categoryRows() const {
    QList<ButtonListItemRender*> out;
    // Skips views that were deleted elsewhere, so an index here need not match one in m_rowViews.
    for (const auto& r : m_rowViews)
        if (r)
            out.append(r);
    return out;
}

// Makes one view per row of m_rows. It must run after each build, because every click listener
// keeps the row number it was made with.
void ZorvThemes::fillCategoryList() {
    for (const auto& r : m_rowViews)
        delete r.data();
    m_rowViews.clear();
    // The elements handed to the views belong to this document, which is kept as a member so that
    // it lives on beyond this method.
    m_rowDocument = QDomDocument();
    QDomElement root = m_rowDocument.createElement(QStringLiteral("rows"));
    m_rowDocument.appendChild(root);
    const double rowH = ButtonListItemRender::rowHeight();
    for (int i = 0; i < m_rows.rows().size(); ++i) {
        QDomElement e = m_rowDocument.createElement(QStringLiteral("row"));
        e.setAttribute(QStringLiteral("name"), m_rows.rows()[i].name);
        root.appendChild(e);
        auto* view = new ButtonListItemRender(m_rowColumn);
        view->setData(e);
        view->setPos(0, i * rowH);
        view->setWidth(categoryWidth());
        EventDispatcher::instance().addEventListener(view, PlatformEvents::CLICK, this,
                                                     QStringLiteral("row"),
                                                     [this, i](Event&) { chooseRow(i); });
        m_rowViews.append(view);
    }
    layoutRows();
}

void ZorvThemes::layoutRows() {
    if (!m_rowColumn || !m_categories)
        return;
    const double rowsH = m_rowViews.size() * ButtonListItemRender::rowHeight();
    // The column is at least as high as the list, so the white fill covers the space below the
    // last row too.
    m_rowColumn->setSize(categoryWidth(), std::max(rowsH, m_categories->height()));
    Graphics& g = m_rowColumn->graphics(); // the list is opaque
    g.clear();
    g.beginFill(0xFFFFFF, 1);
    g.drawRect(0, 0, m_rowColumn->width(), m_rowColumn->height());
    g.endFill();
    m_categories->updateListItemHeight(m_rowColumn);
}

// Selects one row and shows its themes. An index out of range is ignored and leaves the present
// choice as it is.
void ZorvThemes::chooseRow(int index) {
    if (m_cleared || index < 0 || index >= m_rows.rows().size())
        return;
    m_chosenRow = index;
    for (int i = 0; i < m_rowViews.size(); ++i)
        if (m_rowViews[i])
            m_rowViews[i]->setSelected(i == index);
    loadThemeThumbnails(m_rows.rows()[index].entries);
}

void ZorvThemes::searchTheme() {
    if (m_cleared || !m_search)
        return;
    const QString text = m_search->text();
    if (text.isEmpty()) {
        setThemeData();
        return;
    }
    const ZorvModel& model = ZorvModel::instance();
    // The hits live in m_found, apart from m_rows, so a search leaves the category rows intact and
    // a tap on one shows its entries again without a rebuild.
    const QList<QDomElement> found =
        m_found.search(model.xmlAppThemes, model.xmlInnAppOnlineThemes, text);
    // Hits belong to no category, so no row stays selected.
    m_chosenRow = -1;
    for (const auto& r : m_rowViews)
        if (r)
            r->setSelected(false);
    loadThemeThumbnails(found);
    if (m_search)
        m_search->setText(QString());
}

void ZorvThemes::loadThemeThumbnails(const QList<QDomElement>& entries) {
    if (!m_grid)
        return;
    QPointer<ZorvThemes> self(this);
    // Must come before dataProvider. Tiles are reused for other entries, so the old pointer could
    // name a tile that now shows a different theme, and a selection reported while the new tiles
    // start must not be wiped afterwards.
    m_selectedTheme = nullptr; // the tiles of the last list are gone
    m_grid->dataProvider(ThemeRows::ordered(entries, DataHelper::instance().getCurrentTheme()));
    // Filling the grid raises events, and a listener may destroy this screen meanwhile.
    if (!self)
        return;
    UIEvent e(EventConstants::EVENT_THEME_LIST_CREATION_COMPLETE, true);
    EventDispatcher::instance().dispatchEvent(this, e);
}

// ---- selection and popup ------------------------------------------------------

void ZorvThemes::themeSelectionChange(Event& e) {
    auto* tile = qobject_cast<ImageThumbnails*>(e.target());
    if (!tile || m_cleared)
        return;
    // At most one tile is marked, so the former one is released before the new one is stored.
    if (m_selectedTheme && m_selectedTheme != tile)
        m_selectedTheme->setSelected(false);
    m_selectedTheme = tile;
    tile->setSelected(true);
    if (!e.data.value(QStringLiteral("show")).toBool())
        return; // the tile of the presentation's own theme: nothing changes
    // This is a handle to the model's own node, so setting the attribute changes the open
    // presentation. With none open the element is null and only the popup appears.
    QDomElement content = ZorvModel::instance().xmlDocContent;
    const QString module = tile->data().attribute(QStringLiteral("module"));
    if (!content.isNull()) {
        // The wanted module is written first and the current theme is asked for afterwards. If
        // another module comes back, the default name replaces it, while the popup below still
        // shows the theme that was tapped.
        content.setAttribute(QStringLiteral("theme"), module);
        // A theme that is not installed cannot be played: the default theme stands in.
        if (DataHelper::instance().getCurrentThemeXml().attribute(QStringLiteral("module")) !=
            module)
            content.setAttribute(QStringLiteral("theme"), Constants::STR_DEFAULT_THEME_NAME);
    }
    openPopup(tile->data());
}

void ZorvThemes::openPopup(const QDomElement& entry) {
    // There is one popup at a time, and an earlier one is taken down together with its listeners.
    closePopup();
    auto* popup = new PopupBuyThumbnail();
    m_popUp = popup;
    const bool phone = ZorvModel::instance().isPhone;
    if (phone) {
        popup->setSize(width(), height() + AppScaleValue::INT_NORMAL_BUTTON_HEIGHT);
    } else {
        const double k = ManageModel::instance().isIOSVersion ? 4 : 1;
        // Off the phone the popup is a square a little smaller than the shorter side. With
        // INT_PAD_40 at 40, a screen of 800 by 600 gives 560, or 440 when isIOSVersion is set.
        const double side = std::min(width(), height()) - AppScaleValue::INT_PAD_40 * k;
        popup->setSize(side, side);
    }
    PopUpManager::instance().addPopUp(popup, this, true);
    popup->setData(entry);
    placePopup();

    auto& d = EventDispatcher::instance();
    d.addEventListener(popup, QZEventConstants::EVENT_CLOSE, this, QStringLiteral("popupClose"),
                       [this](Event&) { closePopup(); });
    d.addEventListener(popup, PopUpManager::MOUSE_DOWN_OUTSIDE, this,
                       QStringLiteral("popupOutside"), [this](Event&) { closePopup(); });
    d.addEventListener(popup, EventConstants::EVENT_PLAY_THEME, this, QStringLiteral("popupPlay"),
                       [this](Event&) {
                           UIEvent view(EventConstants::EVENT_VIEW_CHANGE, true, true,
                                        ViewChange::data(Constants::STR_VIEW_PLAY));
                           // Changing the view may destroy this screen, so the popup is closed
                           // only if the screen is still there.
                           QPointer<ZorvThemes> self(this);
                           EventDispatcher::instance().dispatchEvent(this, view);
                           if (self)
                               closePopup();
                       });
    d.addEventListener(popup, EventConstants::EVENT_DOWNLOAD_THEME, this,
                       &ZorvThemes::onDownloadTheme);
}

void ZorvThemes::placePopup() {
    if (!m_popUp)
        return;
    const bool phone = ZorvModel::instance().isPhone;
    // Centred across on every device, but on a phone it starts at the top edge because it is
    // higher than the screen.
    m_popUp->setPos((width() - m_popUp->width()) / 2,
                    phone ? 0 : (height() - m_popUp->height()) / 2);
}

void ZorvThemes::closePopup() {
    if (!m_popUp)
        return;
    PopupBuyThumbnail* popup = m_popUp;
    // Forgotten before it is told to close: if closing raises EVENT_CLOSE, the listener calls this
    // method again, finds no popup and returns. The local pointer carries the remaining steps, and
    // the listeners go before the popup does.
    m_popUp = nullptr;
    popup->closePopup();
    EventDispatcher::instance().removeAllListenersOn(popup);
    PopUpManager::instance().removePopUp(popup);
}

void ZorvThemes::onDownloadTheme(Event& e) {
    m_themeId = e.data.value(QStringLiteral("id")).toString();
    // Taken before closePopup(), which drops m_popUp and with it the way to the entry.
    const QDomElement entry = m_popUp ? m_popUp->data() : QDomElement();
    closePopup();
    m_download->start(m_themeId, entry);
}

QImage ZorvThemes::selectedThemeBitmapData() const {
    // Gives an empty image when nothing is selected or the selected tile belongs to another theme
    // than the presentation's.
    if (!m_selectedTheme)
        return {};
    // A tile chosen while another presentation was open says nothing of this one.
    if (m_selectedTheme->data().attribute(QStringLiteral("module")) !=
        DataHelper::instance().getCurrentTheme())
        return {};
    return m_selectedTheme->bitmapData();
}

// Moves the mark without going through themeSelectionChange, so no popup opens and the
// presentation is not written to. If the current theme has no tile in the grid, the former mark
// stays.
void ZorvThemes::markCurrentTheme() {
    if (!m_grid)
        return;
    const QString current = DataHelper::instance().getCurrentTheme();
    ImageThumbnails* mark = nullptr;
    for (ImageThumbnails* t : m_grid->tiles())
        if (!current.isEmpty() && t->data().attribute(QStringLiteral("module")) == current)
            mark = t; // the last of several, as when the tiles were made
    if (!mark || mark == m_selectedTheme)
        return;
    if (m_selectedTheme)
        m_selectedTheme->setSelected(false);
    m_selectedTheme = mark;
    mark->setSelected(true);
}

QVariant ZorvThemes::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Shown again for another presentation: its own theme is the one marked.
    if (change == ItemVisibleHasChanged && value.toBool() && !m_cleared)
        markCurrentTheme();
    return ZorvThemesScreen::itemChange(change, value);
}

// ---- layout -------------------------------------------------------------------

void ZorvThemes::toggleCategories() {
    if (m_cleared || !m_categories || !m_scroller)
        return;
    const double listW = categoryWidth();
    // Stops a slide still under way, so a quick second tap turns the movement round and two tweens
    // never pull at the same x.
    Tween::killTweensOf(m_categories);
    Tween::killTweensOf(m_scroller);
    TweenOptions follow;
    // Each step of the slide lays the grid out for the scroller's new x, so it narrows as the list
    // comes in. With width 1000, a list of 240 and INT_PAD_5 at 5, the grid goes from 995 to 755
    // and may lose columns on the way.
    follow.onUpdate = [this] {
        if (m_scroller)
            layoutGrid(m_scroller->x());
    };
    if (!m_showCategory) {
        m_showCategory = true;
        m_categories->setX(-listW);
        m_categories->setVisible(true);
        Tween::to(m_categories, kSlideSeconds, {{QStringLiteral("x"), 0}});
        Tween::to(m_scroller, kSlideSeconds, {{QStringLiteral("x"), listW}}, follow);
    } else {
        m_showCategory = false;
        TweenOptions hide;
        hide.onComplete = [this] {
            // Hidden only once it has slid out, and only if it was not opened again.
            if (m_categories && !m_showCategory)
                m_categories->setVisible(false);
        };
        Tween::to(m_categories, kSlideSeconds, {{QStringLiteral("x"), -listW}}, hide);
        Tween::to(m_scroller, kSlideSeconds, {{QStringLiteral("x"), 0}}, follow);
    }
}

void ZorvThemes::sizeChanged() {
    layout();
}

void ZorvThemes::layoutGrid(double left) {
    if (!m_scroller || !m_grid)
        return;
    const double top = AppScaleValue::INT_NORMAL_BUTTON_HEIGHT + AppScaleValue::INT_PAD_10;
    const double w = std::max(0.0, width() - left - AppScaleValue::INT_PAD_5);
    const double h = std::max(0.0, height() - top - AppScaleValue::INT_PAD_40);
    m_scroller->setPos(left, top);
    m_scroller->resize(w, h);
    // The width is set first because it can change the number of columns and so the content height
    // read on the next line.
    m_grid->setWidth(w);
    m_grid->setHeight(std::max(m_grid->contentHeight(), h));
    m_scroller->updateListItemHeight(m_grid);
}

void ZorvThemes::layout() {
    if (m_cleared)
        return;
    const double w = width(), h = height();
    const double bar = AppScaleValue::INT_NORMAL_BUTTON_HEIGHT;
    const double button = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    m_categoryButton->setPos(AppScaleValue::INT_PAD_10, (bar - button) / 2);
    double x = m_categoryButton->x() + button + AppScaleValue::INT_PAD_10;
    const double boxX = x;
    if (m_searchIcon) {
        m_searchIcon->setPos(x + AppScaleValue::INT_PAD_5, (bar - m_searchIcon->height()) / 2);
        x = m_searchIcon->x() + m_searchIcon->width() + AppScaleValue::INT_PAD_5;
    }
    const double fieldH = AppScaleValue::INT_PAD_40;
    m_search->setPos(x, (bar - fieldH) / 2);
    // The field leaves as much room on its right as on its left, plus INT_PAD_20. With width 1000,
    // x at 100 and a pad of 20 it is 780 wide and ends at 880. A narrow screen gives 0, never a
    // negative width.
    m_search->setSize(std::max(0.0, w - AppScaleValue::INT_PAD_20 - 2 * x), fieldH);

    m_categories->setY(bar);
    m_categories->resize(categoryWidth(), std::max(0.0, h - bar - AppScaleValue::INT_PAD_40));
    layoutRows();
    // During a slide the tween owns x, and setting it here would make the list jump.
    if (!Tween::isTweening(m_categories))
        m_categories->setX(m_showCategory ? 0 : -categoryWidth());
    layoutGrid(m_showCategory ? categoryWidth() : 0);
    placePopup();

    Graphics& g = graphics();
    g.clear();
    g.beginFill(kBackground, 1);
    g.drawRect(0, 0, w, h);
    g.endFill();
    // The line colour fills the whole bar and the bar colour then covers all but the last
    // INT_PAD_1, which leaves a thin line along the bottom.
    g.beginFill(kBarLine, 1);
    g.drawRect(0, 0, w, bar);
    g.endFill();
    g.beginFill(kBar, 1);
    g.drawRect(0, 0, w, bar - AppScaleValue::INT_PAD_1);
    g.endFill();
    // The white box with curved corners that holds the search icon and field.
    const double boxRight = m_search->x() + m_search->width();
    g.beginFill(0xFFFFFF, 1);
    g.drawRoundRect(boxX, (bar - fieldH) / 2, std::max(0.0, boxRight - boxX), fieldH,
                    AppScaleValue::INT_PAD_10, AppScaleValue::INT_PAD_10);
    g.endFill();
}

void ZorvThemes::clear() {
    if (m_cleared)
        return;
    closePopup();
    // Set before the rest is taken down, so that callbacks set off by the steps below return at
    // their guards. A second call does nothing.
    m_cleared = true;
    // Its callbacks hold this screen, so it goes before the items they work on.
    delete m_download;
    m_download = nullptr;
    auto& d = EventDispatcher::instance();
    d.removeAllListenersOf(this);
    if (m_grid) {
        // Cut off first, so that emptying the grid cannot call back into the scroller.
        m_grid->onLayout = nullptr;
        m_grid->clear();
    }
    // A running tween would go on moving items that are about to be removed.
    Tween::killTweensOf(m_categories);
    Tween::killTweensOf(m_scroller);
    m_searchIcon = nullptr;
    QZDisplayUtils::removeAllItems(this);
    graphics().clear();
}

} // namespace zorv
