#pragma once

#include "ui/UIView.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPointer>

namespace zorv {

class SlideTextField;

// One content slide laid out in a theme slot's box: its title (or the point
// shown in its place) above its graphic. Reports the box as its size.
class DrawSlideSprite : public UIView {
    Q_OBJECT
public:
    explicit DrawSlideSprite(QGraphicsItem* parent = nullptr);
    ~DrawSlideSprite() override;

    int seqNumber = 1; // the slot, from 1
    QDomDocument _xmlThemes;
    QDomElement _xmlStyles; // the title element, taken at init

    // `graphic`: the slide's view built ahead (taken over), else built here.
    void init(const QDomElement& slide, QGraphicsObject* graphic = nullptr);
    // Lays the view out again for the text now in the title field.
    void align();
    void clear();

    SlideTextField* slideTextFeild() const { return m_field; }
    QGraphicsObject* slideAsset() const { return m_asset; }
    QDomElement slide() const { return m_slide; }

    // Smallest size the title shrinks to beside a graphic.
    static constexpr int MIN_SHRINK_SIZE = 8;

private:
    void applyFilters();
    void layout();

    SlideTextField* m_field = nullptr;
    QPointer<QGraphicsObject> m_asset;
    QDomElement m_slide;
};

} // namespace zorv
