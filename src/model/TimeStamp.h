#pragma once

namespace zorv {

class TimeStamp {
public:
    // Milliseconds since 1970-01-01 00:00 UTC, a whole number.
    static double getTimeStamp();
};

} // namespace zorv
