#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace zorv {

// How a start went, for the start-up benchmark (ZORV_STARTUP_PROBE set): one
// line on standard output once the first frame is painted and one once a
// frame shows the document list, each with the CPU time used so far and the
// memory held. With ZORV_STARTUP_PROBE=exit the app ends after the second.
class StartUpProbe : public QObject {
public:
    // Watches `viewport` where the variable asks for it; `docListShown` says
    // whether the document list is the screen now.
    static void attachIfAsked(QWidget* viewport, std::function<bool()> docListShown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StartUpProbe(QWidget* viewport, std::function<bool()> docListShown, bool exitAfter);
    void afterPaint();
    static void report(const char* what);

    QWidget* m_viewport;
    std::function<bool()> m_docListShown;
    bool m_exitAfter;
    bool m_painted = false;
    bool m_docListPainting = false;
    bool m_done = false;
    int m_frameListener = 0;
};

} // namespace zorv
