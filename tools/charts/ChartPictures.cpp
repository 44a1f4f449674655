/*
 * Draws slide graphics into images without a window: on a full stage, in an editing pane, or as a
 * captioned preview card, and tiles finished pictures into a sheet. A graphic is built by
 * ZorvUtils, put in a temporary scene, rendered and destroyed before the function returns. Stage
 * and preview pictures share drawGraphic(), which can also run a chart's animation some steps
 * forward, while edit() builds its graphic for the pane and leaves it as built.
 */
#include "ChartPictures.h"

#include "graphics/ZorvUtils.h"
#include "graphics/charts/Chart.h"
#include "platform/FrameClock.h"
#include "ui/AppFonts.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <memory>

namespace {

constexpr int kStageWidth = 1000;
constexpr int kStageHeight = 750;

// Builds the host as the theme engine does, runs the steps, and draws the
// part of it given by source into the painter's target.
void drawGraphic(QPainter& p, const QDomElement& slide, const QDomElement& style, int sequence,
                 int steps, const QRectF& target, const QRectF& source) {
    QGraphicsScene scene(0, 0, kStageWidth, kStageHeight);
    std::unique_ptr<QGraphicsObject> view(zorv::ZorvUtils::getSlideAssestMain(
        slide, sequence, style, false, kStageWidth, kStageHeight));
    // With nothing to build, the target keeps the background already painted there.
    if (!view)
        return;
    scene.addItem(view.get());
    // Steps apply to charts; another kind of graphic is drawn as it was built.
    if (auto* chart = qobject_cast<zorv::Chart*>(view.get())) {
        chart->resetChartAnimation();
        for (int i = 0; i < steps; ++i) {
            chart->animate();
            // Moves the shared clock on after each animate(), so that the step's motion has run
            // before the next one starts.
            zorv::FrameClock::instance().step(120);
        }
    }
    scene.render(&p, target, source);
    // The scene owns an added item, so it has to give it up before the unique_ptr deletes it.
    // Sending the deferred deletions then frees what was left to deleteLater(), even when no event
    // loop is running.
    scene.removeItem(view.get());
    view.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Builds the small style tree, title > sequences > sequence1, with the two colours as text. They
// are padded to six digits, so 0xFF becomes 0x0000ff and keeps its place as blue. The elements are
// created by doc but not appended to it.
QDomElement ChartPictures::style(QDomDocument& doc, quint32 normal, quint32 highlight) {
    QDomElement title = doc.createElement(QStringLiteral("title"));
    QDomElement sequences = doc.createElement(QStringLiteral("sequences"));
    QDomElement seq = doc.createElement(QStringLiteral("sequence1"));
    seq.setAttribute(QStringLiteral("normalColor"),
                     QStringLiteral("0x") + QString::number(normal, 16).rightJustified(6, '0'));
    seq.setAttribute(QStringLiteral("highLightColor"),
                     QStringLiteral("0x") + QString::number(highlight, 16).rightJustified(6, '0'));
    sequences.appendChild(seq);
    title.appendChild(sequences);
    return title;
}

QImage ChartPictures::stage(const QDomElement& slide, const QDomElement& style, int sequence,
                            const QColor& top, const QColor& bottom, int steps, double ratio) {
    QImage image(int(kStageWidth * ratio), int(kStageHeight * ratio), QImage::Format_RGB32);
    QPainter p(&image);
    // From here on the drawing is in stage units whatever the ratio: a ratio of 2 gives 2000 x
    // 1500 pixels with the same layout and finer detail.
    p.scale(ratio, ratio);
    QLinearGradient g(0, 0, 0, kStageHeight);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, kStageWidth, kStageHeight), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF all(0, 0, kStageWidth, kStageHeight);
    drawGraphic(p, slide, style, sequence, steps, all, all);
    return image;
}

QImage ChartPictures::edit(const QDomElement& slide, const QSize& pane) {
    QImage image(pane, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QGraphicsScene scene(0, 0, pane.width(), pane.height());
    // Unlike drawGraphic(), this passes true for the flag and the pane's size for the stage's, and
    // takes the style from ZorvUtils.
    std::unique_ptr<QGraphicsObject> view(zorv::ZorvUtils::getSlideAssestMain(
        slide, 1, zorv::ZorvUtils::getStyleXml(), true, pane.width(), pane.height()));
    if (!view)
        return image;
    scene.addItem(view.get());
    scene.render(&p, QRectF(QPointF(), pane), QRectF(QPointF(), pane));
    scene.removeItem(view.get());
    view.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

QImage ChartPictures::preview(const QDomElement& slide, const QString& name, const QString& entry,
                              int steps, int side, double ratio) {
    QImage image(int(side * ratio), int(side * ratio), QImage::Format_RGB32);
    QPainter p(&image);
    p.scale(ratio, ratio);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient g(0, 0, 0, side);
    g.setColorAt(0, QColor(0xFBFCFD));
    g.setColorAt(1, QColor(0xEDF1F5));
    p.fillRect(QRectF(0, 0, side, side), g);

    // The layout is designed for a side of 400 and scaled by u, so at a side of 200 the margin of
    // 14 becomes 7.
    const double u = side / 400.0;
    // The card the graphic sits on, with a soft shadow.
    const QRectF card(14 * u, 74 * u, side - 28 * u, side - 88 * u);
    // Six faint layers, the largest first, overlap more towards the card: one at the outer rim,
    // six at its edge. The radius grows with the layer to keep the rims parallel.
    for (int i = 6; i >= 1; --i) {
        QPainterPath shadow;
        shadow.addRoundedRect(card.translated(0, 2 * u).adjusted(-i * u, -i * u, i * u, i * u),
                              (12 + i) * u, (12 + i) * u);
        p.fillPath(shadow, QColor(30, 50, 80, 5));
    }
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, 12 * u, 12 * u);
    p.fillPath(cardPath, Qt::white);

    // Name and picker entry above the card, with an accent mark.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE67E22));
    p.drawRoundedRect(QRectF(16 * u, 22 * u, 5 * u, 40 * u), 2.5 * u, 2.5 * u);
    QFont title = zorv::AppFonts::font(QStringLiteral("ZorvFontFalse"), 21 * u, true);
    p.setFont(title);
    // The accent mark was drawn without a pen, and text needs one.
    p.setPen(QColor(0x2C3E50));
    p.drawText(QRectF(30 * u, 16 * u, side - 40 * u, 28 * u), Qt::AlignLeft | Qt::AlignVCenter,
               name);
    QFont sub = zorv::AppFonts::font(QStringLiteral("ZorvFontFalse"), 13 * u);
    p.setFont(sub);
    p.setPen(QColor(0x7F8C8D));
    p.drawText(QRectF(30 * u, 42 * u, side - 40 * u, 20 * u), Qt::AlignLeft | Qt::AlignVCenter,
               entry);

    // The graphic without its caption lines: the host's body of 960 x 600
    // with the axis labels that stand above it.
    QDomDocument doc;
    const QDomElement look = style(doc, 0x34495E, 0xE67E22);
    const QRectF body(0, 50, 1000, 640);
    const QRectF inside = card.adjusted(10 * u, 14 * u, -10 * u, -14 * u);
    // The smaller of the two scales fits the whole body without distortion. At a side of 400 the
    // inside is 352 x 284, so s is min(0.352, 0.444) = 0.352 and the graphic takes 352 x 225,
    // centred.
    const double s = std::min(inside.width() / body.width(), inside.height() / body.height());
    const QSizeF drawn(body.width() * s, body.height() * s);
    const QRectF target(inside.center().x() - drawn.width() / 2,
                        inside.center().y() - drawn.height() / 2, drawn.width(), drawn.height());
    p.save();
    // Keeps the graphic within the card's rounded corners; restore() lifts the clip again.
    p.setClipPath(cardPath);
    drawGraphic(p, slide, look, 1, steps, target, body);
    p.restore();
    return image;
}

QImage ChartPictures::sheet(const QList<QImage>& pictures, const QStringList& captions, int columns,
                            int cellWidth, const QColor& background) {
    if (pictures.isEmpty() || columns < 1)
        return {};
    // The first picture sets the cell shape, and a picture of other proportions is stretched to
    // it. At 1000 x 750 and a cell width of 300, cells are 225 high.
    const double aspect = double(pictures.first().height()) / pictures.first().width();
    const int cellHeight = int(cellWidth * aspect);
    const int caption = 22, gap = 10;
    // Rounds up, so a last row that is not full still gets its space: 7 pictures in 3 columns make
    // (7 + 2) / 3 = 3 rows.
    const int rows = int((pictures.size() + columns - 1) / columns);
    QImage out(columns * (cellWidth + gap) + gap, rows * (cellHeight + caption + gap) + gap,
               QImage::Format_RGB32);
    out.fill(background);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(zorv::AppFonts::font(QStringLiteral("ZorvFontFalse"), 13));
    for (int i = 0; i < pictures.size(); ++i) {
        const int x = gap + (i % columns) * (cellWidth + gap);
        const int y = gap + (i / columns) * (cellHeight + caption + gap);
        p.setPen(background.lightness() > 128 ? Qt::black : Qt::white);
        // value() gives an empty string past the end of the list, so there may be fewer captions
        // than pictures.
        p.drawText(QRect(x, y, cellWidth, caption), Qt::AlignLeft | Qt::AlignVCenter,
                   captions.value(i));
        p.drawImage(QRect(x, y + caption, cellWidth, cellHeight), pictures[i]);
    }
    return out;
}
