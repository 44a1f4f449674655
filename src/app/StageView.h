#pragma once

#include <QGraphicsView>

namespace zorv {

// The one view of the run: shows the scene that holds every screen, scaling
// the fixed stage area uniformly into the window.
class StageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageView(QGraphicsScene* scene, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace zorv
