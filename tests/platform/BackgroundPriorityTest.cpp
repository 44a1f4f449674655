// Work drawn ahead runs below the GUI thread, and only the thread that asks.
#include "platform/BackgroundPriority.h"

#include <QThread>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace zorv;

namespace {
// Linux keeps a nice value for each thread, and a thread id passed with PRIO_PROCESS reads that
// thread's own.
int niceOfThisThread() {
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
}
} // namespace

TEST(BackgroundPriority, AWorkerIsLoweredOnceAndTheCallerIsNot) {
    const int before = niceOfThisThread();
    // -100 lies below the lowest nice value, -20, so a worker that never ran fails the first
    // check.
    int lowered = -100, again = -100;
    QThread* worker = QThread::create([&] {
        BackgroundPriority::lowerThisThread();
        lowered = niceOfThisThread();
        BackgroundPriority::lowerThisThread();
        again = niceOfThisThread();
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_GT(lowered, before);
    EXPECT_EQ(again, lowered);
    EXPECT_EQ(niceOfThisThread(), before);
}
