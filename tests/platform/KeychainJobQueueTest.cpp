#include "platform/KeychainJobQueue.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

using Outcome = KeychainJobQueue::Outcome;

// Jobs that end when the test says, as the keychain's do.
struct Jobs {
    QStringList started;
    QList<std::function<void(Outcome)>> running;
    KeychainJobQueue::Job job(const QString& name) {
        // The job keeps a pointer to this Jobs object, which must stay alive as long as the queue
        // can start it.
        return [this, name](std::function<void(Outcome)> finished) {
            started << name;
            running << std::move(finished);
        };
    }
};

TEST(KeychainJobQueue, OneJobAtATimeInOrder) {
    KeychainJobQueue queue;
    Jobs jobs;
    queue.add(jobs.job("a"));
    queue.add(jobs.job("b"));
    EXPECT_EQ(jobs.started, QStringList{"a"}); // b would ask the user a second time
    jobs.running.at(0)(Outcome::Done);
    jobs.running.at(0)(Outcome::Done); // a second report counts for nothing
    EXPECT_EQ(jobs.started, (QStringList{"a", "b"}));
    jobs.running.at(1)(Outcome::Done);
    // The queue is idle by now, so c starts inside add().
    queue.add(jobs.job("c"));
    EXPECT_EQ(jobs.started, (QStringList{"a", "b", "c"}));
}

TEST(KeychainJobQueue, ADeclineDropsEveryJobLeftAndIsToldOnce) {
    for (const bool byRead : {false, true}) {
        SCOPED_TRACE(byRead ? "declined by a read" : "declined by a job");
        KeychainJobQueue queue;
        int told = 0;
        queue.setDeclinedHandler([&told] { ++told; });
        Jobs jobs;
        queue.add(jobs.job("write password"));
        queue.add(jobs.job("write remembered password"));
        if (byRead)
            queue.declined();
        else
            jobs.running.at(0)(Outcome::Declined);
        // A job added after the decline is dropped too, and the second declined() must not call
        // the handler again.
        queue.add(jobs.job("remove"));
        queue.declined();
        EXPECT_EQ(jobs.started, QStringList{"write password"});
        EXPECT_TRUE(queue.isDeclined());
        EXPECT_EQ(told, 1);
    }
}

} // namespace
