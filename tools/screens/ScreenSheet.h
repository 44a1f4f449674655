#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace zorv::screens {

// Starts the app off screen at the size of a phone ("phone", 480 x 800) or a
// tablet ("tablet", 1024 x 768), walks it through every screen and popup as a
// user would and writes one PNG per stop into the folder, named
// "<device>_<stop>.png". Returns the files written; a stop it cannot reach
// is reported on stderr and writes nothing.
QStringList renderScreens(const QString& folder, const QString& device);

// The stops in their order.
QStringList stopNames();

// The same walk, handing the picture of each stop reached to the visitor
// instead of writing it; false when a stop was not reached.
bool walkScreens(const QString& device,
                 const std::function<void(const QString& stop, const QImage& picture)>& visit);

} // namespace zorv::screens
