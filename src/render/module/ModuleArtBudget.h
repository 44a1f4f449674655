#pragma once

#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

namespace zorv {

// The memory that the cached pictures of one module's art may take together.
// A module is outside input: without a bound, thousands of large shadowed
// pieces would each keep a picture, and a zoom multiplies every one of them.
class ModuleArtBudget {
public:
    ModuleArtBudget(qint64 limitBytes, QSizeF stage) : m_limit(limitBytes), m_stage(stage) {}

    qint64 limit() const { return m_limit; }
    qint64 used() const { return m_used; }
    qint64 left() const { return m_limit - m_used; }
    // Stage sides a piece's picture may span: a piece larger than that is
    // drawn into a picture of that size, whatever its own.
    static constexpr double MAX_STAGE_SIDES = 2;
    // At the stage's own scale a module's art may take this share of its
    // budget, so that a zoom onto it still fits.
    static constexpr int UNZOOMED_SHARE = 4;

    QSizeF stage() const { return m_stage; }

    // The scale a piece of these bounds is cached at when shown at scale.
    double pictureScale(const QRectF& bounds, double scale) const;
    // The bytes of a piece's picture at that scale.
    static qint64 pictureBytes(const QRectF& bounds, double scale);
    // The whole pixels a piece's picture covers at that scale; empty where
    // the art lies so far out that pixel sides would overflow an int.
    static QRect pixelRect(const QRectF& bounds, double scale);

    void take(qint64 bytes) { m_used += bytes; }
    void give(qint64 bytes) { m_used -= bytes; }

private:
    qint64 m_limit;
    QSizeF m_stage;
    qint64 m_used = 0;
};

} // namespace zorv
