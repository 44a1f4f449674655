// Plays an animation module offscreen and writes chosen frames as pictures.
//
//   zorv_module_render MODULE.zam OUT FRAMES [--size WxH] [--slides] [--quality Q]
//
// OUT is a file name in which "%1" stands for the frame number (png or jpg by
// its extension); FRAMES is a list like "1,40,80-120/10". The module is played
// from frame 1 on a hand-driven clock, so nested timelines move as they would
// on the stage. With --slides every theme slot gets a sample slide in the
// colours of the theme's theme.xml beside the module. The font modules of
// assets/fonts are registered first.
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleLoader.h"
#include "render/module/ModuleTextField.h"
#include "themes/ThemeStyleFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <cstdio>

using namespace zorv;

namespace {

// Turns the frame list into ascending frame numbers: "1,40,80-120/10" becomes 1, 40, 80, 90, 100,
// 110, 120. The end of a range is included when the step lands on it, a number given twice stays
// twice, and a range running backwards such as "9-5" adds nothing.
QList<int> parseFrames(const QString& list) {
    QList<int> out;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int step = 1;
        QString range = part;
        if (part.contains(QLatin1Char('/'))) {
            // A step below 1, or one that is not a number, counts as 1; otherwise the loop over
            // the range would not move on.
            step = std::max(1, part.section(QLatin1Char('/'), 1).toInt());
            range = part.section(QLatin1Char('/'), 0, 0);
        }
        const int a = range.section(QLatin1Char('-'), 0, 0).toInt();
        const int b =
            range.contains(QLatin1Char('-')) ? range.section(QLatin1Char('-'), 1).toInt() : a;
        for (int f = a; f <= b; f += step)
            out << f;
    }
    // The rendering loop in main plays forward only, so it needs the frames in ascending order.
    std::sort(out.begin(), out.end());
    return out;
}

void registerFonts(const QString& folder) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(f.absoluteFilePath());
}

// Fills the slots in number order and ends at the first number without a clip, so a gap in the
// numbering hides the slots after it.
void addSampleSlides(ModuleClip* root, const ThemeStyleFile& style) {
    int k = 1;
    for (;; ++k) {
        auto* slot = qobject_cast<ModuleClip*>(
            root->findDescendant(QStringLiteral("referenceBg0%1").arg(k)));
        if (!slot)
            break;
        // Slots count from 1 and sequences from 0. A slot without an entry gets a default one, and
        // the fallback sizes below stand in where its width or height is not positive.
        const ThemeSequenceEntry e = style.sequences.value(k - 1);
        auto* field = new ModuleTextField(slot);
        ModuleTextFormat f;
        f.font = style.titleFontFamily;
        f.size = style.titleFontSize > 0 ? style.titleFontSize : 40;
        f.color = QColor::fromRgb(e.normalColor);
        f.align = Qt::AlignHCenter;
        field->setDefaultTextFormat(f);
        field->setWidth(e.width > 0 ? e.width : 400);
        const QString title = QStringLiteral("Your ideas, beautifully presented");
        field->setText(title);
        ModuleTextFormat h = f;
        h.color = QColor::fromRgb(e.highLightColor);
        // The two positions are 12, the "b" of "beautifully", and 23, the space after it.
        field->setTextFormat(h, int(title.indexOf(QLatin1String("beautifully"))),
                             int(title.indexOf(QLatin1String(" presented"))));
        field->setHeight(field->textHeight() + 20);
        // Centres the text itself, leaving out the 20 added to the field's height: text 60 high in
        // a slot of 300 starts at y = 120.
        field->setY(((e.height > 0 ? e.height : 300) - field->textHeight()) / 2);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr,
                     "usage: %s MODULE.zam OUT FRAMES [--size WxH] [--slides] [--quality Q]\n",
                     argv[0]);
        return 2;
    }
    QSize size(1024, 768);
    bool slides = false;
    int quality = 92;
    // An unknown option, or one whose value is absent at the end of the line, is skipped and the
    // defaults stay.
    for (int i = 4; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        } else if (args[i] == QLatin1String("--slides")) {
            slides = true;
        } else if (args[i] == QLatin1String("--quality") && i + 1 < args.size()) {
            quality = args[++i].toInt();
        }
    }
    registerFonts(QStringLiteral(ZORV_SOURCE_DIR "/assets/fonts/faces"));
    FrameClock::instance().setManual(true);

    QGraphicsScene scene(0, 0, 1024, 768);
    auto* loader = new ModuleLoader;
    // The scene takes ownership of the loader and deletes it with itself.
    scene.addItem(loader);
    QString error;
    bool done = false;
    QObject owner;
    // Both listeners are in place before load() is called, so a result reported during that call
    // is caught too; the wait below is then skipped.
    EventDispatcher::instance().addEventListener(loader, ModuleLoader::EVENT_COMPLETE, &owner,
                                                 QStringLiteral("c"), [&](Event&) { done = true; });
    EventDispatcher::instance().addEventListener(
        loader, ModuleLoader::EVENT_IO_ERROR, &owner, QStringLiteral("e"), [&](Event& e) {
            done = true;
            error = e.data.value(QStringLiteral("message")).toString();
        });
    loader->load(args[1]);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    ModuleClip* root = loader->content();
    if (slides) {
        const auto style = ThemeStyleFile::parseFile(QFileInfo(args[1]).absolutePath() +
                                                     QStringLiteral("/theme.xml"));
        addSampleSlides(root, style);
    }
    const QList<int> frames = parseFrames(args[3]);
    root->gotoAndPlay(1);
    for (int frame : frames) {
        // Goes on from the frame of the previous picture and halts at the last frame: asking for
        // 200 in a module of 150 frames gives a picture of frame 150.
        while (root->currentFrame() < frame && root->currentFrame() < root->totalFrames())
            FrameClock::instance().step();
        QImage img(1024, 768, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&p, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        // The painter must let go of the image before it is replaced by its scaled copy or saved.
        p.end();
        if (size != img.size())
            img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The name carries the frame actually reached, padded to three digits: "out_%1.png" at
        // frame 7 gives "out_007.png". Without "%1" each picture replaces the one before.
        const QString out = args[2].contains(QLatin1String("%1"))
                                ? args[2].arg(root->currentFrame(), 3, 10, QLatin1Char('0'))
                                : args[2];
        if (!img.save(out, nullptr, quality)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            return 1;
        }
        std::printf("%s\n", qPrintable(out));
    }
    return 0;
}
