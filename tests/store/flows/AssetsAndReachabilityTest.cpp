// Slide pictures from the working folder or the server, and the real
// reachability monitor against a loopback server.
#include "FlowFixture.h"
#include "store/server/SlideAssetsLoader.h"
#include "store/server/TcpReachabilityMonitor.h"

#include <QBuffer>
#include <QImage>
#include <QTcpServer>

namespace zorv::test {
namespace {

// Encodes a plain picture in memory. The buffer writes straight into the returned byte array, so
// no file is involved.
QByteArray png(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class AssetTest : public FlowTest {
protected:
    // Runs one load from start to answer and returns the event's data. The loader lives only for
    // this call, so nothing carries over from one load to the next except what is on disk or in
    // the shared singletons.
    QVariantMap load(const QString& path, const QString& docId = {}) {
        SlideAssetsLoader loader;
        QVariantMap result;
        int answers = 0;
        // The listener is registered before loadAsset, with the loader as both the target and the
        // listening object.
        EventDispatcher::instance().addEventListener(&loader,
                                                     SlideAssetsLoader::EVENT_ASSET_LOAD_COMPLETE,
                                                     &loader, QStringLiteral("t"), [&](Event& e) {
                                                         result = e.data;
                                                         ++answers;
                                                     });
        loader.loadAsset(path, docId, SlideAssetsLoader::STR_ASSET_TYPE_IMAGE);
        EXPECT_EQ(answers, 0) << "answers later, never within the call";
        EXPECT_TRUE(waitFor([&] { return answers > 0; }));
        // Keeps waiting after the first answer so that a second one would be counted and fail the
        // check below.
        settle(50);
        EXPECT_EQ(answers, 1);
        return result;
    }
    // Gives a null image when the entry is missing or holds something other than a QImage, which
    // is how the failure cases are recognised.
    QImage image(const QVariantMap& r) { return r.value(QStringLiteral("data")).value<QImage>(); }
};

TEST_F(AssetTest, WorkingFolderPictureLoadsWithoutARequest) {
    // Online on purpose: the empty request log then shows that the disk was preferred, not that
    // the network was off.
    ManageModel::instance().isNetStatus = true;
    writeFile(working() + QStringLiteral("/Pictures/p1.png"), png(30, 20, Qt::red));
    const auto r = load(QStringLiteral("Pictures/p1.png"), QStringLiteral("42"));
    EXPECT_EQ(image(r).size(), QSize(30, 20));
    EXPECT_EQ(r.value(QStringLiteral("path")).toString(), QStringLiteral("Pictures/p1.png"));
    EXPECT_EQ(r.value(QStringLiteral("type")).toString(), QStringLiteral("image"));
    EXPECT_EQ(server->requests().size(), 0);
}

TEST_F(AssetTest, MissingPictureComesFromTheServerAndIsKept) {
    signIn();
    // The bytes are kept so that the stored file can be compared byte for byte, which also rules
    // out a decode and re-encode on the way. The space in the name checks that the query value
    // survives encoding.
    const QByteArray bytes = png(12, 9, Qt::blue);
    // Saved under ".png" though any format decodes by content.
    const QString id = server->addPresentation(QStringLiteral("Plan"),
                                               {{QStringLiteral("Pictures/p 2.png"), bytes}},
                                               QStringLiteral("ann@example.org"));
    server->clearRequests();
    const auto r = load(QStringLiteral("Pictures/p 2.png"), id);
    EXPECT_EQ(image(r).size(), QSize(12, 9));
    EXPECT_EQ(readFile(working() + QStringLiteral("/Pictures/p 2.png")), bytes);
    const auto asked = server->requestsTo(QStringLiteral("getDocResource.do"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().method, QStringLiteral("GET"));
    EXPECT_EQ(asked.first().queryValue(QStringLiteral("fileName")),
              QStringLiteral("Pictures/p 2.png"));
    // Next time from the working folder.
    load(QStringLiteral("Pictures/p 2.png"), id);
    // The count is still 1 after two loads, so the second was answered from the file the first one
    // stored.
    EXPECT_EQ(server->countOf(QStringLiteral("getDocResource.do")), 1);
}

// Covers unreadable content, a missing resource, being offline and paths outside the working
// folder. They all end the same way: an answer arrives, its picture is null and the working folder
// stays empty.
TEST_F(AssetTest, FailuresGiveNoPictureAndWriteNothing) {
    signIn();
    const QString id = server->addPresentation(
        QStringLiteral("Plan"), {{QStringLiteral("Pictures/bad.png"), "<html>error</html>"}},
        QStringLiteral("ann@example.org"));
    struct Case {
        QString path;
        bool online;
    } cases[] = {
        {QStringLiteral("Pictures/bad.png"), true},      // not a picture
        {QStringLiteral("Pictures/none.png"), true},     // 404
        {QStringLiteral("Pictures/offline.png"), false}, // missing while offline
        {QStringLiteral("../outside.png"), true},        // leaves the working folder
        {QStringLiteral("/etc/hostname"), true},
    };
    // A valid picture really exists under this name in the storage folder, so a refusal cannot be
    // mistaken for a file that was simply not there.
    writeFile(storage() + QStringLiteral("/outside.png"), png(4, 4, Qt::green));
    for (const Case& c : cases) {
        // Set for each case, because the offline row would otherwise affect the rows after it.
        ManageModel::instance().isNetStatus = c.online;
        const auto r = load(c.path, id);
        EXPECT_TRUE(image(r).isNull()) << c.path.toStdString();
        // The key is present even on failure, so a listener can tell an empty picture from an
        // answer without the field.
        EXPECT_TRUE(r.contains(QStringLiteral("data")));
    }
    // bad.png is delivered by the server but is not a picture, so its content has to be checked
    // before anything is written.
    EXPECT_TRUE(filesUnder(working()).isEmpty());
    // The path with dots must be turned away on the device and not passed on for the server to
    // judge.
    for (const auto& req : server->requestsTo(QStringLiteral("getDocResource.do")))
        EXPECT_FALSE(req.queryValue(QStringLiteral("fileName")).contains(QLatin1String("..")));
}

// ---- the real monitor -----------------------------------------------------

TEST(TcpReachabilityMonitorTest, AnswersForOpenAndClosedAddresses) {
    DocServer server;
    ASSERT_TRUE(server.start());
    // Listening without a port number lets the system pick a free one. Closing the socket then
    // leaves an address on this machine where nothing answers.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();

    struct Case {
        QString address;
        bool reachable;
    } cases[] = {
        {server.baseUrl(), true},
        {QStringLiteral("http://127.0.0.1:%1/").arg(closedPort), false},
        {QStringLiteral("http://example.org/"), false}, // plain http to another host: never used
        {QString(), false},
    };
    for (const Case& c : cases) {
        TcpReachabilityMonitor monitor(TcpReachabilityMonitor::Options{2000, 0, false});
        QList<bool> answers;
        monitor.start(QUrl(c.address), [&](bool r) { answers.append(r); });
        ASSERT_TRUE(waitFor([&] { return !answers.isEmpty(); })) << c.address.toStdString();
        // The predicate is never true, so this just lets 50 ms pass in which a surplus answer
        // could arrive.
        waitFor([] { return false; }, 50);
        EXPECT_EQ(answers, QList<bool>{c.reachable}) << c.address.toStdString();
        // An explicit probe reports even when the result is unchanged, so the list grows to two
        // equal answers. Polls, tested below, stay silent in that case.
        monitor.probe();
        ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
        EXPECT_EQ(answers.last(), c.reachable);
    }
    EXPECT_EQ(server.requests().size(), 0); // a connection only, no request
}

TEST(TcpReachabilityMonitorTest, PollsReportOnlyChanges) {
    auto server = std::make_unique<DocServer>();
    ASSERT_TRUE(server->start());
    const QString address = server->baseUrl();
    // The second option is the polling interval, matched below by moving the frame clock 1000 ms
    // for each poll.
    TcpReachabilityMonitor monitor(TcpReachabilityMonitor::Options{2000, 1000, false});
    QList<bool> answers;
    monitor.start(QUrl(address), [&](bool r) { answers.append(r); });
    ASSERT_TRUE(waitFor([&] { return answers.size() == 1; }));
    FrameClock::instance().advance(1000); // same answer: nothing reported
    // Real time has to pass as well: the frame clock only triggers the poll, while the connection
    // itself runs through the event loop.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(answers.size(), 1);
    // Destroying the server closes its port, so the next poll finds a changed state and reports
    // it.
    server.reset();
    FrameClock::instance().advance(1000);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (QList<bool>{true, false}));
}

} // namespace
} // namespace zorv::test
