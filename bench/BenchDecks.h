#pragma once

// Decks and pictures that several benchmarks present or export alike.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>

namespace zorv::bench {

// A long deck: slides with a picture (Pictures/p<n>.<extension>) and two
// points alternate with title-only slides, as in a 100-slide talk with 50
// pictures. `slidesAttributes` goes into the root element.
inline QString longDeck(int slides, const QString& extension,
                        const QString& slidesAttributes = {}) {
    QString xml = QStringLiteral("<slides%1><slide type='top'><title>Annual !!review!!</title>"
                                 "</slide>")
                      .arg(slidesAttributes);
    for (int i = 0; i < slides; ++i) {
        if (i % 2 == 0)
            xml += QStringLiteral("<slide type='content'><title>Site %1</title><image><path>"
                                  "Pictures/p%2.%3</path></image><points><point>Opened in %1"
                                  "</point><point>Room for !!%2!!</point></points></slide>")
                       .arg(i)
                       .arg(i / 2)
                       .arg(extension);
        else
            xml += QStringLiteral("<slide type='content'><title>Lesson %1</title></slide>").arg(i);
    }
    return xml + QStringLiteral("<slide type='end'><title>Thank you</title></slide></slides>");
}

// A photo-like 1600 x 1200 picture: a gradient with soft blobs, the same for
// every run of a seed.
inline QImage photo(int seed, int blobs = 120, quint32 randomSeed = 0) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 1200);
    sky.setColorAt(0, QColor::fromHsv((seed * 70) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 70 + 40) % 360, 160, 90));
    p.fillRect(image.rect(), sky);
    QRandomGenerator random{randomSeed ? randomSeed : quint32(seed)};
    for (int i = 0; i < blobs; ++i) {
        const QPointF c(random.bounded(1600), random.bounded(1200));
        const double r = 20 + random.bounded(140);
        QRadialGradient blob(c, r);
        blob.setColorAt(0, QColor::fromHsv(random.bounded(360), 140, 220, 170));
        blob.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(blob);
        p.drawEllipse(c, r, r);
    }
    return image;
}

} // namespace zorv::bench
