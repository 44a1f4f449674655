#pragma once

#include "graphics/editors/ChartDropDownList.h"
#include "graphics/editors/ChartPreview.h"
#include "ui/SpriteButton.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QImage>
#include <QList>
#include <QPointer>

namespace zorv {

class Event;

// The pane in which the user picks a data chart or a diagram for a slide:
// categories of the kind, the chosen category's entries and a preview of the
// chosen entry; applyChart writes the slide's charts element for the choice.
class ChartSelector : public UIView {
    Q_OBJECT
public:
    explicit ChartSelector(const QString& chartType, QGraphicsItem* parent = nullptr);
    ~ChartSelector() override;

    QString chartType() const { return m_chartType; }
    void setChartType(const QString& type);

    using QGraphicsItem::data;
    void data(const QDomElement& slide);
    QDomElement slide() const { return m_slide; }

    void applyChart();

    QList<QDomElement> categories() const { return m_categories; }
    QList<QDomElement> entries() const { return m_entries; }
    QDomElement selectedCategory() const;
    QDomElement selectedEntry() const;
    QDomElement selectedRow() const { return m_row; }
    // "mainList", "subList" or "".
    QString openDropDown() const { return m_openList; }
    ChartDropDownList* dropDown() const { return m_dropDown; }
    // Relative to the application folder.
    QString previewPath() const { return m_previewPath; }

    UILabel* title() const { return m_title; }
    UILabel* listHeading() const { return m_heading; }
    SpriteButton* categoryButton() const { return m_categoryButton; }
    SpriteButton* entryButton() const { return m_entryButton; }
    ChartDropDownList* entryList() const { return m_entryList; }
    ChartPreview* preview() const { return m_preview; }

    // The choice in the entry list or an open drop-down ("" for none).
    void lstIndexChangeHandler(const QString& list, int index);
    void showChartListPopUp(const QString& list);
    void closeDropDown();
    void updateDisplayList();

protected:
    void sizeChanged() override { updateDisplayList(); }

private:
    void createChildren();
    void updateHeading();
    void selectCategory(int index);
    void showSelection();
    void loadPreview();
    SpriteButton* makeButton();
    void placeDropDown();
    void onCategoryButton(Event& e);
    void onEntryButton(Event& e);
    void onEntryList(Event& e);
    void onDropDownChange(Event& e);
    void onDropDownOutside(Event& e);

    QString m_chartType;
    QDomElement m_slide;
    QDomElement m_catalogue;
    QDomElement m_library;
    QList<QDomElement> m_categories;
    QList<QDomElement> m_entries;
    int m_category = -1;
    int m_entry = -1;
    QDomElement m_row;
    QString m_openList;
    QString m_previewPath;
    bool m_built = false;

    QPointer<UILabel> m_title;
    QPointer<SpriteButton> m_categoryButton;
    QPointer<UILabel> m_heading;
    QPointer<ChartDropDownList> m_entryList;
    QPointer<SpriteButton> m_entryButton;
    QPointer<ChartPreview> m_preview;
    QPointer<ChartDropDownList> m_dropDown;
};

} // namespace zorv
