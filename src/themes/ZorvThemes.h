#pragma once

#include "themes/ImageThumbnails.h"
#include "themes/PopupBuyThumbnail.h"
#include "themes/ThemeLister.h"
#include "themes/ThemeRows.h"
#include "themes/ZorvThemesScreen.h"
#include "ui/ButtonListItemRender.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/TouchList.h"

#include <QDomDocument>
#include <QList>
#include <QPointer>

namespace zorv {

class Event;
class IconItem;
class ThemeDownload;

// The themes screen: a category list, a search field and the grid of theme
// tiles. A tap on a tile makes its theme the presentation's theme (the
// default theme when that one is not installed) and opens the preview popup,
// whose action presents the presentation or downloads the theme.
class ZorvThemes : public ZorvThemesScreen {
    Q_OBJECT
public:
    inline static const QString STR_SEARCH_PROMPT = QStringLiteral("Search");

    explicit ZorvThemes(QGraphicsItem* parent = nullptr);
    ~ZorvThemes() override;

    void setThemeData() override;
    QImage selectedThemeBitmapData() const override;
    void closePopup() override;
    void applyLocalization() override {}
    void clear() override;

    ImageThumbnails* selectedTheme() const { return m_selectedTheme; }
    PopupBuyThumbnail* popUp() const { return m_popUp; }
    bool boolShowCategory() const { return m_showCategory; }
    // The rows of the category list and the one chosen (-1 after a search).
    QStringList rowNames() const;
    int chosenRow() const { return m_chosenRow; }
    void chooseRow(int index);
    void searchTheme();
    void toggleCategories();
    QString themeId() const { return m_themeId; }

    ThemeLister* grid() const { return m_grid; }
    SpriteTextFeild* searchField() const { return m_search; }
    SpriteButton* categoryButton() const { return m_categoryButton; }
    QList<ButtonListItemRender*> categoryRows() const;
    ThemeDownload* download() const { return m_download; }

protected:
    void sizeChanged() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void layout();
    void layoutGrid(double left);
    void fillCategoryList();
    void layoutRows();
    void loadThemeThumbnails(const QList<QDomElement>& entries);
    void themeSelectionChange(Event& e);
    void openPopup(const QDomElement& entry);
    void placePopup();
    void onDownloadTheme(Event& e);
    void markCurrentTheme();
    void raiseProgress(bool show, const QString& message);

    ThemeRows m_rows;
    ThemeRows m_found;
    QDomDocument m_rowDocument;
    int m_chosenRow = -1;
    bool m_showCategory = false;
    bool m_cleared = false;
    QString m_themeId;
    QPointer<ImageThumbnails> m_selectedTheme;
    QPointer<PopupBuyThumbnail> m_popUp;
    QPointer<SpriteButton> m_categoryButton;
    IconItem* m_searchIcon = nullptr;
    QPointer<SpriteTextFeild> m_search;
    QPointer<TouchList> m_scroller;
    QPointer<ThemeLister> m_grid;
    QPointer<TouchList> m_categories;
    QPointer<UIView> m_rowColumn;
    QList<QPointer<ButtonListItemRender>> m_rowViews;
    ThemeDownload* m_download = nullptr;
};

} // namespace zorv
