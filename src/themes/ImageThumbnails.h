#pragma once

#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QImage>
#include <QPointer>
#include <functional>

class QGraphicsPixmapItem;

namespace zorv {

class IconItem;

// One tile of the theme grid: the theme's thumbnail over a dark backdrop, its
// name, a status icon (installed or to download) once the picture is in, and
// a frame while it is the selected tile. A tap raises "themeSlectionChange"
// {show: true} (bubbling, cancelable; the tile is the target); a tile that
// finds it shows the presentation's theme selects itself and raises the same
// event with show false.
class ImageThumbnails : public UIView {
    Q_OBJECT
public:
    static constexpr uint COLOR_BACKDROP = 0x545454;
    static constexpr uint COLOR_SELECTION = 0xF6C80C;
    inline static const QString STR_LOADING = QStringLiteral("Loading....");

    explicit ImageThumbnails(QGraphicsItem* parent = nullptr);
    ~ImageThumbnails() override;

    // The entry shown: an element of the grid's list, not a copy.
    QDomElement data() const { return m_data; }
    void setData(const QDomElement& entry);
    QString source() const { return m_source; }
    void setSource(const QString& source) { m_source = source; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    // The loaded thumbnail; null while none is loaded.
    QImage bitmapData() const { return m_bitmap; }

    // Shows the name, starts the thumbnail load and listens for taps.
    void start();
    // A tap on the tile (the grid hears the presses of all its tiles).
    void tap();
    void clear();
    // Shows another entry: what the tile showed before (picture, icon,
    // selection, a load in flight, the tap listener) is dropped as by
    // clear(), but the views are kept for the new entry; start() follows.
    void reuse(const QDomElement& entry, const QString& source);

    bool isLoading() const;
    // The status icon while one is shown.
    IconItem* statusIcon() const;
    QString statusIconName() const { return m_iconName; }
    UILabel* nameLabel() const { return m_name; }
    QSizeF pictureSize() const { return {m_pictureW, m_pictureH}; }

    // The thumbnail file ending: "@2x.jpg" on tablets whose font scale factor
    // exceeds 1.5, else ".jpg".
    static QString thumbnailEnding();
    // Where a theme's thumbnail lies: its theme folder when installed, else
    // the server's thumbnail folder.
    static QString thumbnailSource(const QDomElement& entry, bool installed);

    // Called after the tile changed its size (a thumbnail came in).
    std::function<void()> onResized;

protected:
    void sizeChanged() override;

private:
    void load(const QString& source, bool second);
    void loaded(const QImage& bitmap);
    void failed(bool second);
    void layout();
    void draw();
    void removeLoading();

    QDomElement m_data;
    QString m_source;
    bool m_selected = false;
    bool m_cleared = false;
    bool m_listening = false;
    QImage m_bitmap;
    double m_pictureW = 0;
    double m_pictureH = 0;
    int m_generation = 0;
    QGraphicsPixmapItem* m_picture = nullptr;
    QPointer<UILabel> m_name;
    QPointer<UILabel> m_loading;
    IconItem* m_icon = nullptr;
    QString m_iconName;
    QObject* m_requests = nullptr; // owns the loads in flight
};

} // namespace zorv
