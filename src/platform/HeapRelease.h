#pragma once

namespace zorv {

// Hands the heap's free pages back to the system. The allocator keeps what a
// large tree freed for later use, so a refused hostile file would otherwise
// go on holding hundreds of megabytes after it was refused. Called where such
// a tree has just been let go, never on a path that runs every frame.
class HeapRelease {
public:
    static void giveBack();
};

} // namespace zorv
