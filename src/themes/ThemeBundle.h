#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorv {

// Unpacks a theme bundle (a zip whose entry names are paths below
// "template/") into the template folder. Everything is unpacked first into a
// staging folder beside it, with the package reader's limits (entry count,
// unpacked bytes; names that would leave the folder are skipped), and only
// a bundle that came out whole reaches the template folder: a broken or
// refused one leaves the installed themes as they were. Only folders named
// like a module (letters and digits) are taken; anything else is skipped.
// A bundle is data for the theme player: nothing in it is run.
class ThemeBundle {
public:
    struct Installed {
        QStringList modules; // the theme folders it wrote, in name order
        QStringList skipped; // entry or folder names refused
    };

    static Result<Installed> install(const QByteArray& zip, const QString& templateFolder);
};

} // namespace zorv
