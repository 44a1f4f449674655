/*
 * Draws one diagram entry as three panels side by side, under a heading with its chartName. Each
 * panel builds its own scene from the entry's pieces and texts and colours it by a Look. It can
 * also move the last animated piece and its text to the end of their first motion before the scene
 * is painted into an image.
 */
#include "DiagramPreview.h"

#include "graphics/content/DiagramLibrary.h"
#include "render/filters/FilterEffect.h"
#include "render/fxg/FxgRenderer.h"
#include "render/fxg/FxgView.h"
#include "render/motion/Motion.h"
#include "render/motion/MotionPlayer.h"

#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>

using namespace zorv;

namespace {

// The colours and options of one panel. normal and highlight are read only when tint or stepShown
// is set, so the plain look leaves them as invalid colours.
struct Look {
    QColor background;
    QColor text;
    bool tint;
    QColor normal;
    QColor highlight;
    bool stepShown;
};

QImage panel(const QDomElement& entry, const Look& look) {
    const int w = entry.attribute("width").toInt();
    const int h = entry.attribute("height").toInt();
    QGraphicsScene scene;
    // A margin of 20 on each side leaves room for parts that reach past the entry's size. A 200 by
    // 100 entry gives a 240 by 140 image, with scene point (0, 0) on pixel (20, 20).
    scene.setSceneRect(-20, -20, w + 40, h + 40);
    FxgRenderer renderer;
    QList<FxgView*> animated;
    for (const QDomElement& piece : DiagramLibrary::pieces(entry)) {
        FxgView* view = renderer.createView(DiagramLibrary::graphic(piece));
        view->setPos(piece.attribute("x").toInt(), piece.attribute("y").toInt());
        scene.addItem(view);
        if (look.tint)
            FilterEffect::ensureOn(view)->setColorTransform(
                ColorTransform::tint(look.normal, 0.75));
        if (piece.attribute("animate") == "true")
            animated.append(view);
    }
    QList<QGraphicsTextItem*> fields;
    for (const QDomElement& t : DiagramLibrary::texts(entry)) {
        auto* field = scene.addText(t.text());
        QFont font("DejaVu Sans");
        font.setPixelSize(15);
        field->setFont(font);
        field->setDefaultTextColor(look.text);
        field->setTextWidth(t.attribute("width").toInt() + 5);
        field->setPos(t.attribute("x").toInt(), t.attribute("y").toInt());
        fields.append(field);
    }
    if (look.stepShown && !animated.isEmpty()) {
        // The first presenting step: the show motion of the last animated piece.
        const int k = int(animated.size()) - 1;
        // recolourMotion changes the element it is given, and a QDomElement is a handle onto
        // shared nodes. The deep clone keeps this look's colours out of the motion it was copied
        // from.
        QDomElement show = DiagramLibrary::motion(DiagramLibrary::pieceMotions(entry)[k], 0)
                               .cloneNode(true)
                               .toElement();
        DiagramLibrary::recolourMotion(show, look.normal.rgb(), look.highlight.rgb());
        const Motion m = Motion::fromElement(show);
        // Frames count from 0, so a motion of duration 10 is shown at frame 9.
        MotionPlayer::applyFrame(m, m.duration() - 1, animated[k]);
        // Texts pair with animated pieces by index; with fewer texts, the piece moves alone.
        if (k < fields.size()) {
            const Motion tm = Motion::fromElement(
                DiagramLibrary::motion(DiagramLibrary::textMotions(entry)[k], 0));
            MotionPlayer::applyFrame(tm, tm.duration() - 1, fields[k]);
        }
    }
    QImage img(w + 40, h + 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(look.background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&p, QRectF(0, 0, w + 40, h + 40), scene.sceneRect());
    p.setPen(QPen(QColor(0, 0, 0, 30), 1, Qt::DashLine));
    p.drawRect(20, 20, w, h);
    return img;
}

} // namespace

QImage renderDiagramPreview(const QDomElement& entry) {
    const Look looks[3] = {
        {QColor("#FFFFFF"), QColor("#2C3E50"), false, {}, {}, false},
        {QColor("#FFFFFF"), QColor(0x5F5F5F), true, QColor(0x5F5F5F), QColor(0xF2C50D), true},
        {QColor("#1F2D3D"), QColor("#FFFFFF"), true, QColor("#FFFFFF"), QColor("#F39C12"), true},
    };
    QList<QImage> panels;
    int width = 0, height = 0;
    for (const Look& l : looks) {
        panels.append(panel(entry, l));
        width += panels.last().width();
        height = std::max(height, panels.last().height());
    }
    // Three panels of 240 by 140 give 720 by 170: the widths add up, and 30 rows on top hold the
    // name.
    QImage out(width, height + 30, QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor("#F4F6F6"));
    QPainter p(&out);
    int x = 0;
    for (const QImage& img : panels) {
        p.drawImage(x, 30, img);
        x += img.width();
    }
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor("#2C3E50"));
    p.drawText(10, 21, entry.attribute("chartName"));
    return out;
}
