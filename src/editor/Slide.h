#pragma once

#include "model/EventConstants.h"
#include "platform/EventName.h"
#include "ui/PopupCustomAlert.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>
#include <functional>

class QGraphicsScene;
class QKeyEvent;

namespace zorv {

class CustomTextFeild;
class Event;
class PopupCustomAlert;

// The outline of the editor screen: one row per slide title and per point,
// in document order, over the content tree it edits in place.
class Slide : public UIView {
    Q_OBJECT
public:
    inline static const EventName EVENT_CREATION_COMPLETE =
        EventConstants::EVENT_EDITOR_CREATION_COMPLETE;
    inline static const EventName EVENT_SLIDE_RESIZE = EventConstants::EVENT_SLIDE_RESIZE;
    inline static const EventName EVENT_SELECTION_CHANGE =
        EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE;

    explicit Slide(QGraphicsItem* parent = nullptr);
    ~Slide() override;

    QDomElement data() const { return m_data; }
    void setData(const QDomElement& slides);
    double minHeight() const { return m_minHeight; }
    void setMinHeight(double h);

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    CustomTextFeild* selectedSlide() const;
    const QList<CustomTextFeild*>& rows() const { return m_rows; }
    int indexOf(const CustomTextFeild* row) const {
        return int(m_rows.indexOf(const_cast<CustomTextFeild*>(row)));
    }

    void addNewOnEnter();
    void duplicateSlide();
    void deleteCurrentSlide();
    void demote();
    void promote();
    void reoreder();
    void resize(bool resetWidths = true);
    void updateDeleteMode(bool on);
    void updateDragMode(bool on);
    bool deleteMode() const { return m_deleteMode; }
    bool dragMode() const { return m_dragMode; }
    void updateFont();
    bool hasPopUp();
    void closePopup();
    PopupCustomAlert* confirmation() const { return m_confirm; }
    void clear();

    // A key press that reached a row; true when consumed.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // A horizontal swipe on a row (-1 left, +1 right).
    void swipe(CustomTextFeild* row, int direction);
    // The soft keyboard is about to open.
    void softKeyboardActivating();

    bool stopKeyboard = false;

protected:
    void sizeChanged() override;
    // While the delete question is up it takes every key of the stage; a key
    // that reaches nobody goes to the current row while the outline is on show.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void addedToStage() override;
    void removedFromStage() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    CustomTextFeild* makeRow();
    void insertRow(int at, CustomTextFeild* row);
    void removeRowAt(int at);
    void removeAllRows();
    static void letGo(CustomTextFeild* row);
    void bindTitle(CustomTextFeild* row, const QDomElement& slide);
    void bindPoint(CustomTextFeild* row, const QDomElement& slide, int index);
    // How a layout pass treats the rows.
    struct RowPass {
        bool rebindAll = false;   // else only rows whose place in the outline changed
        bool resetWidths = false; // each row gets its indent and width
        bool hidePoints = false;  // points out of sight at full width, as while dragging
    };
    // Binds the rows to the outline and stacks the shown ones from the top,
    // a title's collapse hiding its points; returns the height they fill.
    double layOutRows(const RowPass& pass);
    int lastRowOfSlide(int titleRow) const;
    int titleRowOf(int row) const;
    void drawBackground();
    void placeConfirmation();
    void takeKeysForQuestion();
    bool questionKey(QKeyEvent* key);
    void watchKeys(QGraphicsScene* scene);
    void routeStrayKey(const QKeyEvent* key);
    bool currentRowOnShow() const;
    void installListeners();
    void removeListeners();
    void onRowSelect(Event& e);
    void onRowResize(Event& e);
    void onCollapse(Event& e);
    void onEditorUpdate(Event& e);
    void onSwipe(Event& e);
    void deleteSlideAt(int titleRow);
    // Asks the yes/no question of a slide delete; on Yes runs action with the
    // slide's title row as it stands then.
    void askBefore(const QDomElement& slide, const QString& question,
                   std::function<void(Slide&, int)> action);
    void demoteCurrent();
    void addFirstSlide();
    void moveTo(int index, bool atEnd);
    void notify(const EventName& type);
    double shownHeight() const;
    // The part of the outline that its clipping list and the scene's views
    // show, in its own coordinates.
    QRectF visibleArea() const;
    // Rows within a screen of the view get their text fields; the others
    // show nothing until scrolled near, so opening costs what the view shows.
    void makeFieldsNearView();

    QDomElement m_data;
    QList<CustomTextFeild*> m_rows;
    double m_minHeight = 0;
    double m_lastWidth = -1;
    int m_selectedIndex = -1;
    bool m_deleteMode = false;
    bool m_dragMode = false;
    bool m_focusAtEnd = false;
    bool m_inLayout = false;
    QPointer<PopupCustomAlert> m_confirm;
    QPointer<QGraphicsScene> m_keyScene;
};

} // namespace zorv
