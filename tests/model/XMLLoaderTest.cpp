/*
 * Exercises XMLLoader from its callers' side: loadXML returns nothing to check, and the outcome
 * arrives later as an EVENT_XML_LOAD_COMPLETE event on the loader. The fixture collects the data
 * of these events, and the tests run the event loop before they look at it. Sources covered are
 * files in the storage folder, paths inside the app package, and http addresses. Each load must
 * give one answer, with "result" being "Success" or "Fault", the loader's type tag, and the parsed
 * root under "xmlData".
 */
#include "model/XMLLoader.h"

#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using namespace zorv;

namespace {

struct Answers {
    QList<QVariantMap> records;
};

// Gives each test its own loader with a listener attached before the first load, so an answer sent
// too early, from inside loadXML, is recorded as well.
class XMLLoaderTest : public testing::Test {
protected:
    // The loader is both the target and the owner of the listener. Each event's data is appended
    // as a map, so it can still be read after the event is gone.
    void SetUp() override {
        loader = std::make_unique<XMLLoader>();
        EventDispatcher::instance().addEventListener(
            loader.get(), QZEventConstants::EVENT_XML_LOAD_COMPLETE, loader.get(),
            QStringLiteral("test"), [this](Event& e) { answers.append(e.data); });
    }

    // Returns the full path for loadXML. The file is closed when f goes out of scope, so the bytes
    // are on disk before the caller starts loading.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = Paths::instance().storageFolder() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Lets the event loop run well past the first answer.
    void settle(int rounds = 20) {
        for (int i = 0; i < rounds; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<XMLLoader> loader;
    QList<QVariantMap> answers;
};

} // namespace

TEST_F(XMLLoaderTest, AnswersExactlyOnceAndNeverFromInsideTheCall) {
    // One row is one load: the file to write, its content, and the result word expected.
    struct Case {
        QString name;
        QByteArray bytes; // empty name: no file at all
        QString result;
    };
    const QList<Case> cases = {
        {"", "", "Fault"},
        {"broken.xml", "<a><b></a>", "Fault"},
        {"text.xml", "just some words", "Fault"},
        {"empty.xml", "", "Fault"},
        {"good.xml", "<config><appurl>x</appurl></config>", "Success"},
    };
    for (const Case& c : cases) {
        // Earlier rows' answers are dropped so that the count below belongs to this row alone.
        answers.clear();
        const QString path = c.name.isEmpty() ? Paths::instance().storageFolder() + "/missing.xml"
                                              : writeFile(c.name, c.bytes);
        // The tag differs from row to row, so an answer carrying a stale tag would be caught.
        loader->type = QStringLiteral("tag-") + c.name;
        loader->loadXML(path);
        // Nothing may have arrived when loadXML returns, even for a missing file, so callers can
        // rely on finishing their own step before the answer comes.
        EXPECT_TRUE(answers.isEmpty()) << c.name.toStdString();
        settle();
        // settle() keeps turning the loop after the first answer, which gives a second one the
        // chance to appear and break this count.
        ASSERT_EQ(answers.size(), 1) << c.name.toStdString();
        EXPECT_EQ(answers[0].value("result").toString(), c.result);
        EXPECT_EQ(answers[0].value("type").toString(), QStringLiteral("tag-") + c.name);
        // The element is null exactly when the load failed, so the two fields cannot contradict
        // each other.
        EXPECT_EQ(UIEvent::element(answers[0].value("xmlData")).isNull(), c.result == "Fault");
    }
}

TEST_F(XMLLoaderTest, WhiteSpaceOnlyTextIsDroppedUnlessAskedToKeep) {
    // The line breaks and indents between the tags are text nodes made only of white space, while
    // " one " has real content with spaces around it. The two kinds are checked separately.
    const QString path = writeFile("spaced.xml", "<root>\n  <a> one </a>\n  <b/>\n</root>\n");
    loader->loadXML(path);
    settle();
    ASSERT_EQ(answers.size(), 1);
    QDomElement root = UIEvent::element(answers[0].value("xmlData"));
    // Only a and b are left under the root, and the text inside a comes out trimmed.
    EXPECT_EQ(root.childNodes().count(), 2);
    EXPECT_EQ(root.firstChildElement("a").text(), QStringLiteral("one"));
    // No type was set on this loader, and the answer must show that as a null value.
    EXPECT_TRUE(answers[0].value("type").isNull());

    answers.clear();
    // The flag is read for each load, so the same loader and file now keep the white space: there
    // are nodes besides a and b, and " one " keeps its spaces.
    loader->isIgnoreWhiteSpace = false;
    loader->loadXML(path);
    settle();
    ASSERT_EQ(answers.size(), 1);
    root = UIEvent::element(answers[0].value("xmlData"));
    EXPECT_GT(root.childNodes().count(), 2);
    EXPECT_EQ(root.firstChildElement("a").text(), QStringLiteral(" one "));
}

TEST_F(XMLLoaderTest, LoadsPackagePathsAndRefusesOnesLeavingThePackage) {
    // A relative path is looked up in the app package, here the shipped configuration.
    loader->loadXML(QStringLiteral("config/config.xml"));
    settle();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].value("result").toString(), QStringLiteral("Success"));
    EXPECT_EQ(UIEvent::element(answers[0].value("xmlData")).tagName(),
              QStringLiteral("morwenhold"));

    answers.clear();
    // Climbing out with ".." must end in an ordinary Fault answer, not in silence.
    loader->loadXML(QStringLiteral("../../etc/passwd"));
    settle();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].value("result").toString(), QStringLiteral("Fault"));
}

TEST_F(XMLLoaderTest, LoadsFromALoopbackServerAndFailsOnErrorStatus) {
    httplib::Server server;
    server.set_keep_alive_max_count(1); // lets stop() return at once
    server.Get("/good.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<themes><c1 name=\"My Themes\"/></themes>", "text/xml");
    });
    // The body is well-formed XML on purpose: the Fault expected for it can then come only from
    // the 404 status.
    server.Get("/gone.xml", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<error/>", "text/xml");
    });
    // Binding comes before the thread starts, so the port is known and a request can connect even
    // if listening has not begun yet.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);

    loader->loadXML(base + "good.xml");
    EXPECT_TRUE(answers.isEmpty());
    // The answer depends on the server thread, so this waits on a condition instead of running a
    // fixed number of rounds. Each load is awaited before the next starts, which fixes the order
    // of the answers.
    EXPECT_TRUE(test::waitFor([&] { return !answers.isEmpty(); }));
    loader->loadXML(base + "gone.xml");
    EXPECT_TRUE(test::waitFor([&] { return answers.size() == 2; }));
    // Plain http to another host is refused.
    loader->loadXML(QStringLiteral("http://example.invalid/config.xml"));
    EXPECT_TRUE(test::waitFor([&] { return answers.size() == 3; }));
    // Runs the loop further so that a surplus answer would spoil the count of three.
    settle();
    // stop() ends listen_after_bind, without which join() would wait for good. The ASSERT follows
    // the join because it returns from the test when it fails, and destroying a thread that is
    // still joinable ends the program.
    server.stop();
    thread.join();

    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers[0].value("result").toString(), QStringLiteral("Success"));
    EXPECT_EQ(UIEvent::element(answers[0].value("xmlData")).tagName(), QStringLiteral("themes"));
    EXPECT_EQ(answers[1].value("result").toString(), QStringLiteral("Fault"));
    EXPECT_EQ(answers[2].value("result").toString(), QStringLiteral("Fault"));
}
