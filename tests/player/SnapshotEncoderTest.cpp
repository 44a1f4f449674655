// Snapshots are encoded on a worker: they must still arrive in the order they
// were taken, every one of them.
#include "player/engine/SnapshotEncoder.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

using namespace zorv;

namespace {
QImage shade(int i) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(QColor(i * 9 % 256, 40, 200));
    return img;
}
int redOf(const QByteArray& jpeg) {
    return QColor(QImage::fromData(jpeg, "JPEG").pixel(32, 24)).red();
}
} // namespace

TEST(SnapshotEncoder, HandsOverEveryPictureInOrder) {
    std::vector<QByteArray> got;
    {
        SnapshotEncoder encoder([&got](const QByteArray& jpeg) { got.push_back(jpeg); });
        for (int i = 0; i < 25; ++i) {
            encoder.add(shade(i));
            EXPECT_LE(encoder.waiting(), SnapshotEncoder::MAX_WAITING);
        }
        encoder.finish();
        EXPECT_EQ(encoder.waiting(), 0);
    }
    ASSERT_EQ(got.size(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_NEAR(redOf(got[size_t(i)]), i * 9 % 256, 2) << i;
    EXPECT_EQ(got[3], SnapshotEncoder::encode(shade(3)));
}
