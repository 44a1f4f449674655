// zorv_helpimages <out dir> [--device phone|tablet]: draws the twenty help
// pictures (tablet "screen<n>", phone "phonescreen<n>") from the app itself:
// it walks the app off screen as the screens sheet does, takes the screens the
// pages speak of and sets each under a title and what its controls do. Pages
// 9 and 10 are cards laid over the editor and the presenting screen. Without
// --device it draws both sets, each in a run of its own.
#include "DeviceRun.h"
#include "ScreenSheet.h"
#include "ui/AppFonts.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>

namespace {

struct Page {
    const char* title;
    const char* text;
    const char* stop; // the screen shown; none for the overlay cards
};

// Only what the app does.
const Page kPages[10] = {
    {"Welcome to zorv",
     "Write a presentation as an outline, give its slides pictures, charts, diagrams and "
     "tables, and present it full screen in an animated theme.",
     "present"},
    {"Your documents",
     "The presentations on this device are listed here. Tap one for Edit, Duplicate, Delete "
     "and Play. After you sign in, your online files are listed too.",
     "doclist_selected"},
    {"Create",
     "Tap Create to start a new presentation: a title slide, content slides and a "
     "closing slide, ready to be written.",
     "doclist"},
    {"Write the outline",
     "Each row is a slide title or one of its points. Tap a row to select it and tap again, "
     "or just type, to edit it. Above the outline: save, more options, reorder, delete, "
     "duplicate and new slide.",
     "editor"},
    {"Add a graphic",
     "The button at the end of a content slide's title gives the slide one picture, chart, "
     "diagram or table.",
     "editor_chooser"},
    {"Charts and diagrams",
     "Chart shows it, Grid holds its values and Settings its axis, prefix, suffix and number "
     "format. With a keyboard, Tab moves between the cells of the grid.",
     "editor_chart"},
    {"Present",
     "Tap Present to play the presentation in its theme. Swipe, or press the arrow keys, to "
     "move between slides.",
     "present_bar"},
    {"Export",
     "More options, Export: a PDF or PowerPoint file of the presentation, kept on "
     "this device, sent by mail or put in Dropbox.",
     "export_type"},
    {"Editor controls",
     "Top bar: back to the list, and Present. Below it: save, more options (universal font, "
     "export, share, help), reorder, delete, duplicate and new slide. Tap anywhere to close.",
     nullptr},
    {"Presenting controls",
     "Left: slide list, zoom, help. Middle: previous and next slide. Right: auto-play, replay, "
     "close. Swipe or use the arrow keys to change slides, swipe up or down for this bar. Tap "
     "anywhere to close.",
     nullptr},
};

QImage drawPage(const Page& page, QSize size, const QImage& shot) {
    const bool overlay = shot.isNull();
    QImage img(size, overlay ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(overlay ? QColor(0, 0, 0, 0) : QColor(0x2B2F36));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double w = size.width();
    const double h = size.height();
    // A card is a short strip: its type follows the width, as far as the height allows.
    const double unit = overlay ? std::min(w / 45.0, h / 12.0) : std::min(w, h * 1.3) / 40.0;
    double textTop = unit * 2;
    if (overlay) {
        // A dark card at the edge the page is aligned to.
        QPainterPath card;
        card.addRoundedRect(QRectF(unit, unit, w - 2 * unit, h - 2 * unit), unit, unit);
        p.fillPath(card, QColor(0, 0, 0, 200));
    } else {
        // The app's own screen, framed like a device.
        const QRectF box(w * 0.08, h * 0.05, w * 0.84, h * 0.56);
        const double scale = std::min(box.width() / shot.width(), box.height() / shot.height());
        const QSizeF drawn(shot.width() * scale, shot.height() * scale);
        const QRectF target(box.center().x() - drawn.width() / 2, box.top(), drawn.width(),
                            drawn.height());
        QPainterPath frame;
        frame.addRoundedRect(target.adjusted(-unit * 0.6, -unit * 0.6, unit * 0.6, unit * 0.6),
                             unit, unit);
        p.fillPath(frame, QColor(0x11, 0x13, 0x17));
        p.drawImage(target, shot);
        textTop = target.bottom() + unit * 1.6;
    }
    // The app's own face, as on every screen of it.
    zorv::AppFonts::ensureRegistered();
    QFont title(zorv::AppFonts::APP_FONT_FACE);
    title.setPixelSize(int(unit * 2.2));
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xFFFFFF));
    p.drawText(QRectF(0, textTop, w, unit * 3.2), Qt::AlignCenter, QString::fromUtf8(page.title));
    QFont body(zorv::AppFonts::APP_FONT_FACE);
    body.setPixelSize(int(unit * 1.35));
    p.setFont(body);
    p.setPen(QColor(0xD3D7DC));
    p.drawText(QRectF(w * 0.08, textTop + unit * 3.6, w * 0.84, h - textTop - unit * 4),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(page.text));
    return img;
}

int drawSet(const QString& out, const QString& device) {
    const bool phone = device == QLatin1String("phone");
    QHash<QString, QImage> shots;
    if (!zorv::screens::walkScreens(device, [&shots](const QString& stop, const QImage& picture) {
            shots.insert(stop, picture);
        }))
        return 1;
    const QSize pageSize = phone ? QSize(480, 800) : QSize(1024, 768);
    const QSize overlaySize = phone ? QSize(480, 190) : QSize(1024, 200);
    const QString prefix = phone ? QStringLiteral("phonescreen") : QStringLiteral("screen");
    for (int i = 0; i < 10; ++i) {
        const Page& page = kPages[i];
        const bool overlay = page.stop == nullptr;
        const QImage shot = overlay ? QImage() : shots.value(QLatin1String(page.stop));
        if (!overlay && shot.isNull()) {
            std::fprintf(stderr, "no screen \"%s\" for page %d\n", page.stop, i + 1);
            return 1;
        }
        const QString name = QStringLiteral("%1/%2%3.%4")
                                 .arg(out, prefix)
                                 .arg(i + 1)
                                 .arg(overlay ? QStringLiteral("png") : QStringLiteral("jpg"));
        if (!drawPage(page, overlay ? overlaySize : pageSize, shot)
                 .save(name, nullptr, overlay ? -1 : 88)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    zorv::screens::DeviceRun::preferOffscreen();
    QApplication app(argc, argv);
    zorv::screens::DeviceRun::preferSourceTree();
    const zorv::screens::DeviceRun run(app.arguments(), QStringLiteral("."));
    QDir().mkpath(run.folder());
    if (!run.forOneDevice())
        return run.runEachDevice(app.applicationFilePath());
    return drawSet(run.folder(), run.device());
}
