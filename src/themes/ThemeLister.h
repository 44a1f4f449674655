#pragma once

#include "themes/ImageThumbnails.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>

namespace zorv {

// The theme grid: one tile per entry of the list handed to it, in rows from
// left to right with margins of INT_PAD_20, every cell as wide as the widest
// tile and as high as the highest, and as many columns as fit the width with
// gaps of at least INT_PAD_10 (then widened evenly to fill it). Its height
// follows its content, so a scroller can hold it. A tap stands for the entry
// its press began on, even when the list was rebuilt in between.
class ThemeLister : public UIView {
    Q_OBJECT
public:
    explicit ThemeLister(QGraphicsItem* parent = nullptr);

    // Shows these entries in this order, then raises "progressBarUpdate"
    // {show: false} (bubbling).
    void dataProvider(const QList<QDomElement>& entries);
    void clear();

    QList<ImageThumbnails*> tiles() const;
    int columns() const { return m_columns; }
    double contentHeight() const { return m_contentHeight; }

    // The largest n >= 1 with n cells and n - 1 gaps of INT_PAD_10 within
    // the width less both margins.
    static int columnCount(double gridWidth, double cellWidth);

    // Called after the grid laid its tiles out again.
    std::function<void()> onLayout;

protected:
    void sizeChanged() override;

private:
    void layoutTiles();
    ImageThumbnails* tileOf(QObject* target) const;
    static QString entryKey(const QDomElement& entry);

    QList<QPointer<ImageThumbnails>> m_tiles;
    int m_columns = 1;
    double m_contentHeight = 0;
    double m_layoutWidth = -1;
    bool m_laying = false;
    QString m_pressKey; // the entry under the pending press
};

} // namespace zorv
