/*
 * Exports snapshots to PowerPoint files through ImageExportManager and takes the archives apart to
 * check their parts, numbering, references and slide markup. exportPptx() listens for the success
 * and the failure event around a start callback and returns what arrived; PptxTest::build() uses
 * it, writes the resulting bytes to a temporary file and reads them back as a PptxPackage. The
 * small XML helpers find elements by namespace and local name, so the prefixes chosen in the parts
 * do not matter to them. Further tests take the snapshots from the model or from a spool on disk,
 * or provoke a failure.
 */
#include "export/ImageExportManager.h"

#include "export/ExportTestSupport.h"
#include "export/PptxPackage.h"
#include "export/SnapshotSpool.h"
#include "model/EventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

using namespace zorv;
using namespace zorv::test;

namespace {

const QString NS_P = QStringLiteral("http://schemas.openxmlformats.org/presentationml/2006/main");
const QString NS_A = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
// Belongs to the id and embed attributes with which slides and the presentation refer to other
// parts. The Relationship elements these ids lead to are in NS_RELS instead.
const QString NS_R =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString NS_RELS =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString NS_TYPES =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");

// What the listener saw. events keeps every event in order, so a second event or a success
// followed by a failure is visible, while data and the flags are those of the last one. The flags
// start as true, so a false can only come from a received event.
struct Outcome {
    QList<QString> events;
    QVariantMap data;
    bool bubbles = true;
    bool cancelable = true;
};

// Runs start() with listeners for both results attached to the writer. The listener and the
// outcome are locals and the callback writes through a reference, so this works only for an export
// that dispatches its result before start() returns. If no event comes, the list stays empty and
// the caller's comparison fails.
Outcome exportPptx(ImageExportManager& writer, const std::function<void()>& start) {
    Outcome outcome;
    QObject listener;
    for (const EventName& type : {EventConstants::EVENT_PPT_EXPORT_PARSING_COMPLETE,
                                  ImageExportManager::EVENT_EXPORT_FAILED}) {
        EventDispatcher::instance().addEventListener(
            &writer, type, &listener, QStringLiteral("capture"), [&outcome](Event& e) {
                outcome.events.append(e.type());
                outcome.data = e.data;
                outcome.bubbles = e.bubbles();
                outcome.cancelable = e.cancelable();
            });
    }
    start();
    return outcome;
}

// Looks at direct children only, and keeps their order in the document.
QList<QDomElement> children(const QDomNode& parent, const QString& ns, const QString& local) {
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.namespaceURI() == ns && e.localName() == local)
            list.append(e);
    return list;
}

// Searches the whole document at any depth, in contrast to children().
QList<QDomElement> descendants(QDomDocument doc, const QString& ns, const QString& local) {
    QList<QDomElement> list;
    const QDomNodeList nodes = doc.elementsByTagNameNS(ns, local);
    for (int i = 0; i < nodes.size(); ++i)
        list.append(nodes.at(i).toElement());
    return list;
}

// An attribute without prefix (QDom's attribute() may answer with r:id for "id").
QString plain(const QDomElement& e, const QString& name) {
    // For an element such as sldId with id="256" and r:id="rId2", this has to return 256. The walk
    // therefore accepts only an attribute without a namespace; if there is none, the result is an
    // empty string.
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.size(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        if (a.namespaceURI().isEmpty() && a.name() == name)
            return a.value();
    }
    return {};
}

// (Id, last segment of Type, Target) of every relationship of a part.
using Rel = std::tuple<QString, QString, QString>;
// Type is a long address whose last segment names the kind, so one ending in "/slide" is returned
// as "slide". The order of the part is kept, which lets tests compare whole lists.
QList<Rel> relationships(const PptxPackage& package, const QString& relsPart) {
    QList<Rel> rels;
    for (const QDomElement& r :
         children(package.xml(relsPart).documentElement(), NS_RELS, QStringLiteral("Relationship")))
        rels.append({r.attribute(QStringLiteral("Id")),
                     r.attribute(QStringLiteral("Type")).section(QLatin1Char('/'), -1),
                     r.attribute(QStringLiteral("Target"))});
    return rels;
}

// Gives each test its own temporary folder, which is removed together with the fixture, and stops
// a test early if the folder could not be created.
class PptxTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Exports a list in memory and returns the package as read back from disk. The checks are
    // EXPECT because Google Test allows ASSERT only in functions returning void; after a failure
    // the package is still returned, so later failures may be consequences of the first one
    // reported here.
    PptxPackage build(const QList<QByteArray>& snapshots) {
        ImageExportManager writer;
        const Outcome outcome = exportPptx(writer, [&] { writer.init(snapshots); });
        EXPECT_EQ(outcome.events,
                  QList<QString>{EventConstants::EVENT_PPT_EXPORT_PARSING_COMPLETE});
        const QByteArray bytes = outcome.data.value(QStringLiteral("ba")).toByteArray();
        // The event and the writer must offer the same bytes.
        EXPECT_EQ(bytes, writer.bytes());
        path = dir.filePath(QStringLiteral("export.pptx"));
        EXPECT_TRUE(writeFile(path, bytes));
        PptxPackage package = PptxPackage::read(path);
        EXPECT_TRUE(package.error.isEmpty()) << qPrintable(package.error);
        return package;
    }

    QTemporaryDir dir;
    // The file written by the last build(), kept for tests that hand it to another program.
    QString path;
};

class PptxNumberingTest : public PptxTest, public testing::WithParamInterface<int> {};

// Checks that the numbers of slides, pictures and relationships agree for a given count n. Slide i
// uses picture i, relationship rId(i + 1) and slide id 255 + i. With n = 3 the slides have rId2 to
// rId4 and ids 256 to 258, and the four fixed parts follow as rId5 to rId8.
TEST_P(PptxNumberingTest, SlidesPicturesAndRelationshipsAreNumberedTogether) {
    const int n = GetParam();
    const PptxPackage package = build(snapshotList(n));

    // The order inside the archive is checked too: the fixed skeleton first, then picture, slide
    // and relationships for each snapshot, and last the three parts whose content depends on the
    // number of slides.
    QStringList expectedNames = ImageExportManager::skeletonParts();
    for (int i = 1; i <= n; ++i)
        expectedNames << QStringLiteral("ppt/media/image%1.jpeg").arg(i)
                      << QStringLiteral("ppt/slides/slide%1.xml").arg(i)
                      << QStringLiteral("ppt/slides/_rels/slide%1.xml.rels").arg(i);
    expectedNames << QStringLiteral("ppt/_rels/presentation.xml.rels")
                  << QStringLiteral("ppt/presentation.xml")
                  << QStringLiteral("[Content_Types].xml");
    EXPECT_EQ(package.names, expectedNames);

    // The master always holds rId1, which is why slide numbers and relationship numbers are one
    // apart.
    QList<Rel> expectedRels{{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"}};
    QList<std::pair<QString, QString>> expectedIds;
    for (int i = 1; i <= n; ++i) {
        expectedRels.append({QStringLiteral("rId%1").arg(i + 1), "slide",
                             QStringLiteral("slides/slide%1.xml").arg(i)});
        expectedIds.append({QString::number(255 + i), QStringLiteral("rId%1").arg(i + 1)});
    }
    // These four come after the slides, so their numbers move with n: without slides they are rId2
    // to rId5, with one slide rId3 to rId6.
    expectedRels << Rel{QStringLiteral("rId%1").arg(n + 2), "presProps", "presProps.xml"}
                 << Rel{QStringLiteral("rId%1").arg(n + 3), "viewProps", "viewProps.xml"}
                 << Rel{QStringLiteral("rId%1").arg(n + 4), "theme", "theme/theme1.xml"}
                 << Rel{QStringLiteral("rId%1").arg(n + 5), "tableStyles", "tableStyles.xml"};
    EXPECT_EQ(relationships(package, QStringLiteral("ppt/_rels/presentation.xml.rels")),
              expectedRels);

    const QDomDocument presentation = package.xml(QStringLiteral("ppt/presentation.xml"));
    const QList<QDomElement> lists =
        children(presentation.documentElement(), NS_P, QStringLiteral("sldIdLst"));
    // The list element has to be present even without slides. The assert also guards lists[0]
    // below.
    ASSERT_EQ(lists.size(), 1);
    QList<std::pair<QString, QString>> ids;
    for (const QDomElement& e : children(lists[0], NS_P, QStringLiteral("sldId")))
        ids.append({plain(e, QStringLiteral("id")), e.attributeNS(NS_R, QStringLiteral("id"))});
    EXPECT_EQ(ids, expectedIds);

    QStringList overrides;
    for (const QDomElement& e :
         children(package.xml(QStringLiteral("[Content_Types].xml")).documentElement(), NS_TYPES,
                  QStringLiteral("Override")))
        overrides.append(e.attribute(QStringLiteral("PartName")));
    // There are 19 fixed overrides ahead of the slides, at positions 0 to 18, so slide 1 is found
    // at 18 + 1 = 19. The assert keeps the index in range.
    ASSERT_EQ(overrides.size(), 19 + n);
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(overrides[18 + i], QStringLiteral("/ppt/slides/slide%1.xml").arg(i));
}

// An export without slides, with a single one, and with enough to reveal an error that grows with
// the count.
INSTANTIATE_TEST_SUITE_P(SnapshotCounts, PptxNumberingTest, testing::Values(0, 1, 3));

// Checks the package as a closed whole: content types name only parts that are present, parts have
// a content type, XML parts parse, and relationships lead to an existing part.
TEST_F(PptxTest, EveryPartHasAContentTypeAndEveryRelationshipResolves) {
    const PptxPackage package = build(snapshotList(3));
    const QSet<QString> entries(package.names.cbegin(), package.names.cend());

    // An independent reader accepts the archive.
    if (hasProgram(QStringLiteral("unzip"))) {
        const ProcessResult test =
            runProgram(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
        EXPECT_EQ(test.exitCode, 0) << test.out.constData();
    }

    const QDomElement types = package.xml(QStringLiteral("[Content_Types].xml")).documentElement();
    // A part gets its type either from its file extension or from an entry of its own. Extensions
    // are compared in lower case on both sides.
    QSet<QString> defaults;
    for (const QDomElement& e : children(types, NS_TYPES, QStringLiteral("Default")))
        defaults.insert(e.attribute(QStringLiteral("Extension")).toLower());
    QSet<QString> overrides;
    for (const QDomElement& e : children(types, NS_TYPES, QStringLiteral("Override"))) {
        const QString part = e.attribute(QStringLiteral("PartName"));
        // PartName begins with a slash while archive entries do not, hence the mid(1) here and the
        // slash added again further down.
        EXPECT_TRUE(entries.contains(part.mid(1)))
            << "content type for a missing part " << qPrintable(part);
        overrides.insert(part);
    }

    for (const QString& name : package.names) {
        // This part holds the types of the others and needs no entry for itself.
        if (name == QLatin1String("[Content_Types].xml"))
            continue;
        EXPECT_TRUE(overrides.contains(QLatin1Char('/') + name) ||
                    defaults.contains(QFileInfo(name).suffix().toLower()))
            << "no content type for " << qPrintable(name);
        if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"))) {
            QDomDocument doc;
            QString message;
            EXPECT_TRUE(doc.setContent(package.parts.value(name), true, &message))
                << qPrintable(name) << ": " << qPrintable(message);
        }
        if (!name.endsWith(QLatin1String(".rels")))
            continue;
        // "dir/_rels/part.rels" describes "dir/part"; targets are relative to "dir".
        const QString folder = name.section(QLatin1Char('/'), 0, -3);
        const QString source = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
                               name.section(QLatin1Char('/'), -1).chopped(5);
        // For "_rels/.rels" both folder and name come out empty: it describes the package itself,
        // so there is no source part to look for.
        if (!source.isEmpty()) {
            EXPECT_TRUE(entries.contains(source))
                << "relationships of a missing part " << qPrintable(name);
        }
        // Ids have to be unique within one relationships part only, so the set starts empty for
        // each.
        QSet<QString> ids;
        for (const auto& [id, type, target] : relationships(package, name)) {
            EXPECT_FALSE(ids.contains(id))
                << "duplicate " << qPrintable(id) << " in " << qPrintable(name);
            ids.insert(id);
            // From folder "ppt/slides" the target "../media/image1.jpeg" becomes
            // "ppt/media/image1.jpeg". With an empty folder the joined path starts with a slash,
            // which is removed to match the archive's names; a target that itself starts with a
            // slash counts from the package root.
            const QString resolved = target.startsWith(QLatin1Char('/'))
                                         ? target.mid(1)
                                         : QDir::cleanPath(folder + QLatin1Char('/') + target)
                                               .remove(QRegularExpression(QStringLiteral("^/")));
            EXPECT_TRUE(entries.contains(resolved))
                << qPrintable(name) << " " << qPrintable(id) << " -> " << qPrintable(target);
        }
    }
}

TEST_F(PptxTest, PresentationAndMasterCarryTheSizesAndIdsPowerPointExpects) {
    const PptxPackage package = build(snapshotList(1));
    const QDomDocument presentation = package.xml(QStringLiteral("ppt/presentation.xml"));
    const QDomElement root = presentation.documentElement();
    EXPECT_EQ(root.attribute(QStringLiteral("saveSubsetFonts")), QStringLiteral("1"));
    // value(0) on an empty list gives a null element, whose attributes are empty. A missing
    // element therefore fails the comparison instead of crashing the test.
    const QDomElement size = children(root, NS_P, QStringLiteral("sldSz")).value(0);
    // Width and height are in the ratio 4 to 3, as the type says and as the 1024 x 768 snapshots
    // need to fill the slide undistorted. The notes page below has the same two numbers swapped.
    EXPECT_EQ(size.attribute(QStringLiteral("cx")), QStringLiteral("9144000"));
    EXPECT_EQ(size.attribute(QStringLiteral("cy")), QStringLiteral("6858000"));
    EXPECT_EQ(size.attribute(QStringLiteral("type")), QStringLiteral("screen4x3"));
    const QDomElement notes = children(root, NS_P, QStringLiteral("notesSz")).value(0);
    EXPECT_EQ(notes.attribute(QStringLiteral("cx")), QStringLiteral("6858000"));
    EXPECT_EQ(notes.attribute(QStringLiteral("cy")), QStringLiteral("9144000"));
    const QDomElement master =
        descendants(presentation, NS_P, QStringLiteral("sldMasterId")).value(0);
    EXPECT_EQ(plain(master, QStringLiteral("id")), QStringLiteral("2147483648"));
    EXPECT_EQ(master.attributeNS(NS_R, QStringLiteral("id")), QStringLiteral("rId1"));

    const QDomElement style =
        descendants(presentation, NS_P, QStringLiteral("defaultTextStyle")).value(0);
    for (int level = 1; level <= 9; ++level) {
        const QDomElement p = children(style, NS_A, QStringLiteral("lvl%1pPr").arg(level)).value(0);
        // The left margin grows by 457200 for each level, starting from none: level 1 has 0, level
        // 2 has 457200, level 9 has 3657600.
        EXPECT_EQ(p.attribute(QStringLiteral("marL")), QString::number(457200 * (level - 1)));
        EXPECT_EQ(p.firstChildElement().attribute(QStringLiteral("sz")), QStringLiteral("1800"));
    }

    // Layout ids follow the master's id, each once, each naming a layout of the master.
    const QString masterPart = QStringLiteral("ppt/slideMasters/slideMaster1.xml");
    const QList<Rel> masterRels =
        relationships(package, QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"));
    QSet<qulonglong> layoutIds;
    const QList<QDomElement> layouts =
        descendants(package.xml(masterPart), NS_P, QStringLiteral("sldLayoutId"));
    EXPECT_EQ(layouts.size(), 11);
    for (const QDomElement& e : layouts) {
        // The ids start above 2147483648, which no longer fits a signed 32-bit integer, so they
        // are read as 64-bit values. A missing id would read as 0 and fail the next check.
        const qulonglong value = plain(e, QStringLiteral("id")).toULongLong();
        EXPECT_GT(value, 2147483648ULL);
        EXPECT_FALSE(layoutIds.contains(value));
        layoutIds.insert(value);
        const QString rid = e.attributeNS(NS_R, QStringLiteral("id"));
        // Checks the kind as well as the id, because the master's relationships may also lead to
        // parts that are not layouts.
        const bool named = std::any_of(masterRels.cbegin(), masterRels.cend(), [&](const Rel& r) {
            return std::get<0>(r) == rid && std::get<1>(r) == QLatin1String("slideLayout");
        });
        EXPECT_TRUE(named) << qPrintable(rid);
    }
    // Layout 6 is the one the exported slides refer to, so its type has to stay titleOnly if the
    // skeleton is changed.
    EXPECT_EQ(package.xml(QStringLiteral("ppt/slideLayouts/slideLayout6.xml"))
                  .documentElement()
                  .attribute(QStringLiteral("type")),
              QStringLiteral("titleOnly"));
}

TEST_F(PptxTest, EachSlideShowsItsSnapshotBehindAnEmptyTitle) {
    const QList<QByteArray> snapshots = snapshotList(3);
    const PptxPackage package = build(snapshots);
    for (int n = 1; n <= 3; ++n) {
        // The picture has to be the snapshot byte for byte, so it is stored without being encoded
        // again. Comparing inside EXPECT_TRUE keeps the binary data out of the failure message.
        EXPECT_TRUE(package.parts.value(QStringLiteral("ppt/media/image%1.jpeg").arg(n)) ==
                    snapshots[n - 1])
            << "picture " << n << " differs from its snapshot";
        const QList<Rel> rels =
            relationships(package, QStringLiteral("ppt/slides/_rels/slide%1.xml.rels").arg(n));
        // The slide markup refers to its picture by rId1, so the image has to hold that id and the
        // layout the second.
        EXPECT_EQ(rels,
                  (QList<Rel>{{"rId1", "image", QStringLiteral("../media/image%1.jpeg").arg(n)},
                              {"rId2", "slideLayout", "../slideLayouts/slideLayout6.xml"}}));

        const QByteArray slide =
            package.parts.value(QStringLiteral("ppt/slides/slide%1.xml").arg(n));
        const QDomDocument doc = package.xml(QStringLiteral("ppt/slides/slide%1.xml").arg(n));
        const QDomElement cSld =
            children(doc.documentElement(), NS_P, QStringLiteral("cSld")).value(0);
        // The background comes before the shape tree, and the picture belongs to it: blip names
        // rId1, the image relationship checked above. The title placeholder is a shape and lies in
        // front.
        const QDomElement first = cSld.firstChildElement();
        EXPECT_EQ(first.localName(), QStringLiteral("bg"));
        EXPECT_EQ(first.nextSiblingElement().localName(), QStringLiteral("spTree"));
        const QDomElement blip = descendants(doc, NS_A, QStringLiteral("blip")).value(0);
        EXPECT_EQ(blip.attributeNS(NS_R, QStringLiteral("embed")), QStringLiteral("rId1"));
        EXPECT_EQ(
            descendants(doc, NS_P, QStringLiteral("ph")).value(0).attribute(QStringLiteral("type")),
            QStringLiteral("ctrTitle"));

        // The title's only text is one space (read raw: whitespace matters here).
        QStringList texts;
        QXmlStreamReader reader(slide);
        // The loop also ends on malformed XML, since atEnd() is then true as well; the list would
        // be too short and the comparison below would fail.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.qualifiedName() == QLatin1String("a:t"))
                texts.append(reader.readElementText());
        }
        EXPECT_EQ(texts, QStringList{QStringLiteral(" ")});
    }
}

// init() without arguments takes the snapshots from the shared model. They have to be there
// unchanged after the export.
TEST_F(PptxTest, ReadsTheModelWithoutEmptyingIt) {
    const QList<QByteArray> snapshots = snapshotList(2);
    ZorvModel::instance().arrAllSnapShots = snapshots;
    ImageExportManager writer;
    const Outcome outcome = exportPptx(writer, [&] { writer.init(); });
    ASSERT_EQ(outcome.events, QList<QString>{EventConstants::EVENT_PPT_EXPORT_PARSING_COMPLETE});
    // Outcome starts with both flags true, so these checks also show that the event was received
    // and its flags copied.
    EXPECT_FALSE(outcome.bubbles);
    EXPECT_FALSE(outcome.cancelable);
    EXPECT_EQ(ZorvModel::instance().arrAllSnapShots, snapshots);
    // The model outlives this test, so the pictures are removed for the tests that follow.
    ZorvModel::instance().arrAllSnapShots.clear();
}

TEST_F(PptxTest, AMissingSkeletonIsReportedAsAFailure) {
    ImageExportManager writer;
    // The temporary folder is empty, so the first skeleton part cannot be found. The failure
    // message has to name that part, no success event may follow, and no half-built archive may be
    // left in the writer.
    writer.setTemplateFolder(dir.path());
    const Outcome outcome = exportPptx(writer, [&] { writer.init(snapshotList(1)); });
    ASSERT_EQ(outcome.events, QList<QString>{ImageExportManager::EVENT_EXPORT_FAILED});
    EXPECT_TRUE(outcome.data.value(QStringLiteral("message"))
                    .toString()
                    .contains(QLatin1String("_rels/.rels")));
    EXPECT_TRUE(writer.bytes().isEmpty());
}

// The two ways to export, from a list in memory and from a spool to a file, must give the same
// part names in the same order and the same contents. The success event carries a path here
// instead of the bytes.
TEST_F(PptxTest, FromASpoolTheFileHoldsTheSamePartsAsFromAList) {
    const QList<QByteArray> snapshots = snapshotList(3);
    const PptxPackage fromList = build(snapshots);
    SnapshotSpool spool(dir.path());
    // The order of appending decides the slide numbers, so it follows the list used for the first
    // package.
    for (const QByteArray& shot : snapshots)
        ASSERT_TRUE(spool.append(shot));
    const QString spooled = dir.filePath(QStringLiteral("spooled.pptx"));
    ImageExportManager writer;
    const Outcome outcome = exportPptx(writer, [&] { writer.init(spool, spooled); });
    ASSERT_EQ(outcome.events, QList<QString>{EventConstants::EVENT_PPT_EXPORT_PARSING_COMPLETE});
    EXPECT_EQ(outcome.data.value(QStringLiteral("path")).toString(), spooled);
    EXPECT_TRUE(writer.bytes().isEmpty()) << "never held in memory";
    EXPECT_EQ(runProgram(QStringLiteral("unzip"), {QStringLiteral("-tqq"), spooled}).exitCode, 0);
    const PptxPackage package = PptxPackage::read(spooled);
    ASSERT_TRUE(package.error.isEmpty()) << qPrintable(package.error);
    EXPECT_EQ(package.names, fromList.names);
    EXPECT_EQ(package.parts, fromList.parts);
}

// Nothing is appended, so the spool has no picture to offer. The writer has to pass on the spool's
// own error text as its message and must not leave a file at the target path.
TEST_F(PptxTest, ASpoolThatKeptNoSnapshotIsReportedAsAFailureAndWritesNothing) {
    SnapshotSpool spool(dir.filePath(QStringLiteral("missing")));
    // This local variable hides the fixture's member of the same name.
    const QString path = dir.filePath(QStringLiteral("none.pptx"));
    ImageExportManager writer;
    const Outcome outcome = exportPptx(writer, [&] { writer.init(spool, path); });
    ASSERT_EQ(outcome.events, QList<QString>{ImageExportManager::EVENT_EXPORT_FAILED});
    EXPECT_EQ(outcome.data.value(QStringLiteral("message")).toString(), spool.error());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
