#pragma once

namespace zorv {

// Work that only prepares what a later frame shows (pictures drawn ahead)
// runs below the GUI thread: on a device with few cores a frame must not
// wait for it, yet it still gets its share and never starves.
class BackgroundPriority {
public:
    // Lowers the calling thread, once per thread.
    static void lowerThisThread();
};

} // namespace zorv
