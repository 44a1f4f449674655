// The desktop's backends of the native modules, the launch requests and the
// single-instance channel.
#include "doubles/FakeLaunchRequests.h"
#include "native/ImageLoad.h"
#include "native/MailExtensionEvent.h"
#include "native/NativeMailWrapper.h"
#include "native/ZorvMail.h"
#include "platform/EventDispatcher.h"
#include "platform/native/DesktopMailContext.h"
#include "platform/native/DesktopNativeBridge.h"
#include "platform/native/SingleInstanceChannel.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <gtest/gtest.h>
#include <thread>

namespace zorv {
namespace {

using test::waitFor;

// Lets the tests use the real desktop bridge against files in a temporary folder. The mail and
// image contexts and the bridge are process-wide, so each test installs what it needs and TearDown
// clears it again for the next one.
class DesktopTest : public testing::Test {
protected:
    // The shared contexts are dropped before the bridge that they were obtained from.
    void TearDown() override {
        ZorvMail::resetSharedContext();
        ImageLoad::instance().resetContext();
        NativeBridge::setInstance(nullptr);
    }
    // New for each test and deleted with its content afterwards, so fixed file names inside it
    // cannot collide.
    QTemporaryDir dir;
};

TEST_F(DesktopTest, ImagesDecodeByContent) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir.path() + QStringLiteral("/picture.jpg"); // PNG bytes under .jpg
    // The explicit format overrides the suffix. PNG also keeps pixels unchanged, which allows the
    // exact colour comparison below.
    ASSERT_TRUE(picture.save(path, "PNG"));
    // Order matters: resetting after the new bridge is in place makes the next context come from
    // that bridge and not from an earlier one.
    NativeBridge::setInstance(std::make_unique<DesktopNativeBridge>());
    ImageLoad::instance().resetContext();
    const QImage bitmap = ImageLoad::instance().getBitmapData(path);
    EXPECT_EQ(bitmap.size(), QSize(40, 30));
    EXPECT_EQ(bitmap.pixelColor(20, 15), QColor(Qt::blue));
    // Not a picture: the default size, white.
    const QString text = dir.path() + QStringLiteral("/notes.png");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    // Closing writes out the buffered bytes before the loader opens the file.
    f.close();
    const QImage blank = ImageLoad::instance().getBitmapData(text);
    EXPECT_EQ(blank.size(), QSize(1136, 640));
    EXPECT_EQ(blank.pixelColor(3, 3), QColor(Qt::white));
}

// Three kinds of input: a plain path comes back unchanged, a file URL loses its scheme and has %20
// decoded to a space, and a content URL, which names no file here, gives an empty path.
TEST_F(DesktopTest, PathResolverPassesFilePathsThrough) {
    NativeBridge::setInstance(std::make_unique<DesktopNativeBridge>());
    ZorvMail::resetSharedContext();
    const ZorvMail resolver;
    EXPECT_EQ(resolver.getPath(QStringLiteral("/home/ann/Plan.zorv")),
              QStringLiteral("/home/ann/Plan.zorv"));
    EXPECT_EQ(resolver.getPath(QStringLiteral("file:///home/ann/My%20Plan.zorv")),
              QStringLiteral("/home/ann/My Plan.zorv"));
    EXPECT_EQ(resolver.getPath(QStringLiteral("content://media/1")), QString());
}

// Puts a small shell script in the place of xdg-email and reads back the arguments it received,
// which shows how the message is split up and that no shell interprets it on the way.
TEST_F(DesktopTest, MailGoesToXdgEmailAsAnArgumentList) {
    const QString out = dir.path() + QStringLiteral("/args");
    const QString program = dir.path() + QStringLiteral("/xdg-email");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument followed by a line holding "--". Quoting "$@" keeps an
    // argument with spaces in one piece, so "My Plan.pdf" is recorded as a single entry.
    script.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > '%1'\n")
            .arg(out)
            .toUtf8());
    // The script must be closed before it is run: its text has to be written out, and Linux
    // refuses to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    NativeBridge::setInstance(std::make_unique<DesktopNativeBridge>(program));

    NativeMailWrapper wrapper;
    QStringList codes;
    // One listener per code feeds the same list, so the list shows the order across the three
    // kinds of event.
    for (const EventName& code :
         {MailExtensionEvent::WILL_SHOW_MAIL_COMPOSER, MailExtensionEvent::MAIL_COMPOSER_DISMISSED,
          MailExtensionEvent::MAIL_COMPOSER_EVENT})
        EventDispatcher::instance().addEventListener(
            &wrapper, code, &wrapper, QStringLiteral("t"), [&](Event& e) {
                // Recorded as "code/result", and the result part stays empty for an event without
                // one. The cast relies on the wrapper sending MailExtensionEvent objects under
                // these codes.
                codes.append(e.type().toString() + QLatin1Char('/') +
                             static_cast<MailExtensionEvent&>(e).composeResult);
            });
    ASSERT_TRUE(wrapper.isMailComposerAvailable());
    // Holds a quote, semicolons and a command substitution. Were the subject passed through a
    // shell, touch would create the file looked for at the end.
    const QString hostile =
        QStringLiteral("Hello'; touch %1/pwned; echo \"$(id)\"").arg(dir.path());
    // The attachment text is "path|type|name", of which only the path is passed on. The "-x" among
    // the recipients must be left out, as the program would take it for an option.
    wrapper.sendMailIOS(hostile, QStringLiteral("<p>Hi &amp; bye</p>"),
                        QStringLiteral("ann@example.org, -x"), {}, {},
                        {dir.path() + QStringLiteral("/My Plan.pdf|application/pdf|My Plan.pdf")});
    // The sending runs through the event loop, so the test waits for both events before it checks
    // their order.
    ASSERT_TRUE(waitFor([&] { return codes.size() >= 2; }));
    EXPECT_EQ(codes, (QStringList{QStringLiteral("WILL_SHOW_MAIL_COMPOSER/"),
                                  QStringLiteral("MAIL_COMPOSER_DISMISSED/MAIL_UNKNOWN")}));
    QFile args(out);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // Undoes the script's format: "--utf8", newline, "--", newline, "--subject" and so on. The
    // separator after the last argument leaves an empty end piece, which SkipEmptyParts removes.
    QStringList got =
        QString::fromUtf8(args.readAll()).split(QStringLiteral("\n--\n"), Qt::SkipEmptyParts);
    // The HTML body arrives as plain text with &amp; decoded, and the recipient stands last, after
    // the options.
    EXPECT_EQ(got,
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), hostile,
                           QStringLiteral("--body"), QStringLiteral("Hi & bye"),
                           QStringLiteral("--attach"), dir.path() + QStringLiteral("/My Plan.pdf"),
                           QStringLiteral("ann@example.org")}));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/pwned")));
}

TEST_F(DesktopTest, NoMailProgramIsNotAvailable) {
    // Points the bridge at a program path that does not exist in the fresh folder.
    NativeBridge::setInstance(
        std::make_unique<DesktopNativeBridge>(dir.path() + QStringLiteral("/missing")));
    NativeMailWrapper wrapper;
    QStringList codes;
    EventDispatcher::instance().addEventListener(
        &wrapper, MailExtensionEvent::MAIL_COMPOSER_NOT_AVAILABLE, &wrapper, QStringLiteral("t"),
        [&](Event& e) { codes.append(e.type()); });
    EXPECT_FALSE(wrapper.isMailComposerAvailable());
    // Sending anyway must not fail silently: the wrapper answers with a not-available event, which
    // comes through the event loop.
    wrapper.sendMailANDROID(QStringLiteral("Hello"), {}, QStringLiteral("application/octet-stream"),
                            dir.path() + QStringLiteral("/Plan.zorv"));
    ASSERT_TRUE(waitFor([&] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes, QStringList{MailExtensionEvent::MAIL_COMPOSER_NOT_AVAILABLE});
}

// Requests made before there is a listener are kept and handed over, start request first, as soon
// as one is set. The list is checked straight after setListener, so this delivery happens inside
// the call.
TEST(LaunchRequestsTest, StartRequestOnceThenLaterOnes) {
    FakeLaunchRequests requests({QStringLiteral("/a.zorv")});
    QObject owner;
    QList<QStringList> got;
    requests.send({QStringLiteral("/early.zorv")}); // waits for the listener
    requests.setListener(&owner, [&](const QStringList& args) { got.append(args); });
    EXPECT_EQ(got,
              (QList<QStringList>{{QStringLiteral("/a.zorv")}, {QStringLiteral("/early.zorv")}}));
    // An empty request counts too: a second start without a file still reaches the listener.
    requests.send({});
    EXPECT_EQ(got.size(), 3);
    requests.setListener(&owner, [&](const QStringList& args) { got.append(args); });
    EXPECT_EQ(got.size(), 3); // the start request is not delivered twice
}

TEST(SingleInstanceChannelTest, ASecondStartHandsItsFileOver) {
    // A random name keeps the test apart from a running app and from other test runs on the same
    // machine.
    const QString name = QStringLiteral("zorv-test-") + QUuid::createUuid().toString(QUuid::Id128);
    EXPECT_FALSE(
        SingleInstanceChannel::forward({QStringLiteral("Plan.zorv")}, name)); // nobody listens
    SingleInstanceChannel channel;
    QList<QStringList> got;
    ASSERT_TRUE(channel.listen([&](const QStringList& args) { got.append(args); }, name));
    SingleInstanceChannel other;
    // A name has one holder at a time; this refusal is how a second start learns that another is
    // already running.
    EXPECT_FALSE(other.listen([](const QStringList&) {}, name)); // held by the first

    bool sent = false;
    // The running side answers from its event loop; send from a helper thread.
    std::thread sender([&] {
        // Runs off the main thread because forward waits for an answer that only the main thread's
        // event loop, turned by waitFor, can give.
        sent = SingleInstanceChannel::forward(
            {QStringLiteral("rel/Plan.zorv"), QStringLiteral("content://x/1")}, name);
    });
    ASSERT_TRUE(waitFor([&] { return !got.isEmpty(); }));
    // Joining first makes the write to sent visible here, so the plain bool needs no lock.
    sender.join();
    EXPECT_TRUE(sent);
    // The relative path was made absolute before it was handed over, since the receiving process
    // may have another working directory. The content URL is passed on as it stands.
    EXPECT_EQ(got.first(),
              (QStringList{QDir::current().absoluteFilePath(QStringLiteral("rel/Plan.zorv")),
                           QStringLiteral("content://x/1")}));
    // Only a JSON list made of strings is accepted; an object or a list of numbers gives no value.
    EXPECT_FALSE(SingleInstanceChannel::decode("{\"not\":\"a list\"}").has_value());
    EXPECT_FALSE(SingleInstanceChannel::decode("[1,2]").has_value());
}

} // namespace
} // namespace zorv
