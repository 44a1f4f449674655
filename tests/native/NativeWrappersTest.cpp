// The three native module wrappers over a scripted bridge.
#include "doubles/FakeNativeBridge.h"
#include "native/ImageLoad.h"
#include "native/MailExtensionEvent.h"
#include "native/NativeMailWrapper.h"
#include "native/ZorvMail.h"
#include "platform/EventDispatcher.h"
#include "platform/native/NativeModuleNames.h"

#include <QImage>
#include <gtest/gtest.h>
#include <ostream>

// Test failures then show the text itself. It has to stand outside the zorv namespace, because
// googletest finds PrintTo through the namespace of the argument's type, and QString lives in the
// global one.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zorv {
namespace {

// Puts a scripted bridge under the wrappers. Tests set a module's results or handlers first, then
// call the wrapper, and finally read the calls and context requests that the fake recorded.
class NativeWrapperTest : public testing::Test {
protected:
    void SetUp() override {
        // The singleton makes its context when first reached: before the fake.
        ImageLoad::instance().resetContext();
        bridge = FakeNativeBridge::install();
        // Clears any mail context left over, so the next ZorvMail asks the fake for one.
        ZorvMail::resetSharedContext();
    }
    void TearDown() override {
        ZorvMail::resetSharedContext();
        ImageLoad::instance().resetContext();
        NativeBridge::setInstance(nullptr);
    }
    // Looked up by the module's ID at each use, so results set and calls read through it concern
    // the same module the wrapper talks to.
    std::shared_ptr<FakeNativeModule> mail() {
        return bridge->module(NativeModuleNames::MAIL_EXTENSION_ID);
    }
    // Not owned by the fixture; it is of no use once TearDown has cleared the bridge's instance.
    FakeNativeBridge* bridge = nullptr;
};

TEST_F(NativeWrapperTest, ZorvMailObjectsShareOneContext) {
    auto resolver = bridge->module(QStringLiteral("com.zorv.mail"));
    resolver->setHandler(QStringLiteral("getPath"), [](const QVariantList& args) {
        return QVariant(QStringLiteral("/sdcard/Download/") +
                        args.value(0).toString().section('/', -1));
    });
    ZorvMail first;
    ZorvMail second;
    // Two objects, one context: the second takes over what the first created, and its calls reach
    // the same module.
    EXPECT_EQ(resolver->contextsCreated, 1);
    EXPECT_EQ(second.getPath(QStringLiteral("content://downloads/Plan.zorv")),
              QStringLiteral("/sdcard/Download/Plan.zorv"));
    ASSERT_EQ(resolver->calls.size(), 1);
    EXPECT_EQ(resolver->calls.first().name, QStringLiteral("getPath"));
}

TEST_F(NativeWrapperTest, ZorvMailWithoutModuleGivesNoPath) {
    // The module gives out no context, so the wrapper must cope without one and return an empty
    // path.
    bridge->module(QStringLiteral("com.zorv.mail"))->refuseContexts = true;
    ZorvMail mailer;
    EXPECT_FALSE(mailer.hasContext());
    EXPECT_EQ(mailer.getPath(QStringLiteral("content://x")), QString());
}

TEST_F(NativeWrapperTest, ImageSizeFallsBackPerSide) {
    auto image = bridge->module(QStringLiteral("com.zorv.image"));
    // A width of 0 counts as unknown and is replaced by the default 1136, while the valid height
    // of 480 is kept. The two sides are judged separately.
    image->setResult(QStringLiteral("getImageWidth"), 0);
    image->setResult(QStringLiteral("getImageHeight"), 480);
    // The second argument is the bitmap that the wrapper has prepared. The handler colours a
    // single pixel and returns it, so the checks can tell the module's work (red) from the white
    // ground laid beforehand.
    image->setHandler(QStringLiteral("getBitmapData"), [](const QVariantList& args) {
        QImage bitmap = args.value(1).value<QImage>();
        bitmap.setPixelColor(0, 0, Qt::red);
        return QVariant::fromValue(bitmap);
    });
    const QImage bitmap = ImageLoad::instance().getBitmapData(QStringLiteral("/help/1.png"));
    EXPECT_EQ(bitmap.size(), QSize(1136, 480));
    EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(bitmap.pixelColor(5, 5), QColor(Qt::white));
    // The whole load used one context request, recorded as module ID and context type.
    EXPECT_EQ(bridge->requests, QStringList{QStringLiteral("com.zorv.image/main")});
    // The size queries are calls 0 and 1, so the bitmap request is found at index 2, with the path
    // as its first argument.
    EXPECT_EQ(image->calls.at(2).arguments.value(0).toString(), QStringLiteral("/help/1.png"));
}

TEST_F(NativeWrapperTest, ImageLoadRetriesAMissingContext) {
    bridge->module(QStringLiteral("com.zorv.image"))->refuseContexts = true;
    // Without a context the result is a null image, not the white default. The failure must not be
    // remembered: the next call asks the bridge again and succeeds.
    EXPECT_TRUE(ImageLoad::instance().getBitmapData(QStringLiteral("/a.png")).isNull());
    bridge->module(QStringLiteral("com.zorv.image"))->refuseContexts = false;
    EXPECT_FALSE(ImageLoad::instance().getBitmapData(QStringLiteral("/a.png")).isNull());
}

TEST_F(NativeWrapperTest, TwoSendsGiveOneEventPerStatusReport) {
    mail()->setResult(QStringLiteral("as_isEmailConfigured"), true);
    NativeMailWrapper wrapper;
    QStringList seen;
    EventDispatcher::instance().addEventListener(&wrapper, MailExtensionEvent::MAIL_COMPOSER_EVENT,
                                                 &wrapper, QStringLiteral("t"), [&](Event& e) {
                                                     auto* mailEvent =
                                                         dynamic_cast<MailExtensionEvent*>(&e);
                                                     // The event must arrive as its own class, not cut
                                                     // down to Event. A failing ASSERT leaves only this
                                                     // handler, and the test goes on.
                                                     ASSERT_NE(mailEvent, nullptr);
                                                     EXPECT_FALSE(e.bubbles());
                                                     seen.append(mailEvent->composeResult);
                                                 });
    ASSERT_TRUE(wrapper.isMailComposerAvailable());
    wrapper.sendMailIOS(QStringLiteral("Hello"), QStringLiteral("<b>Hi</b>"), {}, {}, {},
                        {QStringLiteral("/docs/Plan.pdf|application/pdf|Plan.pdf")});
    wrapper.sendMailANDROID(QStringLiteral("Hello"), QStringLiteral("Hi"),
                            QStringLiteral("application/pdf"), QStringLiteral("/docs/Plan.pdf"));
    // A single report after two sends has to give a single event. Were a status listener added
    // with each send, the result would be seen twice.
    mail()->sendStatus(MailExtensionEvent::MAIL_COMPOSER_EVENT,
                       MailExtensionEvent::MAIL_RESULT_SENT);
    EXPECT_EQ(seen, QStringList{QStringLiteral("MAIL_SENT")});
    EXPECT_EQ(mail()->contextsCreated, 1);

    const auto calls = mail()->calls;
    // The calls are the availability query, the iOS send and the Android send, in that order.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(1).name, QStringLiteral("as_sendEmail"));
    // Recipients left out are passed as empty texts, so the later arguments keep their positions.
    EXPECT_EQ(calls.at(1).arguments,
              (QVariantList{QStringLiteral("Hello"), QStringLiteral("<b>Hi</b>"), QString(),
                            QString(), QString(),
                            QStringList{QStringLiteral("/docs/Plan.pdf|application/pdf|Plan.pdf")},
                            true}));
    EXPECT_EQ(calls.at(2).arguments.size(), 4);
}

TEST_F(NativeWrapperTest, MissingMailModuleDoesNothing) {
    // Has to be set before the wrapper is built, because the wrapper asks for its context only
    // once.
    mail()->refuseContexts = true;
    NativeMailWrapper wrapper;
    EXPECT_FALSE(wrapper.isMailComposerAvailable());
    wrapper.sendMailANDROID(QStringLiteral("Hello"));
    EXPECT_TRUE(mail()->calls.isEmpty());
    EXPECT_EQ(bridge->requests.size(), 1); // created once, inside the guard
}

} // namespace
} // namespace zorv
