/*
 * Passes both Dropbox values on from AppSettings at each call, storing nothing here.
 */
#include "model/Constants.h"

#include "model/AppSettings.h"

namespace zorv {

QString Constants::DROPBOX_KEY() {
    return AppSettings::instance().dropboxKey();
}

QString Constants::DROPBOX_SECRET_KEY() {
    return AppSettings::instance().dropboxSecret();
}

} // namespace zorv
