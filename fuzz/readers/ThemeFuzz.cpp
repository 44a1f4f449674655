// Arbitrary bytes as one of a theme's files, chosen by the first byte:
// "theme.xml", a text effect, an FXG drawing (parsed and painted onto a small
// bitmap) or a keyframe motion (parsed and sampled). Looks for memory errors,
// undefined behaviour and hangs.
#include "FuzzApp.h"
#include "platform/Xml.h"
#include "render/fxg/FxgGraphic.h"
#include "render/motion/Motion.h"
#include "themes/TextEffectFile.h"
#include "themes/ThemeStyleFile.h"

#include <QImage>
#include <QPainter>
#include <cstdint>

using namespace zorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    fuzz::ensureApp();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        (void)ThemeStyleFile::parse(bytes);
        break;
    case 1:
        (void)TextEffectFile::parse(bytes);
        break;
    case 2: {
        const Result<QDomDocument> parsed = Xml::parse(bytes);
        const FxgGraphic graphic = FxgGraphic::fromElement(parsed.value().documentElement());
        QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        graphic.paint(painter);
        break;
    }
    default: {
        const Result<QDomDocument> parsed = Xml::parse(bytes);
        const Motion motion = Motion::fromElement(parsed.value().documentElement());
        (void)motion;
        break;
    }
    }
    return 0;
}
