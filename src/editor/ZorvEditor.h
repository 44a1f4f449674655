/*
 * Holds the state that ties the editor's child items together: the current area, the shared XML
 * and the progress of one reorder drag. The children are plain pointers that clear() sets to null,
 * while rows and the scene, which can vanish on their own, are held in guarded pointers.
 */
#pragma once

#include "editor/CustomTextFeild.h"
#include "editor/ZorvEditorScreen.h"

#include <QDomElement>
#include <QPointer>

class QGraphicsPixmapItem;

namespace zorv {

class AssetHolder;
class CustomTextFeild;
class DragAutoScroll;
class EditorTopMenu;
class Event;
class Slide;
class TouchList;
class UIView;

// The slide editor screen: the menu bar, the outline in its drag-scroll
// list, the dim layer and the graphics panel that slides in over the outline.
class ZorvEditor : public ZorvEditorScreen {
    Q_OBJECT
public:
    explicit ZorvEditor(QGraphicsItem* parent = nullptr);
    ~ZorvEditor() override;

    void setData(const QDomElement& content) override;
    QString editorScreen() const override { return m_editorScreen; }
    void animate() override;
    bool hasPopUp() override;
    void swapFont() override;
    void removeOtherLang() override {}
    void updateDocName() override;
    void clear() override;

    void updateEditor(const QString& area);

    // Null after clear(), as are the next four accessors.
    EditorTopMenu* menu() const { return m_menu; }
    Slide* outline() const { return m_outline; }
    TouchList* list() const { return m_list; }
    AssetHolder* assetHolder() const { return m_panel; }
    UIView* dimLayer() const { return m_dim; }
    double visibleHeight() const;
    double listTop() const;

    // A drag in reorder mode: pointer positions in the editor's coordinates.
    void dragMove(const QPointF& pos);
    void dragRelease();
    // True from the press on a row until the release, even before the first move has made a
    // picture.
    bool isDragging() const { return m_dragRow != nullptr; }
    QGraphicsPixmapItem* dragSnapshot() const { return m_snapshot; }
    DragAutoScroll* autoScroll() const { return m_autoScroll; }

protected:
    void sizeChanged() override;

private:
    void layout();
    void drawBackgrounds();
    void onTopMenu(Event& e);
    void onSlideResize(Event& e);
    void onSelectionChange(Event& e);
    void onAssetScreen(Event& e);
    void onAssetSelection(Event& e);
    void onStartDrag(Event& e);
    void onCollapse(Event& e);
    void onDimTap(Event& e);
    void onSceneMove(Event& e);
    void onSceneUp(Event& e);
    void applyDrop();
    void stopFollowing();

    EditorTopMenu* m_menu = nullptr;
    TouchList* m_list = nullptr;
    Slide* m_outline = nullptr;
    UIView* m_dim = nullptr;
    AssetHolder* m_panel = nullptr;
    // Written by the constructor and onAssetScreen() only; hasPopUp() reads it to pick what Back
    // closes.
    QString m_editorScreen;
    QDomElement m_content;
    QPointer<CustomTextFeild> m_dragRow;
    // The row last swapped with the dragged one, which is the slide that applyDrop() inserts next
    // to.
    QPointer<CustomTextFeild> m_dropTarget;
    // Exists only between the first dragMove() and the release.
    QGraphicsPixmapItem* m_snapshot = nullptr;
    DragAutoScroll* m_autoScroll = nullptr;
    bool m_dropFlag = false;
    // The scene whose mouse events are being followed, null when no drag listens.
    QPointer<QObject> m_followed;
    bool m_cleared = false;
};

} // namespace zorv
