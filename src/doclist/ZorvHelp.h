#pragma once

#include "doclist/ZorvHelpScreen.h"
#include "ui/ScreenIndicator.h"

#include <QDomDocument>
#include <QImage>
#include <QPointer>

class QGraphicsPixmapItem;

namespace zorv {

class Event;

// The help pictures: a swiped carousel of all pages but the last two, or one
// page laid over the asking screen that a tap closes.
class ZorvHelp : public ZorvHelpScreen {
    Q_OBJECT
public:
    explicit ZorvHelp(QGraphicsItem* parent = nullptr);
    ~ZorvHelp() override;

    void init(int index = 0, bool navblock = false,
              const QString& align = QStringLiteral("top")) override;
    void clear() override;

    int currentPage() const { return m_current; }
    int carouselCount() const;
    bool isSinglePage() const { return m_navblock; }
    QString align() const { return m_align; }
    // The path of the page now drawn (empty until a picture is drawn).
    QString shownPath() const { return m_shownPath; }
    QGraphicsPixmapItem* picture() const { return m_picture; }
    UIView* closeButton() const { return m_close; }
    ScreenIndicator* dots() const { return m_dots; }

    void nextPage();
    void previousPage();
    // A carousel page by its place (a tapped page dot).
    void showCarouselPage(int page);

protected:
    void sizeChanged() override;

private:
    void readTable();
    QString pagePath(int page) const;
    void showPage();
    void draw(const QImage& image, const QString& path);
    void placePicture();
    void layout();
    void onSwipe(Event& e);

    QDomDocument m_table;
    QList<QString> m_paths;
    int m_current = 0;
    int m_start = 0;
    bool m_navblock = false;
    QString m_align = QStringLiteral("top");
    QPointer<UIView> m_holder;
    QGraphicsPixmapItem* m_picture = nullptr; // child of m_holder
    QPointer<UIView> m_close;
    QPointer<ScreenIndicator> m_dots;
    QString m_shownPath;
    int m_loadId = 0;
    int m_request = 0;
    bool m_cleared = false;
};

} // namespace zorv
