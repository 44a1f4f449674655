/*
 * Creates the one offscreen Qt application on the first call and turns a finding into an abort.
 */
#include "FuzzApp.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace zorv::fuzz {

void ensureApp() {
    // QGuiApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "zorv_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

void fail(const char* why) {
    std::fprintf(stderr, "fuzz finding: %s\n", why);
    std::abort();
}

} // namespace zorv::fuzz
