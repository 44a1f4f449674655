#pragma once

#include "ui/UIView.h"

#include <QString>
#include <memory>

namespace zorv {

// What the shell needs of the help pages ZorvHelp. The shell sizes it to the
// full area, adds it on top of everything and listens on it for "close".
class ZorvHelpScreen : public UIView {
public:
    explicit ZorvHelpScreen(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvHelpScreen() override;

    // The help pages, or none while they are not part of the app.
    static std::unique_ptr<ZorvHelpScreen> create();
    static bool isAvailable();

    // index: the start page counted from 1 (0 is the first page); navblock:
    // a single page that any tap closes; align: "top" or "bottom". Reads
    // "assets/xml/phonehelp.xml" on phones, "assets/xml/help.xml" otherwise;
    // raises "close" when the user closes it.
    virtual void init(int index, bool navblock, const QString& align) = 0;
    // Removes its children and listeners.
    virtual void clear() = 0;
};

} // namespace zorv
