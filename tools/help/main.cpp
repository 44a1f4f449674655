// zorv_helpimages <out dir>: draws the twenty help pictures (tablet and phone).
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

struct Page {
    const char* title;
    const char* lines[3];
};

const Page kPages[10] = {
    {"Welcome to zorv", {"Make presentations on your phone or tablet.", "Swipe to see how.", ""}},
    {"Your documents",
     {"Local files live on this device.", "Online files are kept on the server",
      "after you sign in."}},
    {"Create", {"Tap Create to start a new presentation", "from a theme.", ""}},
    {"Edit slides", {"Tap a slide to edit its text, pictures", "and charts.", ""}},
    {"Add content", {"Use the side panel to add text, images,", "charts and shapes.", ""}},
    {"Themes", {"Pick a theme for the look of every slide.", "", ""}},
    {"Present", {"Tap Play to present.", "Swipe to move between slides.", ""}},
    {"Share and export", {"Send a presentation as PPTX or PDF,", "or share it online.", ""}},
    {"Editor controls",
     {"Top bar: back, undo, redo, add slide, play.", "More options hold Save, Export and Help.",
      "Tap anywhere to close."}},
    {"Presenting controls",
     {"Swipe left or right to change slides.", "Tap the bar to show or hide controls.",
      "Tap anywhere to close."}},
};

QImage drawPage(int index, QSize size) {
    const bool overlay = index >= 8;
    QImage img(size, overlay ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(overlay ? QColor(0, 0, 0, 0) : QColor(0x2B2F36));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double w = size.width();
    const double h = size.height();
    const double unit = std::min(w, h * 1.3) / 40.0;
    if (overlay) {
        // A dark card at the edge the page is aligned to.
        const QRectF card(unit, unit, w - 2 * unit, h - 2 * unit);
        QPainterPath path;
        path.addRoundedRect(card, unit, unit);
        p.fillPath(path, QColor(0, 0, 0, 200));
    } else {
        // A device sketch with a highlighted area per page.
        const QRectF frame(w * 0.2, h * 0.08, w * 0.6, h * 0.44);
        p.setPen(QPen(QColor(0xFFFFFF), unit * 0.3));
        p.setBrush(QColor(0x3A3F47));
        p.drawRoundedRect(frame, unit, unit);
        p.setBrush(QColor(0xE9EBEE));
        p.setPen(Qt::NoPen);
        p.drawRect(frame.adjusted(unit, unit * 2, -unit, -unit));
        p.setBrush(QColor(0x0274B3));
        const double band = frame.height() / 8;
        p.drawRect(QRectF(frame.left() + unit, frame.top() + unit * 2 + band * (index % 6),
                          frame.width() - 2 * unit, band));
    }
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(int(unit * 2.2));
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xFFFFFF));
    const double textTop = overlay ? unit * 2 : h * 0.58;
    p.drawText(QRectF(0, textTop, w, unit * 3.5), Qt::AlignCenter,
               QString::fromUtf8(kPages[index].title));
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(int(unit * 1.4));
    p.setFont(body);
    p.setPen(QColor(0xD3D7DC));
    for (int i = 0; i < 3; ++i)
        p.drawText(QRectF(0, textTop + unit * (4 + 2.2 * i), w, unit * 2.2), Qt::AlignCenter,
                   QString::fromUtf8(kPages[index].lines[i]));
    return img;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    struct Kind {
        const char* prefix;
        QSize page;
        QSize overlay;
    };
    const Kind kinds[2] = {{"screen", {1024, 768}, {1024, 200}},
                           {"phonescreen", {480, 800}, {480, 190}}};
    for (const Kind& k : kinds) {
        for (int i = 0; i < 10; ++i) {
            const bool overlay = i >= 8;
            const QString name = QStringLiteral("%1/%2%3.%4")
                                     .arg(out, QString::fromLatin1(k.prefix))
                                     .arg(i + 1)
                                     .arg(overlay ? QStringLiteral("png") : QStringLiteral("jpg"));
            if (!drawPage(i, overlay ? k.overlay : k.page).save(name, nullptr, overlay ? -1 : 85)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
