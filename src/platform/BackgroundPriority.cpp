#include "platform/BackgroundPriority.h"

#include <QThread>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zorv {

void BackgroundPriority::lowerThisThread() {
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
#if defined(Q_OS_LINUX)
    // Linux keeps a nice value per thread; Qt's priorities below normal do
    // nothing under the default scheduler, and its idle one can starve.
    constexpr int NICE = 10;
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), NICE);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

} // namespace zorv
