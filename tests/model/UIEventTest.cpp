#include "model/UIEvent.h"

#include "model/EventConstants.h"

#include <gtest/gtest.h>

using namespace zorv;

TEST(UIEventTest, CloneSharesTheDataRecord) {
    UIEvent sent(EventConstants::EVENT_IMAGE_LOAD_COMPLETE, true, true, {{QStringLiteral("n"), 1}});
    const std::unique_ptr<Event> again = sent.clone();
    ASSERT_NE(dynamic_cast<UIEvent*>(again.get()), nullptr);
    EXPECT_EQ(again->type(), EventConstants::EVENT_IMAGE_LOAD_COMPLETE);
    EXPECT_TRUE(again->bubbles());
    EXPECT_TRUE(again->cancelable());
    EXPECT_TRUE(again->data.sharedWith(sent.data));
    // A field set through one is seen through the other, both ways.
    again->data.insert(QStringLiteral("seen"), true);
    EXPECT_TRUE(sent.data.value(QStringLiteral("seen")).toBool());
    sent.data[QStringLiteral("n")] = 2;
    EXPECT_EQ(again->data.value(QStringLiteral("n")).toInt(), 2);
    // Taken out as a map, the record is a copy of its own.
    QVariantMap copy = sent.data;
    copy.insert(QStringLiteral("n"), 3);
    EXPECT_EQ(sent.data.value(QStringLiteral("n")).toInt(), 2);
}
