/*
 * Packs folders into packages and unpacks packages into folders, and checks both directions
 * against libzip and, where installed, the zip and unzip tools. Hostile or damaged archives come
 * from makeZip, with header fields or data bytes then patched by hand. The failure tests share one
 * pattern: they fill the target first, run the call, and then compare the target with what it was,
 * since a failed call must change nothing. Sizes, entry counts, name lengths and folder depth are
 * tested just past the limits or well beyond them. Tests that need a full disk use FileSizeLimit,
 * which must be gone again before the checks run.
 */
#include "store/package/PackageZip.h"

#include "ZipFixture.h"
#include "platform/Paths.h"
#include "store/package/AIRWebUtils.h"
#include "store/package/ZipBatchArchive.h"
#include "store/package/ZipEntryReader.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <gtest/gtest.h>

using namespace zorv;
using namespace zorv::test;

namespace {

QString storage() {
    return Paths::instance().storageFolder();
}

// Runs a tool; its exit code, or -1 when it is not installed.
int run(const QString& tool, const QStringList& args, QByteArray* output = nullptr) {
    // The value -1 lets a caller leave out its check on a machine without the tool, instead of
    // failing there.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return -1;
    QProcess p;
    // Error output is merged in so that a failing check can print what the tool complained about.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    p.waitForFinished(60000);
    if (output)
        *output = p.readAll();
    return p.exitCode();
}

// One entry as libzip reports it. The method is deflate for stored blocks and squeezed data alike,
// so only compressedSize tells the two apart.
struct EntryInfo {
    QString name;
    zip_uint16_t method;
    QByteArray content;
    zip_uint64_t compressedSize = 0;
};

// Reads a package back with libzip, independently of the code under test.
QList<EntryInfo> entriesOf(const QByteArray& zip) {
    QList<EntryInfo> out;
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves the bytes with the caller, so zip must stay alive until the archive is closed.
    zip_source_t* src = zip_source_buffer_create(zip.constData(), zip.size(), 0, &err);
    // ZIP_CHECKCONS makes libzip compare the headers with each other and refuse an archive where
    // they disagree.
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    // After a failed open the source still belongs to the caller; after a good one the archive
    // owns it. An archive that cannot be opened gives an empty list, just like one without
    // entries.
    if (!za) {
        zip_source_free(src);
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        QByteArray content(int(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, i, 0);
        zip_fread(f, content.data(), st.size);
        zip_fclose(f);
        out.append({QString::fromUtf8(st.name), st.comp_method, content, st.comp_size});
    }
    // Closes without writing anything back and releases the source with it.
    zip_discard(za);
    zip_error_fini(&err);
    return out;
}

// Sets the uncompressed size that the local and the central header of the
// first entry declare.
void declareSize(QByteArray& zip, quint32 size, bool alsoCompressed = false) {
    // The first local header opens the archive, so it sits at offset 0, while the central one has
    // to be found by its signature.
    const int local = 0;
    const int central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    for (int b = 0; b < 4; ++b) {
        // Zip fields are little-endian: 1000 is 0x3e8 and is written as e8 03 00 00. Both headers
        // get the same value, so they still agree with each other and only the data contradicts
        // them.
        const char v = char((size >> (8 * b)) & 0xff);
        zip[local + 22 + b] = v;
        zip[central + 24 + b] = v;
        if (alsoCompressed) {
            zip[local + 18 + b] = v;
            zip[central + 20 + b] = v;
        }
    }
}

// A working folder like a real one: XML parts, nested pictures, an empty file
// and an empty sub-folder.
QMap<QString, QByteArray> makePresentationFolder(const QString& folder) {
    // Two of the ".png" names hold JPEG data. The seeds differ, so no two pictures are alike and a
    // mix-up of entries would show.
    QMap<QString, QByteArray> files{
        {"content.xml", "<slides><slide title=\"Plan &amp; \xc3\xa9t\xc3\xa9\"/></slides>"},
        {"meta.xml", "<meta/>"},
        {"META-INF/manifest.xml", "<manifest><file-entry path=\"content.xml\"/></manifest>"},
        {"Pictures/1F2E.png", noisyPicture(96, 64, "PNG", 1)},
        {"Pictures/old/7A.png", noisyPicture(64, 64, "JPG", 2, 90)},
        {"preview/preview.png", noisyPicture(32, 24, "JPG", 3, 100)},
        {"notes.txt", ""},
    };
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeBytes(folder + "/" + it.key(), it.value());
    // These folders are not in the returned map, so callers that expect them have to check for
    // them separately.
    QDir().mkpath(folder + "/x/y");
    return files;
}

} // namespace

TEST(PackageZip, RoundTripKeepsEveryByteAndReadersAcceptIt) {
    const QString work = storage() + "/veskTemp";
    const auto files = makePresentationFolder(work);

    const auto zipped = AIRWebUtils::doFileZip(work);
    ASSERT_TRUE(zipped.hasValue()) << zipped.error().toStdString();
    const auto entries = entriesOf(zipped.value());

    QStringList names;
    for (const auto& e : entries) {
        names << e.name;
        EXPECT_EQ(e.method, ZIP_CM_DEFLATE) << e.name.toStdString();
        EXPECT_FALSE(e.name.startsWith('/') || e.name.endsWith('/') || e.name.contains("veskTemp"))
            << e.name.toStdString();
        // A packed empty file carries the marker instead of no bytes. A name that is not in the
        // map would also land here, but the comparison of the names below catches it.
        const QByteArray expected =
            files.value(e.name).isEmpty() ? PackageZip::emptyFileMarker() : files.value(e.name);
        EXPECT_EQ(e.content, expected) << e.name.toStdString();
    }
    // Sorted on both sides, because the order of entries in the package is not part of what is
    // tested.
    names.sort();
    QStringList expectedNames = files.keys();
    expectedNames.sort();
    EXPECT_EQ(names, expectedNames);

    const QString package = Paths::instance().documentsFolder() + "/Plan.zorv";
    ASSERT_TRUE(AIRWebUtils::writePackage(work, package).hasValue());
    EXPECT_EQ(readBytes(package).size(), zipped.value().size());

    QByteArray out;
    const int tested = run("unzip", {"-t", package}, &out);
    if (tested >= 0) {
        EXPECT_EQ(tested, 0) << out.toStdString();
    }
    const int listed = run("unzip", {"-v", package}, &out);
    if (listed >= 0) {
        // The listing shows "Defl:" once for each deflated entry, so seven files must give seven
        // hits.
        EXPECT_EQ(out.count(" Defl:"), files.size()) << out.toStdString();
        EXPECT_FALSE(out.contains(" Stored ")) << out.toStdString();
    }

    const QString opened = storage() + "/opened";
    const auto unpacked = AIRWebUtils::doFileUnzip(package, opened);
    ASSERT_TRUE(unpacked.hasValue()) << unpacked.error().toStdString();
    EXPECT_TRUE(unpacked.value().skipped.isEmpty());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // Unpacking does not turn the marker back into an empty file, so notes.txt comes out
        // holding the marker.
        const QByteArray expected =
            it.value().isEmpty() ? PackageZip::emptyFileMarker() : it.value();
        EXPECT_EQ(readBytes(opened + "/" + it.key()), expected) << it.key().toStdString();
    }
    EXPECT_EQ(snapshot(opened).size(), files.size());
    // Folders without files are not packed, so x/y is lost on the way.
    EXPECT_FALSE(QFileInfo::exists(opened + "/x"));

    // The marker file is packed unchanged the next time round.
    const auto again = entriesOf(AIRWebUtils::doFileZip(opened).value());
    for (const auto& e : again) {
        // Were the marker treated as ordinary emptiness or wrapped once more, the file would
        // change with every save.
        if (e.name == "notes.txt") {
            EXPECT_EQ(e.content, PackageZip::emptyFileMarker());
        }
    }
}

// Pictures are compressed already: they go into a deflate stream of stored
// blocks (still "deflate" to every reader), the other parts are squeezed.
TEST(PackageZip, PicturesAreStoredInADeflateStreamAndOtherPartsCompressed) {
    // All four files have the same content, which deflate shrinks very well. Any difference in
    // size must therefore come from the entry's name.
    const QByteArray zeros(200000, '\0');
    const QMap<QString, QByteArray> files{{"Pictures/a.png", zeros},
                                          {"Pictures/b.JPG", zeros},
                                          {"Pictures/c.jpeg", zeros},
                                          {"content.xml", zeros}};
    const QString work = storage() + "/levels";
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QDir().mkpath(QFileInfo(work + "/" + it.key()).absolutePath());
        ASSERT_TRUE(writeBytes(work + "/" + it.key(), it.value()));
    }
    // The batch archive is a second writer, fed entry by entry instead of from a folder, and has
    // to follow the same rule.
    ZipBatchArchive batch;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        ASSERT_TRUE(batch.add(it.key(), it.value()).hasValue());
    const auto package = AIRWebUtils::doFileZip(work);
    ASSERT_TRUE(package.hasValue()) << package.error().toStdString();
    const QByteArray archives[] = {package.value(), batch.serialise()};
    for (const QByteArray& zip : archives) {
        const auto entries = entriesOf(zip);
        ASSERT_EQ(entries.size(), files.size());
        for (const auto& e : entries) {
            EXPECT_EQ(e.method, ZIP_CM_DEFLATE) << e.name.toStdString();
            EXPECT_EQ(e.content, files.value(e.name)) << e.name.toStdString();
            // Stored blocks add a little framing, so a picture takes at least its 200000 bytes.
            // The other part has to stay below 200000 / 50 = 4000 bytes.
            if (e.name.startsWith("Pictures/"))
                EXPECT_GE(e.compressedSize, zip_uint64_t(zeros.size())) << e.name.toStdString();
            else
                EXPECT_LT(e.compressedSize, zip_uint64_t(zeros.size() / 50));
        }
    }
}

TEST(PackageZip, UnpacksWhatTheZipToolWrites) {
    const QString src = storage() + "/src";
    const auto files = makePresentationFolder(src);
    const QString package = storage() + "/tool.zorv";
    QProcess zip;
    // Running inside the source folder keeps the entry names relative to it.
    zip.setWorkingDirectory(src);
    if (QStandardPaths::findExecutable("zip").isEmpty())
        GTEST_SKIP() << "zip is not installed";
    zip.start("zip", {"-q", "-r", package, "."});
    ASSERT_TRUE(zip.waitForFinished(60000));
    ASSERT_EQ(zip.exitCode(), 0);

    // The tool writes folder entries ("META-INF/", "x/y/"): they become folders.
    const QString work = storage() + "/veskTemp";
    const auto r = AIRWebUtils::doFileUnzip(package, work);
    ASSERT_TRUE(r.hasValue()) << r.error().toStdString();
    EXPECT_EQ(readBytes(work + "/META-INF/manifest.xml"), files["META-INF/manifest.xml"]);
    EXPECT_TRUE(QFileInfo(work + "/x/y").isDir());
    // The marker is put in when packing. An empty entry from another tool is expected to come out
    // empty.
    EXPECT_EQ(readBytes(work + "/notes.txt"), QByteArray());
}

TEST(PackageZip, EntriesThatWouldLeaveTheFolderAreSkipped) {
    // Six names leave the folder: by "..", by a leading slash, by going down one and up two, by
    // backslashes, by a drive letter, and as a folder entry. "Pictures/./p.png" stays inside and
    // must be written as "Pictures/p.png".
    const QByteArray zip = makeZip({
        {"../evil.txt", "x"},
        {"/abs-evil.txt", "x"},
        {"Pictures/../../up-evil.txt", "x"},
        {"a\\..\\..\\back-evil.txt", "x"},
        {"C:/drive-evil.txt", "x"},
        {"../outside/", ""},
        {"content.xml", "<slides/>"},
        {"META-INF/manifest.xml", "<manifest/>"},
        {"Pictures/./p.png", "png"},
    });
    // The extra "box" level gives an escape by one step a place that can be listed in full.
    const QString work = storage() + "/box/veskTemp";
    const auto r = PackageZip::unpackBytes(zip, work);
    ASSERT_TRUE(r.hasValue()) << r.error().toStdString();
    EXPECT_EQ(r.value().filesWritten, 3);
    // Bad entries do not fail the unpack; they are reported under their names as written in the
    // archive, in archive order.
    EXPECT_EQ(r.value().skipped,
              QStringList({"../evil.txt", "/abs-evil.txt", "Pictures/../../up-evil.txt",
                           "a\\..\\..\\back-evil.txt", "C:/drive-evil.txt", "../outside/"}));
    const QStringList inWork = snapshot(work).keys();
    // Keys come sorted by character code, so capitals stand before small letters.
    EXPECT_EQ(inWork, QStringList({"META-INF/manifest.xml", "Pictures/p.png", "content.xml"}));
    // Nothing landed beside or above the working folder.
    EXPECT_EQ(
        QDir(storage() + "/box").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"veskTemp"});
    // Searches the whole storage tree for the file names; the escaping folder has no "evil" in its
    // name and is covered by the listing of "box".
    EXPECT_TRUE(snapshot(storage()).keys().filter("evil").isEmpty());
    EXPECT_FALSE(QFileInfo::exists("/abs-evil.txt"));
}

TEST(PackageZip, BrokenPackagesFailAndLeaveFolderAndPackageAsTheyWere) {
    const QString src = storage() + "/src";
    makePresentationFolder(src);
    const QByteArray good = PackageZip::pack(src).value();
    // An entry's data starts after its 30-byte local header and its name.
    QByteArray badDeflate = good;
    // Bytes 26 and 27 hold the name length, low byte first: 11 and 0 mean 11. Without quint8 a
    // byte above 127 could turn negative where char is signed.
    const int nameLength = quint8(good[26]) | (quint8(good[27]) << 8);
    // Exclusive or with a value other than zero is sure to change the byte, whatever it was.
    badDeflate[30 + nameLength + 2] = char(badDeflate[30 + nameLength + 2] ^ 0x55);
    // Stored, not deflated, so the changed byte leaves the data readable as "<Xlides/>" and only
    // the checksum can reveal it.
    QByteArray badCrc = makeZip({{"content.xml", "<slides/>", false}});
    badCrc[30 + 11 + 1] = 'X';
    // Declares 10 bytes and inflates to 5000.
    QByteArray lying = makeZip({{"big.bin", QByteArray(5000, 'a')}});
    declareSize(lying, 10);
    // 500 folders of one letter: within the length bound, past the depth one.
    const QByteArray deep = QByteArray("a/").repeated(500);
    QList<ZipEntry> many;
    // The "<=" makes one entry more than the limit allows.
    for (int i = 0; i <= PackageLimits::kMaxEntries; ++i)
        many.append({QByteArray::number(i), "", false});

    // The last field is a piece of the error text, so each case must fail for its own reason. The
    // path of 500 letters has 1000 bytes, within the 1024 allowed; with "x" added, the file name
    // counts as a level too and gives 501. The path of 2000 letters breaks both bounds, and its
    // 4000 bytes are what gets reported. In the first of the depth cases a good entry comes first,
    // and it must not be left behind either.
    const struct {
        const char* what;
        QByteArray bytes;
        PackageLimits limits;
        const char* says;
    } cases[] = {
        {"not a zip", "<slides>this is not a zip</slides>", {}, "not a zip"},
        {"empty file", "", {}, "not a zip"},
        {"truncated", good.left(good.size() / 2), {}, "not a zip"},
        {"corrupt deflate data", badDeflate, {}, "damaged"},
        {"bad checksum", badCrc, {}, "damaged"},
        {"too many entries", makeZip(many), {}, "entries"},
        {"inflates beyond the limit", lying, {PackageLimits::kMaxEntries, 1000}, "more than"},
        {"entry too deep",
         makeZip({{"content.xml", "<slides/>"}, {deep + "x", "x"}}),
         {},
         "nested 501 folders deep, more than the 32 allowed"},
        {"folder entry too deep", makeZip({{deep, "", false}}), {}, "nested 500 folders deep"},
        {"entry name too long",
         makeZip({{QByteArray(1025, 'n'), "x"}}),
         {},
         "an entry name of 1025 bytes, more than the 1024 allowed"},
        {"2,000 folders",
         makeZip({{QByteArray("a/").repeated(2000), "", false}}),
         {},
         "an entry name of 4000 bytes"},
    };
    // The target holds files from before, one of them under a name that several of the packages
    // also contain, so a partial write would show in the snapshot.
    const QString work = storage() + "/veskTemp";
    writeBytes(work + "/content.xml", "<slides><slide/></slides>");
    writeBytes(work + "/Pictures/keep.png", "picture");
    const auto before = snapshot(work);
    const QString package = Paths::instance().documentsFolder() + "/Broken.zorv";
    for (const auto& c : cases) {
        writeBytes(package, c.bytes);
        const auto r = PackageZip::unpack(package, work, c.limits);
        EXPECT_TRUE(r.failed()) << c.what;
        EXPECT_TRUE(r.error().contains(c.says)) << c.what << ": " << r.error().toStdString();
        EXPECT_EQ(snapshot(work), before) << c.what;
        EXPECT_EQ(readBytes(package), c.bytes) << c.what;
        // The listing includes hidden entries, so a leftover beside the working folder is found
        // whatever its name.
        EXPECT_EQ(QDir(storage()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({"src", "veskTemp"}))
            << c.what << ": a staging folder was left behind";
    }
    // The server's resource archive is held to the same names.
    const auto read = ZipEntryReader::read(makeZip({{deep + "x", "x"}}));
    ASSERT_TRUE(read.failed());
    EXPECT_TRUE(read.error().contains("folders deep")) << read.error().toStdString();
}

TEST(PackageZip, DeclaredSizeBeyondTheLimitFailsBeforeWriting) {
    // One small entry whose headers claim more than the limit.
    QByteArray zip = makeZip({{"content.xml", "<slides/>"}});
    // The header field has 32 bits, so the total limit plus one has to fit into it for this test
    // to work.
    declareSize(zip, quint32(PackageLimits::kMaxTotalBytes) + 1);
    const QString work = storage() + "/veskTemp";
    const auto r = PackageZip::unpackBytes(zip, work);
    ASSERT_TRUE(r.failed());
    EXPECT_TRUE(r.error().contains("more than")) << r.error().toStdString();
    EXPECT_FALSE(QFileInfo::exists(work + "/content.xml"));
}

TEST(PackageZip, AnEntryThatLiesAboutItsSizeIsStoppedAtItsFirstByteOver) {
    // 64 MB of zeros in some 64 kB of zip, declaring 1000 bytes: well within
    // the package's total, so only the entry's own size can stop it early.
    QByteArray bomb = makeZip({{"Pictures/bomb.png", QByteArray(64 << 20, '\0')}});
    // Makes sure that the archive itself is small, so that its own size gives no hint of the 64 MB
    // inside.
    ASSERT_LT(bomb.size(), 200 * 1024);
    declareSize(bomb, 1000);
    const QString work = storage() + "/veskTemp";
    // Writes past 64 kB fail: had the unpack gone on, the error would say so.
    const auto r = [&] {
        // Lives only inside the lambda, so that the limit is lifted before the checks. It is far
        // above the 1000 declared bytes, so an unpack that stops in time does not meet it.
        const FileSizeLimit limit(64 * 1024);
        return PackageZip::unpackBytes(bomb, work);
    }();
    ASSERT_TRUE(r.failed());
    EXPECT_TRUE(r.error().contains("holds more than the 1000 bytes it declares"))
        << r.error().toStdString();
    // The working folder did not exist before, and a failed unpack must not create it.
    EXPECT_FALSE(QFileInfo::exists(work));

    // The reader that works in memory has to stop at the declared size as well.
    const auto read = ZipEntryReader::read(bomb);
    ASSERT_TRUE(read.failed());
    EXPECT_TRUE(read.error().contains("more than it declares")) << read.error().toStdString();
}

TEST(PackageZip, FileAndFolderOfTheSameNameFailAsAWhole) {
    // On disk "a" cannot be both a file and a folder, so the second entry fails after the first
    // one was fine. Neither may remain.
    const QByteArray zip = makeZip({{"a", "file"}, {"a/b", "inside"}});
    const QString work = storage() + "/veskTemp";
    writeBytes(work + "/keep.txt", "keep");
    const auto r = PackageZip::unpackBytes(zip, work);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(snapshot(work).keys(), QStringList{"keep.txt"});
}

TEST(PackageZip, UnpackingIntoAFolderWithFilesAddsAndReplaces) {
    const QString work = storage() + "/veskTemp";
    // This file is not in the package and has to survive, while content.xml is in both and has to
    // be replaced.
    writeBytes(work + "/docInfo.xml", "<doc id=\"7\"/>");
    writeBytes(work + "/content.xml", "<old/>");
    // The store names the folder as "veskTemp/".
    const auto r = PackageZip::unpackBytes(
        makeZip({{"content.xml", "<slides/>"}, {"Pictures/p.png", "png"}}), work + "/");
    ASSERT_TRUE(r.hasValue()) << r.error().toStdString();
    EXPECT_EQ(readBytes(work + "/docInfo.xml"), "<doc id=\"7\"/>");
    EXPECT_EQ(readBytes(work + "/content.xml"), "<slides/>");
    EXPECT_EQ(readBytes(work + "/Pictures/p.png"), "png");
}

TEST(PackageZip, AFailedSaveKeepsThePreviousPackage) {
    const QString package = Paths::instance().documentsFolder() + "/Plan.zorv";
    writeBytes(package, "previous package");

    // A folder that is gone.
    auto r = AIRWebUtils::writePackage(storage() + "/missing", package);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(readBytes(package), "previous package");

    // A folder too large to be opened again: a sparse file beyond the size limit.
    const QString huge = storage() + "/huge";
    QFile sparse(huge + "/Pictures/huge.png");
    QDir().mkpath(huge + "/Pictures");
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // Growing the file by resize gives it the size without writing the data, so the test stays
    // quick and needs hardly any disk space.
    ASSERT_TRUE(sparse.resize(PackageLimits::kMaxTotalBytes + 1));
    sparse.close();
    r = AIRWebUtils::writePackage(huge, package);
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.error().contains("more than a package may hold")) << r.error().toStdString();
    EXPECT_EQ(readBytes(package), "previous package");

    // A disk that fills up half way: writes past the file size limit fail.
    const QString work = storage() + "/veskTemp";
    // Noise of 256 x 256 pixels with three random bytes each is about 196 kB and does not
    // compress, so the package is sure to pass the 64 kB limit below.
    writeBytes(work + "/Pictures/big.png", noisyPicture(256, 256, "PNG", 9));
    {
        // The block ends the limit before the checks that follow.
        const FileSizeLimit limit(64 * 1024);
        r = AIRWebUtils::writePackage(work, package);
    }
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(readBytes(package), "previous package");
    // Hidden files are listed too, so a half-written temporary file beside the package would be
    // noticed.
    EXPECT_EQ(QDir(Paths::instance().documentsFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Plan.zorv"});
}

TEST(PackageZip, AnEmptyFolderPacksToAnEmptyZip) {
    const QString work = storage() + "/veskTemp";
    // Folders alone give no entries, and packing them counts as success.
    QDir().mkpath(work + "/only/folders");
    const auto r = PackageZip::pack(work);
    ASSERT_TRUE(r.hasValue());
    EXPECT_TRUE(entriesOf(r.value()).isEmpty());
    const QString opened = storage() + "/opened";
    // entriesOf also returns an empty list for an archive it cannot open, so this unpack is what
    // shows that the empty zip is a valid one. It has to create the target even with nothing to
    // put in it.
    EXPECT_TRUE(PackageZip::unpackBytes(r.value(), opened).hasValue());
    EXPECT_TRUE(QFileInfo(opened).isDir());
}
