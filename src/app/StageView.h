#pragma once

#include <QGraphicsView>
#include <functional>

namespace zorv {

class Zorv;

// The one view of the run: shows the stage's scene unscaled (one stage pixel
// per screen pixel) from its top-left corner. The scene takes the window's
// size, and every resize goes out as a "resize" event {width, height} on
// this view, the stage object of the preloader and the application.
class StageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageView(QGraphicsScene* scene, QWidget* parent = nullptr);

    // Turns the window to the orientation: its width and height swap when
    // they disagree with it.
    void turn(Qt::Orientation orientation);

    // Shows the window. A size set by hand is the stage's exact size; a size
    // from the screen is its available area (without panels and docks), which
    // the window fills maximized, its title bar and frame included.
    void open(QSize size, bool fitScreen);
    // Presenting takes the whole screen; leaving it gives the window back as
    // it was (maximized or not).
    void setPresenting(bool on);
    bool isPresenting() const { return m_presenting; }
    // Follows the shell's shows with setPresenting.
    void followShows(Zorv& shell);

    // Asked when the window is to close (on a desktop what the Back key's
    // exit question is on a phone): true lets it close now; false keeps it
    // open, and whoever said so closes the app later or not at all.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<bool()> m_closeGuard;
    bool m_presenting = false;
    Qt::WindowStates m_stateBeforeShow;
};

} // namespace zorv
