/*
 * Reads the wall clock as a double, exact for whole milliseconds up to 2^53.
 */
#include "model/TimeStamp.h"

#include <QDateTime>

namespace zorv {

double TimeStamp::getTimeStamp() {
    return double(QDateTime::currentMSecsSinceEpoch());
}

} // namespace zorv
