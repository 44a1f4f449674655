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
    double pictureTurn() const { return m_pictureTurn; }
    qint64 pictureBytes() const { return m_cache.sizeInBytes(); }
    qint64 pictureKey() const { return m_cache.cacheKey(); }

    // While set (a snapshot run), every piece is drawn at its scale on the
    // frame that shows it, never an older picture scaled, and the pictures
    // drawn are kept for the run's zoom steps.
    static void setDrawnExactly(bool exact);

    // The picture of the art at that scale, turned by that many radians,
    // drawn on any thread.
    static QImage draw(const ModuleArtDef& def, const QRectF& bounds, double scale,
                       double turn = 0);
    static void paintShapes(QPainter* painter, const ModuleArtDef& def);

private:
    // A piece's scale and turn are kept to this many steps per unit (per
    // radian): float noise in a settled transform draws nothing again, and
    // the picture is within a third of a pixel of the pose shown.
    static constexpr double SCALE_STEPS = 4096;
    static constexpr double TURN_STEPS = 4096;
    struct Job {
        std::atomic<bool> done{false};
        QImage picture;
        double scale = 0;
        double turn = 0;
    };
    bool mayWait(double scale, double turn);
    double pictureScaleFor(double q, double turn) const;
    bool takeDrawn(double q, double turn, double* scale);
    void render(double q, double turn);
    void renderOnWorker(double q, double turn);
    void adoptWhenDrawn();
    void setCache(QImage picture, double pictureScale, double pictureTurn = 0);
    void paintPicture(QPainter* painter, const QTransform& t, double scale, double turn) const;
    void redrawLater();

    std::shared_ptr<const ModuleArtDef> m_def;
    std::shared_ptr<ModuleArtBudget> m_budget;
    QRectF m_bounds;
    QImage m_cache;
    double m_cacheScale = 0;   // the quantised scale it was asked for
    double m_pictureScale = 0; // the scale it was drawn at (smaller when over a bound)
    double m_cacheTurn = 0;    // the turn it was asked for and drawn at
    double m_pictureTurn = 0;
    quint64 m_paintFrame = 0;
    double m_paintScale = 0;
    double m_paintTurn = 0;
    int m_redrawId = 0;
    bool m_live = false;
    std::shared_ptr<Job> m_job; // a picture being drawn on a worker
    int m_adoptId = 0;
};

} // namespace zorv
