/*
 * Runs the whole-file write, replace, copy and reserve calls against real files in temporary
 * folders, with readAll and put doing the plain file access around them. Several tests also list
 * the folder, hidden files included, so a leftover temporary file fails them as surely as wrong
 * bytes do. The failure tests bring on a real error, then expect a failed Result with a telling
 * message and, where an old file stood, its bytes unchanged. The last test checks Result itself,
 * which carries these outcomes.
 */
#include "platform/AtomicFile.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

// A file that can't be opened gives a marker instead of empty bytes, so a missing file never
// passes for an empty one where a test expects "".
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// An ASSERT here leaves only this helper, and the calling test runs on. The file is closed when f
// goes out of scope, so the bytes are written out before the caller's next step.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(AtomicFile, WritesAndReplacesLeavingOnlyTheTarget) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.xml");
    ASSERT_TRUE(AtomicFile::write(path, "first").ok());
    EXPECT_EQ(readAll(path), "first");
    const Result<void> again = AtomicFile::write(path, "second, longer");
    EXPECT_TRUE(again.ok()) << again.error().toStdString();
    EXPECT_EQ(readAll(path), "second, longer");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.xml"});
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    const QByteArray old("<old>kept byte for byte</old>\n");
    // 65536 bytes, sixteen times the 4096 handed to FileSizeLimit below, so the write has to break
    // off part-way.
    const QByteArray big(64 * 1024, 'x');
    struct Case {
        const char* what;
        std::function<Result<void>(const QString& path)> write;
        const char* why; // part of the message after the file's name, when we give it
    };
    const Case cases[] = {
        {"the disk refuses part of the bytes",
         [&](const QString& path) {
             // The guard lives only inside this lambda, so it is gone before the checks and before
             // the next case writes its old file.
             test::FileSizeLimit limit(4096);
             return AtomicFile::write(path, big);
         },
         ""},
        {"the content stops being made",
         [&](const QString& path) {
             // The callback hands over pieces through p and returns an error text. Five bytes have
             // gone out before it gives up, so the failure comes in the middle of the content.
             return AtomicFile::write(path, [](const AtomicFile::Put& p) {
                 p("<new>", 5);
                 return QStringLiteral("the zip broke");
             });
         },
         "the zip broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("account.xml");
        put(path, old);
        const Result<void> r = c.write(path);
        EXPECT_TRUE(r.failed());
        EXPECT_TRUE(r.error().startsWith("Cannot write " + QDir::toNativeSeparators(path) + ": "))
            << r.error().toStdString();
        // An empty why is contained in every string, so the first case checks no more than the
        // prefix; the system's own wording is left open.
        EXPECT_TRUE(r.error().contains(c.why)) << r.error().toStdString();
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"account.xml"});
    }
}

TEST(AtomicFile, AnUnwritableFolderLeavesTheOldFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/ThemeList.xml";
    put(path, "<themes/>");
    // Making a new file needs write permission on the folder, not on the old file, so taking it
    // from the folder alone is enough to stop the write.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Some users, root among them, are not held back by permission bits, so a probe file tells
    // whether the lock really works.
    const bool locked = !QFile(folder + "/probe").open(QIODevice::WriteOnly);
    QFile::remove(folder + "/probe");
    if (!locked) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    // The third argument stands in the message in place of the path.
    const Result<void> r = AtomicFile::write(path, "<themes><c1/></themes>", "the theme list");
    // The rights come back before the checks, because QTemporaryDir can't empty a folder it may
    // not write to.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.error().startsWith("Cannot write the theme list: ")) << r.error().toStdString();
    EXPECT_EQ(readAll(path), "<themes/>");
}

TEST(AtomicFile, AMissingFolderIsReported) {
    QTemporaryDir dir;
    const Result<void> r = AtomicFile::write(dir.filePath("gone/meta.xml"), "x");
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.error().contains("gone")) << r.error().toStdString();
    // A write doesn't create the parent folder on its way to failing.
    EXPECT_FALSE(QFile::exists(dir.filePath("gone")));
}

TEST(AtomicFile, AFileWrittenBesideReplacesTheTargetKeepingItsRights) {
    QTemporaryDir dir;
    const QString path = dir.filePath("slides.pdf");
    put(path, "old");
    // These are 0640 in octal, unlike the usual 0644 of a new file or 0600 of a temporary one, so
    // they survive only if replace carries them over.
    const auto rights = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, rights));
    const Result<QString> first = AtomicFile::reserveBeside(path);
    const Result<QString> second = AtomicFile::reserveBeside(path);
    ASSERT_TRUE(first.ok() && second.ok()) << first.error().toStdString();
    // Two reservations for one target must not share a name, or two writers would overwrite each
    // other.
    EXPECT_NE(first.value(), second.value());
    EXPECT_EQ(QFileInfo(first.value()).absolutePath(), QFileInfo(path).absolutePath());
    // Reserving creates the file empty; if only a name were returned, readAll would give its
    // marker.
    EXPECT_EQ(readAll(first.value()), "");
    QFile::remove(second.value());
    put(first.value(), "the whole new document");
    const Result<void> replaced = AtomicFile::replace(first.value(), path);
    EXPECT_TRUE(replaced.ok()) << replaced.error().toStdString();
    EXPECT_EQ(readAll(path), "the whole new document");
    // The owner's, group's and others' bits, without the ones Qt adds for the user.
    EXPECT_EQ(QFileInfo(path).permissions() & QFile::Permissions(0x7077), rights);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"slides.pdf"});
}

TEST(AtomicFile, AFailedReplaceOrCopyLeavesTheTargetAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<Result<void>(const QString& dir, const QString& path)> run;
    };
    const Case cases[] = {
        {"a folder stands where the file goes",
         [](const QString& dir, const QString& path) {
             put(dir + "/written", "new");
             // The target becomes a folder with something in it, which a file can't be renamed
             // over.
             QDir().mkpath(path + "/inside");
             const Result<void> r = AtomicFile::replace(dir + "/written", path);
             // A failed replace also removes the written file, so the caller has nothing to clean
             // up.
             EXPECT_FALSE(QFile::exists(dir + "/written"));
             return r;
         }},
        {"the written file is gone",
         [](const QString& dir, const QString& path) {
             put(path, "old");
             return AtomicFile::replace(dir + "/never-written", path);
         }},
        {"the copy's source is missing",
         [](const QString& dir, const QString& path) {
             put(path, "old");
             return AtomicFile::copy(dir + "/missing.png", path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("target");
        const Result<void> r = c.run(dir.path(), path);
        EXPECT_TRUE(r.failed());
        EXPECT_TRUE(r.error().startsWith("Cannot write " + QDir::toNativeSeparators(path) + ": "))
            << r.error().toStdString();
        // In the first case the target is a folder and has no bytes to compare; the other two must
        // still hold "old".
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(readAll(path), "old");
        }
    }
}

TEST(AtomicFile, NoFileIsReservedInAMissingFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("gone/slides.pptx");
    const Result<QString> r = AtomicFile::reserveBeside(path);
    EXPECT_TRUE(r.failed());
    // The message names the file the caller asked for, not the reserved name beside it.
    EXPECT_TRUE(r.error().startsWith("Cannot write " + QDir::toNativeSeparators(path) + ": "))
        << r.error().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("gone")));
}

TEST(AtomicFile, ACopyPutsTheWholeSourceOverTheTarget) {
    QTemporaryDir dir;
    QByteArray big(200 * 1024, 'x');
    // The source is 204803 bytes, and its different last three show that the tail arrives too.
    big.append("end");
    put(dir.filePath("from.png"), big);
    put(dir.filePath("to.png"), "a longer old copy that the new one must not keep a tail of");
    const Result<void> r = AtomicFile::copy(dir.filePath("from.png"), dir.filePath("to.png"));
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    EXPECT_EQ(readAll(dir.filePath("to.png")), big);
}

TEST(Result, AFailureStaysAFailureWithoutAMessageAndMayKeepWhatThereWas) {
    // Failure is a state of its own and isn't worked out from the message, so an empty message
    // still fails.
    EXPECT_TRUE(Result<int>::fail({}).failed());
    EXPECT_TRUE(Result<void>::fail({}).failed());
    // none() is a success without a value, and value() may still be read: it gives a null string.
    const auto none = Result<QString>::none();
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.hasValue());
    EXPECT_TRUE(none.value().isNull());
    const auto page = Result<QByteArray>::failKeeping("<html>gone</html>", "HTTP 404", 404);
    EXPECT_FALSE(page.ok());
    EXPECT_TRUE(page.hasValue());
    EXPECT_EQ(page.value(), "<html>gone</html>");
    EXPECT_EQ(page.code(), 404);
}
