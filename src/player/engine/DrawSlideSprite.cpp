/*
 * Shows one slide as a title field above an optional graphic. The owner sets the size, seqNumber
 * and _xmlThemes before init, which reads them while it fills and styles the field, takes or
 * builds the graphic and ends in layout. After a change to the field's text, align repeats the
 * filters and the layout. Once clear has run there is no field, and both init and align return
 * early.
 */
#include "player/engine/DrawSlideSprite.h"

#include "graphics/SlideTextField.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/Chart.h"
#include "model/DataHelper.h"
#include "model/ZorvModel.h"
#include "render/filters/FilterEffect.h"

#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace zorv {

namespace {
bool hasGraphic(const QDomElement& slide) {
    return DataHelper::instance().checkHasAssets(slide);
}

double shownWidth(QGraphicsObject* o) {
    return o->property("width").toDouble() * o->scale();
}
} // namespace

DrawSlideSprite::DrawSlideSprite(QGraphicsItem* parent) : UIView(parent) {
    m_field = ZorvUtils::createTextFeild(200, 40);
    m_field->setObjectName(QStringLiteral("txtField"));
    m_field->setMultiline(true);
    m_field->setParentItem(this);
}

DrawSlideSprite::~DrawSlideSprite() = default;

// Owns graphic from the call on: it becomes a child of this item, or is deleted here when the
// field is gone or the slide has no graphic.
void DrawSlideSprite::init(const QDomElement& slide, QGraphicsObject* graphic) {
    if (!m_field) {
        delete graphic;
        return; // cleared
    }
    m_slide = slide;
    m_field->setWidth(width());
    m_field->setY(10);
    _xmlStyles = _xmlThemes.documentElement().firstChildElement(QStringLiteral("title"));
    m_field->setPlainText(slide.firstChildElement(QStringLiteral("title")).text());
    applyFilters();
    auto& helper = DataHelper::instance();
    helper.applyNormalStyle(_xmlThemes.documentElement(), m_field->document(), seqNumber - 1);
    helper.applyHighLightStyle(_xmlThemes.documentElement(), m_field->document(), seqNumber - 1);
    if (hasGraphic(slide)) {
        m_asset =
            graphic ? graphic
                    : ZorvUtils::getSlideAssestMain(slide, seqNumber, _xmlStyles, false, 1000, 750);
        // The item tree owns the view now; left set, the pointer would make the delete below
        // destroy it.
        graphic = nullptr;
        if (m_asset) {
            m_asset->setParentItem(this);
            m_asset->stackBefore(m_field); // beneath the title
        }
    }
    delete graphic; // a slide without a graphic now
    layout();
}

void DrawSlideSprite::align() {
    if (!m_field)
        return;
    applyFilters();
    layout();
}

void DrawSlideSprite::applyFilters() {
    if (!ZorvModel::instance().isPhone)
        return;
    const QDomElement filters = _xmlStyles.firstChildElement(QStringLiteral("filters"));
    if (filters.isNull()) {
        m_field->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new FilterEffect();
    effect->setChain(ZorvUtils::getSlideFilters(filters));
    m_field->setGraphicsEffect(effect); // the field owns it
}

void DrawSlideSprite::layout() {
    QTextDocument* doc = m_field->document();
    auto textHeight = [doc] { return doc->isEmpty() ? 0.0 : doc->size().height(); };
    m_field->setHeight(textHeight() + 20);
    const double boxW = width();
    const double boxH = height();
    // This test counts the 20 of padding, the loop only the text: in a box 400 high, text of 190
    // enters with 210 > 200 but keeps its size, as 190 is not above 200.
    if (hasGraphic(m_slide) && m_field->height() > boxH / 2) {
        // Shrink the whole text one size at a time until it takes half the box.
        QTextCursor all(doc);
        all.select(QTextCursor::Document);
        // pixelSize() is -1 for a font sized in points, hence the second reading.
        int size = all.charFormat().font().pixelSize();
        if (size <= 0)
            size = int(all.charFormat().fontPointSize());
        while (textHeight() > boxH / 2 && size > MIN_SHRINK_SIZE) {
            --size;
            QTextCharFormat f;
            f.setProperty(QTextFormat::FontPixelSize, size);
            all.mergeCharFormat(f);
            doc->markContentsDirty(0, doc->characterCount());
        }
        m_field->setHeight(textHeight() + 20);
    }
    if (m_asset) {
        // For a 600 x 400 box, field y 10 and text 50 high, the field is 70 high: 400 - 70 - 10 -
        // 20 leaves 300, the width follows as 600 * 300 / 400 = 450, and the graphic starts at 10
        // + 50 + 10 = 70.
        const double th = textHeight();
        const double left =
            th == 0 ? boxH : std::trunc(boxH - m_field->height() - m_field->y() - 20);
        const double boxAssetH = std::max(0.0, left);
        const double boxAssetW = boxH > 0 ? boxW * (boxAssetH / boxH) : 0;
        m_asset->setScale(1);
        ZorvUtils::resizeAssetsToRefrenceBG(m_asset, m_asset->property("width").toDouble(),
                                            m_asset->property("height").toDouble(), boxAssetW,
                                            boxAssetH);
        m_asset->setX((boxW - shownWidth(m_asset)) / 2);
        m_asset->setY(m_field->y() + th + 10);
    } else {
        m_field->setY((boxH - textHeight()) / 2);
    }
}

void DrawSlideSprite::clear() {
    if (auto* chart = qobject_cast<Chart*>(m_asset.data()))
        chart->clear();
    // Every child goes, the title field too: nothing of the slide stays behind.
    const QList<QGraphicsItem*> children = childItems();
    // The list is a copy, so a child may unlink itself from this item while the loop runs.
    for (QGraphicsItem* child : children)
        delete child;
    m_asset = nullptr;
    // A raw pointer, unlike m_asset: init and align rely on it being null after this.
    m_field = nullptr;
}

} // namespace zorv
