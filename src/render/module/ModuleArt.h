#pragma once

#include "render/module/ModuleDocument.h"

#include <QGraphicsObject>
#include <QImage>
#include <atomic>
#include <memory>

namespace zorv {

class ModuleArtBudget;

// The module's own static art. Drawn once into a picture at the scale it is
// shown at, then reused on every frame: animation moves the clip, not the art.
// While the stage zooms the picture is drawn scaled; once the zoom settles
// the new scale is drawn on a worker and taken on a later frame. The pictures of a
// module share one memory budget; pieces of one art at one scale share one
// picture (ModuleArtPictures).
class ModuleArt : public QGraphicsObject {
    Q_OBJECT
public:
    explicit ModuleArt(std::shared_ptr<const ModuleArtDef> def,
                       std::shared_ptr<ModuleArtBudget> budget = nullptr,
                       QGraphicsItem* parent = nullptr);
    ~ModuleArt() override;

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

    // Draws the shapes directly (no cache, no shadow).
    void paintShapes(QPainter* painter) const;

    // The scale the cached picture was drawn for (0: none yet); for tests.
    double cacheScale() const { return m_cacheScale; }
    double pictureScale() const { return m_pictureScale; }
    qint64 pictureBytes() const { return m_cache.sizeInBytes(); }
    qint64 pictureKey() const { return m_cache.cacheKey(); }

    // While set (a snapshot run), every piece is drawn at its scale on the
    // frame that shows it, never an older picture scaled, and the pictures
    // drawn are kept for the run's zoom steps.
    static void setDrawnExactly(bool exact);

    // The picture of the art at that scale, drawn on any thread.
    static QImage draw(const ModuleArtDef& def, const QRectF& bounds, double scale);
    static void paintShapes(QPainter* painter, const ModuleArtDef& def);

private:
    // An upright piece's scale is kept to this many steps per unit: float noise
    // in a settled transform draws nothing again, and the picture is within a
    // third of a pixel of the size shown.
    static constexpr double SCALE_STEPS = 4096;
    struct Job {
        std::atomic<bool> done{false};
        QImage picture;
        double scale = 0;
    };
    bool mayWait(double scale);
    double pictureScaleFor(double q) const;
    bool takeDrawn(double q, double* scale);
    void render(double scale);
    void renderOnWorker(double scale);
    void adoptWhenDrawn();
    void setCache(QImage picture, double pictureScale);
    void redrawLater();

    std::shared_ptr<const ModuleArtDef> m_def;
    std::shared_ptr<ModuleArtBudget> m_budget;
    QRectF m_bounds;
    QImage m_cache;
    double m_cacheScale = 0;   // the quantised scale it was asked for
    double m_pictureScale = 0; // the scale it was drawn at (smaller when over a bound)
    quint64 m_paintFrame = 0;
    double m_paintScale = 0;
    int m_redrawId = 0;
    bool m_live = false;
    std::shared_ptr<Job> m_job; // a picture being drawn on a worker
    int m_adoptId = 0;
};

} // namespace zorv
