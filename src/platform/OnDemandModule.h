#pragma once

#include <QString>

namespace zorv {

// A shared module of ours that is loaded the first time it is needed, so
// that the large libraries it lies on (a browser engine, the keychain's
// stack) cost nothing at start. Modules lie in the build's module folder or,
// installed, in the library folder beside the binary's.
class OnDemandModule {
public:
    // The address of `symbol` in the module named `name` (libzorv_<name>.so),
    // loading it on the first call; null where it is not there or fails to load.
    static void* resolve(const char* name, const char* symbol);
    // True when the module's file is there (it is not loaded).
    static bool isPresent(const char* name);
    // True when the module has been loaded in this run.
    static bool isLoaded(const char* name);

private:
    static QString filePath(const char* name);
};

} // namespace zorv
