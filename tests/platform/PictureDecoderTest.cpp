/*
 * Writes blank pictures into memory as PNG or JPEG and hands the bytes to
 * PictureDecoder::decodeBytes. A table of cases checks the reported source size, the decoded size
 * and the error text together, so a refusal must still tell how large the picture was. Bytes that
 * hold no picture must give a null image and an error.
 */
#include "platform/PictureDecoder.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

QByteArray encoded(const QSize& size, const char* format, QImage::Format depth) {
    QImage image(size, depth);
    // A new QImage has uninitialised pixels, so it is filled before it is encoded.
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(PictureDecoder, SizesPastTheBoundsAreRefusedFromTheHeaderAndOthersFitWhereAsked) {
    const struct {
        const char* what;
        QSize size;
        const char* format;
        QImage::Format depth;
        QSize fitInto;
        QSize expected; // empty: refused
    } cases[] = {
        {"too wide", {8192, 2}, "PNG", QImage::Format_Mono, {}, {}},
        {"too many pixels", {4096, 4097}, "PNG", QImage::Format_Mono, {}, {}},
        {"at both bounds", {8191, 2048}, "PNG", QImage::Format_Mono, {}, {8191, 2048}},
        {"jpeg made smaller", {4000, 3000}, "JPG", QImage::Format_RGB32, {1024, 1024}, {1024, 768}},
        {"png made smaller", {3000, 1000}, "PNG", QImage::Format_RGB32, {600, 600}, {600, 200}},
        {"never made larger", {64, 48}, "PNG", QImage::Format_RGB32, {2048, 1536}, {64, 48}},
    };
    // 8191 x 2048 is 16,775,168 pixels and opens; 4096 x 4097 is 16,781,312 and is refused.
    // Fitting keeps the proportions: 4000 x 3000 into 1024 x 1024 scales by 0.256, the smaller of
    // the two ratios, to 1024 x 768.
    for (const auto& c : cases) {
        const auto d = PictureDecoder::decodeBytes(encoded(c.size, c.format, c.depth), c.fitInto);
        EXPECT_EQ(d.sourceSize, c.size) << c.what;
        EXPECT_EQ(d.image.isNull() ? QSize() : d.image.size(), c.expected) << c.what;
        EXPECT_EQ(d.error.isEmpty(), !c.expected.isEmpty()) << c.what << d.error.toStdString();
    }
    const auto notAPicture = PictureDecoder::decodeBytes("not a picture");
    EXPECT_TRUE(notAPicture.image.isNull());
    EXPECT_FALSE(notAPicture.error.isEmpty());
}
