/*
 * Checks how single parts of a package are written to and read from the working folder, first
 * through the AIRWebUtils calls, then through PackageWorkingFolder and PackageFileEntry. A result
 * has three outcomes that the tests keep apart: a value, success without a value, and failure with
 * an error text. What lands on disk is read back with the fixture's readBytes and snapshot, which
 * do not depend on the code under test. Paths start at the storage folder given by Paths, and the
 * test that expects an empty snapshot of it needs that folder to hold no files at its start.
 */
#include "store/package/AIRWebUtils.h"

#include "ZipFixture.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "store/AIRWebConstants.h"
#include "store/package/PackageFileEntry.h"
#include "store/package/PackageWorkingFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zorv;
using namespace zorv::test;

namespace {
QString storage() {
    return Paths::instance().storageFolder();
}
} // namespace

TEST(AIRWebUtils, WriteFileToDiskFollowsTheNameAndTheData) {
    const QString folder = storage() + "/veskTemp";
    // Nested names create their folders and replace what was there.
    auto r = AIRWebUtils::writeFileToDisk(folder, "Pictures/ab.png", QByteArray("one"));
    ASSERT_TRUE(r.hasValue());
    EXPECT_EQ(r.value(), folder + "/Pictures/ab.png");
    r = AIRWebUtils::writeFileToDisk(folder, "Pictures/ab.png", QByteArray("two"));
    EXPECT_EQ(readBytes(folder + "/Pictures/ab.png"), "two");

    // A name ending in "/" only makes the folder, whatever the data.
    r = AIRWebUtils::writeFileToDisk(folder, "preview/", QByteArray("ignored"));
    EXPECT_TRUE(r.ok());
    // Success without a value: a folder was made, so there is no file path to hand back.
    EXPECT_FALSE(r.hasValue());
    EXPECT_TRUE(QFileInfo(folder + "/preview").isDir());
    EXPECT_TRUE(QDir(folder + "/preview").isEmpty());

    // Without data: the file is named, an existing one left alone, a missing one not made.
    r = AIRWebUtils::writeFileToDisk(folder, "Pictures/ab.png");
    EXPECT_EQ(r.value(), folder + "/Pictures/ab.png");
    EXPECT_EQ(readBytes(folder + "/Pictures/ab.png"), "two");
    r = AIRWebUtils::writeFileToDisk(folder, "missing.xml");
    // The value tells that the name was accepted, not that the file exists, so a caller has to
    // check the disk itself.
    EXPECT_TRUE(r.hasValue());
    EXPECT_FALSE(QFileInfo::exists(folder + "/missing.xml"));
}

TEST(AIRWebUtils, WriteFileToDiskRefusesNamesThatLeaveTheFolder) {
    const QString folder = storage() + "/veskTemp";
    // "a/../../out.xml" goes down one folder and up two, so it ends one level above the start. The
    // backslash name is refused although it has no "..", and "../up/" tries the same escape
    // through the folder-only form.
    for (const char* name : {"../out.xml", "/abs.xml", "a/../../out.xml", "a\\b.xml", "../up/"}) {
        const auto r = AIRWebUtils::writeFileToDisk(folder, name, QByteArray("x"));
        EXPECT_TRUE(r.ok()) << name;
        EXPECT_FALSE(r.hasValue()) << name;
    }
    // A refused name is no error, so the disk has to be checked too. The snapshot lists files
    // only, which is why the folder "up" needs its own check below.
    EXPECT_TRUE(snapshot(storage()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(storage() + "/up"));
}

TEST(AIRWebUtils, XmlIsWrittenCompactInUtf8WithoutDeclaration) {
    // The input has a declaration, indentation and line breaks that must not come back, and an
    // escaped ampersand and two non-ASCII characters that must.
    const auto parsed = Xml::parse(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                              "<slides>\n  <slide title=\"Caf\xc3\xa9 &amp; co\">"
                                              "\n    <point>\xe2\x82\xac 5</point>\n  </slide>\n"
                                              "</slides>\n"));
    ASSERT_TRUE(parsed.ok());
    const QString folder = storage() + "/veskTemp";
    ASSERT_TRUE(AIRWebUtils::writeFileToDisk(folder, "content.xml", parsed.value()).hasValue());
    // Compared byte by byte: the e with accent stays c3 a9, the euro sign stays e2 82 ac, and the
    // ampersand stays escaped.
    EXPECT_EQ(readBytes(folder + "/content.xml"),
              "<slides><slide title=\"Caf\xc3\xa9 &amp; co\"><point>\xe2\x82\xac 5</point>"
              "</slide></slides>");
    // An element alone is written the same way.
    ASSERT_TRUE(AIRWebUtils::writeFileToDisk(
                    folder, "one.xml", parsed.value().documentElement().firstChildElement("slide"))
                    .hasValue());
    // Starting right at the tag shows that no declaration was put in front.
    EXPECT_TRUE(readBytes(folder + "/one.xml").startsWith("<slide title="));
}

TEST(AIRWebUtils, ReadsGiveNothingForMissingFilesAndErrorsForBadOnes) {
    const QString folder = storage() + "/veskTemp";
    // The two bytes c3 a9 must decode to the one character U+00E9 in both the text and the XML
    // reader.
    writeBytes(folder + "/labels.xml", "<labels><label key=\"a\">\xc3\xa9</label></labels>");
    writeBytes(folder + "/broken.xml", "<labels><label></labels>");

    auto text = AIRWebUtils::readFile(folder + "/labels.xml");
    ASSERT_TRUE(text.hasValue());
    EXPECT_TRUE(text.value().contains(QChar(0xe9)));
    auto xml = AIRWebUtils::readXMLFile(folder + "/labels.xml");
    ASSERT_TRUE(xml.hasValue());
    EXPECT_EQ(xml.value().documentElement().firstChildElement("label").text(),
              QString(QChar(0xe9)));
    // The byte reader must not decode anything, so its result equals the raw file.
    EXPECT_EQ(AIRWebUtils::readBytes(folder + "/labels.xml").value(),
              readBytes(folder + "/labels.xml"));

    // The first path lacks only the file, the second its folders as well. Both count as "nothing
    // there", which callers can tell from a file that exists but cannot be read.
    for (const QString& missing : {folder + "/none.xml", storage() + "/no/such/file"}) {
        EXPECT_TRUE(AIRWebUtils::readFile(missing).ok());
        EXPECT_FALSE(AIRWebUtils::readFile(missing).hasValue());
        EXPECT_TRUE(AIRWebUtils::readXMLFile(missing).ok());
        EXPECT_FALSE(AIRWebUtils::readXMLFile(missing).hasValue());
    }
    xml = AIRWebUtils::readXMLFile(folder + "/broken.xml");
    EXPECT_TRUE(xml.failed());
    EXPECT_TRUE(xml.error().contains("line 1")) << xml.error().toStdString();
    EXPECT_TRUE(AIRWebUtils::readFile(folder).failed()); // a folder is not a file
}

TEST(PackageWorkingFolder, ResetLeavesTheFolderEmptyAndRegistersPackageFiles) {
    PackageWorkingFolder working;
    const QString veskTemp = storage() + "/veskTemp";
    EXPECT_EQ(working.defaultFolder(), veskTemp);
    writeBytes(veskTemp + "/content.xml", "<slides/>");
    writeBytes(veskTemp + "/Pictures/a.png", "a");

    auto r = working.setTemporaryFolder(working.defaultFolder());
    ASSERT_TRUE(r.hasValue()) << r.error().toStdString();
    EXPECT_EQ(working.temporaryFolder().value_or(QString()), veskTemp);
    EXPECT_TRUE(QFileInfo(veskTemp).isDir());
    // The Hidden flag is needed because QDir::isEmpty does not count hidden files by default.
    EXPECT_TRUE(QDir(veskTemp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // A file is put back so that clearing the setting has to remove a folder that is not empty.
    writeBytes(veskTemp + "/content.xml", "<slides/>");
    r = working.setTemporaryFolder(std::nullopt);
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(working.temporaryFolder().has_value());
    EXPECT_FALSE(QFileInfo::exists(veskTemp));

    // The key is a slash, then the folder, then the name: "META-INF/" and "manifest.xml" give
    // "/META-INF/manifest.xml". The second call adds to the list and keeps the order.
    working.setDocumentFile("content.xml", "");
    working.setDocumentFile("manifest.xml", "META-INF/");
    ASSERT_EQ(working.documentFiles().size(), 2);
    EXPECT_EQ(working.documentFiles()[0].key(), "/content.xml");
    EXPECT_EQ(working.documentFiles()[1].key(), "/META-INF/manifest.xml");
    EXPECT_EQ(AIRWebConstants::STR_TEMPORARY_FOLDER, "veskTemp/");
}

TEST(PackageFileEntry, EachKindOfDataLandsInTheWorkingFolder) {
    const QString work = storage() + "/veskTemp";
    // Must exist before the loop, because the entry without data names this file and expects to
    // find it unchanged.
    writeBytes(work + "/preview/preview.png", "earlier preview");
    QImage thumb(40, 30, QImage::Format_RGB32);
    thumb.fill(Qt::darkCyan);
    const auto manifest = Xml::parse(QByteArray("<manifest/>"));

    // One entry each for an XML node, raw bytes and no data; the image kind follows separately
    // because it replaces the file that the third entry must leave alone.
    const PackageFileEntry entries[] = {
        {"META-INF/manifest.xml", QDomNode(manifest.value())},
        {"Pictures/p.png", QByteArray("\x89PNG bytes")},
        {"preview/preview.png", {}},
    };
    for (const auto& e : entries)
        EXPECT_TRUE(e.writeInto(work).hasValue()) << e.fileName.toStdString();
    EXPECT_EQ(readBytes(work + "/META-INF/manifest.xml"), "<manifest/>");
    EXPECT_EQ(readBytes(work + "/Pictures/p.png"), "\x89PNG bytes");
    EXPECT_EQ(readBytes(work + "/preview/preview.png"), "earlier preview");

    const PackageFileEntry preview{"preview/preview.png", thumb};
    EXPECT_EQ(preview.folderPart(), "preview/");
    EXPECT_EQ(preview.namePart(), "preview.png");
    ASSERT_TRUE(preview.writeInto(work).hasValue());
    // The bytes ff d8 ff open a JPEG, so the image is saved as JPEG although its name ends in
    // ".png".
    EXPECT_TRUE(readBytes(work + "/preview/preview.png").startsWith("\xff\xd8\xff"));

    // The name rules of writeFileToDisk hold on this way in too: no value and no file beside the
    // working folder.
    const PackageFileEntry escaping{"../outside.xml", QByteArray("x")};
    EXPECT_FALSE(escaping.writeInto(work).hasValue());
    EXPECT_FALSE(QFileInfo::exists(storage() + "/outside.xml"));
}
