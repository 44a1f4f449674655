#pragma once

#include <Qt>
#include <functional>
#include <map>

namespace zorv {

// Turns the stage to portrait or landscape. The app keeps one orientation
// (portrait on phones, landscape on tablets); the presenting screen turns a
// phone to landscape while it plays. On a desktop the window turns (its width
// and height swap when they disagree with the orientation); tests read what
// was asked for.
class StageOrientation {
public:
    using Handler = std::function<void(Qt::Orientation)>;

    static StageOrientation& instance();

    // The window's way of turning; without one only the request is kept.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }

    // The window reports here when the stage has actually turned; a listener
    // hears every report until it is removed.
    using TurnListener = std::function<void(Qt::Orientation)>;
    int addTurnListener(TurnListener listener);
    void removeTurnListener(int id);
    void reportTurn(Qt::Orientation orientation);
    // How many times the stage was asked to turn (tests).
    int requests() const { return m_requests; }
    void reset();

private:
    StageOrientation() = default;
    Handler m_handler;
    std::map<int, TurnListener> m_listeners;
    int m_nextListener = 1;
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_requests = 0;
};

} // namespace zorv
