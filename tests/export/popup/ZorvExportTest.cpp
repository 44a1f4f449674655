/*
 * Runs the export popup without a window, from the choice of location and type to its close event,
 * and checks the file, notice or mail that comes out. The fixture listens on the event dispatcher:
 * a progress event brings the export's work as a callback, which is kept and run later, and the
 * close event is counted and ends the frame loop. Mail tests put a fake native bridge in place and
 * read the calls it recorded. The models, the frame clock, the documents folder and TMPDIR are
 * shared by the whole process, so a change left there reaches later tests.
 */
#include "export/ZorvExport.h"

#include "doubles/FakeNativeBridge.h"
#include "export/BoxExport.h"
#include "export/ExportLocation.h"
#include "export/ExportType.h"
#include "export/MailController.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/ZorvModel.h"
#include "platform/AtomicFile.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/native/NativeModuleNames.h"
#include "support/IconOnlyButtons.h"
#include "support/TestSupport.h"
#include "ui/SpriteButton.h"
#include "ui/panels/CallBack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace zorv::test {
namespace {

// Four slides, one of them with a point, which is why the tests expect more than three snapshots
// from a full run.
QString content(const QString& theme) {
    return QStringLiteral("<slides theme='%1'><slide type='top'><title>Welcome</title></slide>"
                          "<slide type='content'><title>Plain</title></slide>"
                          "<slide type='content'><title>Second</title><points><point>One</point>"
                          "</points></slide>"
                          "<slide type='end'><title>Thanks</title></slide></slides>")
        .arg(theme);
}

// Searches the theme elements under each child of the list's root and returns the first whose
// module matches, or a null element if none does. Every call parses the list again and keeps the
// document in a static vector, so the returned element's document stays alive after the call.
QDomElement themeEntry(const QString& module) {
    static std::vector<Result<QDomDocument>> keep;
    keep.push_back(
        Xml::parseFile(Paths::instance().appFolder() + "/projectResources/ThemeList.xml", true));
    for (QDomElement c = keep.back().value().documentElement().firstChildElement(); !c.isNull();
         c = c.nextSiblingElement())
        for (QDomElement t = c.firstChildElement("theme"); !t.isNull();
             t = t.nextSiblingElement("theme"))
            if (t.attribute("module") == module)
                return t;
    return {};
}

class ExportRun : public ::testing::Test {
protected:
    void SetUp() override {
        auto& model = ZorvModel::instance();
        // The model is a singleton, so flags and picture lists left by an earlier export are
        // cleared before the popup is built.
        model.isImageExport = false;
        model.arrAllSnapShots.clear();
        model.arrAllImages.clear();
        doc.setContent(content("marvel"));
        model.xmlDocContent = doc.documentElement();
        ManageModel::instance().strDocName = QStringLiteral("Plan.zorv");
        ManageModel::instance().arrDocFileExtensions = QStringList{"zorv"};
        ManageModel::instance().objTheme.setUniversalMode(false);
        FrameClock::instance().setFrameRate(24);
        popup = std::make_unique<ZorvExport>();
        popup->setWidth(600);
        auto& d = EventDispatcher::instance();
        d.addEventListener(popup.get(), EventConstants::EVENT_PROGRESS_BAR_UPDATE, popup.get(),
                           "test", [this](Event& e) {
                               // An event without "funCall" gives an empty CallBack, which must
                               // not overwrite work that is already queued. The work is only
                               // stored here, so the test decides when it runs.
                               const CallBack work = e.data.value("funCall").value<CallBack>();
                               if (work)
                                   queued = work;
                               // Counts the events that take the progress bar down. A missing
                               // "show" also reads as false and is counted.
                               if (!e.data.value("show").toBool())
                                   ++hides;
                           });
        d.addEventListener(popup.get(), QZEventConstants::EVENT_CLOSE, popup.get(), "test2",
                           [this](Event&) { ++closes; });
    }
    void TearDown() override {
        popup.reset();
        ZorvModel::instance().isImageExport = false;
        FrameClock::instance().setFrameRate(24);
    }
    // Chooses a location and a type as the rows' taps do, and runs to the end.
    void exportTo(const QString& location, const QString& type) {
        // Calls the views' choose() directly, so it works for a type whose button is hidden as
        // well. An export that finishes inside choose() leaves nothing queued and closes at 1, and
        // runQueued() then returns at once.
        popup->locationView()->choose(location);
        ASSERT_NE(popup->typeView(), nullptr);
        popup->typeView()->choose(type);
        runQueued();
    }
    // Runs the work the type's choice queued, to the popup's close.
    void runQueued() {
        if (queued) {
            // Moved out and cleared before the call, so that work queued by the callback itself is
            // not wiped afterwards and the same work cannot run twice.
            CallBack work = queued;
            queued = nullptr;
            work({});
        }
        // Each round delivers posted events and then moves the clock by one frame. The limit turns
        // an export that never closes into a failed check of closes instead of a hang.
        for (int f = 0; f < 40000 && closes == 0; ++f) {
            QCoreApplication::processEvents();
            FrameClock::instance().step();
        }
    }
    QString docFile(const QString& name) const {
        return ManageModel::instance().docsStorageDirectory() + "/" + name;
    }
    // The success notice says where the file is, and the file has the rights a
    // package written by the store gets.
    void expectNamedAndReadableLikeAPackage(const QString& name) {
        const QString folder = ManageModel::instance().docsStorageDirectory();
        EXPECT_TRUE(popup->lastNoticeMessage().contains(name));
        EXPECT_TRUE(popup->lastNoticeMessage().contains(QDir::toNativeSeparators(folder)));
        // The rights are compared with those of a probe file written through AtomicFile into the
        // same folder, not with fixed values, so the check holds under whatever umask the tests
        // run with.
        const QString package = folder + "/rights-probe.zorv";
        ASSERT_TRUE(AtomicFile::write(package, "probe").ok());
        EXPECT_EQ(QFileInfo(docFile(name)).permissions(), QFileInfo(package).permissions());
        QFile::remove(package);
    }
    // The failure notice gives the reason in the user's words, not only "try again",
    // and none of the developer's detail.
    void expectFailureSaying(const QString& sentence) {
        EXPECT_EQ(popup->lastNotice(), "exportfailure");
        EXPECT_EQ(popup->lastNoticeMessage(), "The file could not be exported. " + sentence);
    }

    // The model's xmlDocContent is this document's root element, so the document is kept as long
    // as the fixture.
    QDomDocument doc;
    std::unique_ptr<ZorvExport> popup;
    CallBack queued;
    int hides = 0;
    // Both the test's result and the stop condition of the frame loop. It has to go back to 0
    // before a second popup is run, or the loop would end before its first frame.
    int closes = 0;
};

// Lists the archive with one entry name per line and counts the slide parts.
// "ppt/slides/slide3.xml" counts, while "ppt/slides/_rels/slide3.xml.rels" fails on both prefix
// and suffix. If unzip cannot be started the output is empty and the count is 0.
int slideCountOf(const QString& pptx) {
    QProcess unzip;
    unzip.start("unzip", {"-Z1", pptx});
    unzip.waitForFinished();
    int n = 0;
    for (const QByteArray& line : unzip.readAllStandardOutput().split('\n'))
        if (line.startsWith("ppt/slides/slide") && line.endsWith(".xml"))
            ++n;
    return n;
}

// Output that is not a number, or none because qpdf could not run, converts to 0 and so fails any
// comparison with a real step count.
int pageCountOf(const QString& pdf) {
    QProcess qpdf;
    qpdf.start("qpdf", {"--show-npages", pdf});
    qpdf.waitForFinished();
    return qpdf.readAllStandardOutput().trimmed().toInt();
}

TEST_F(ExportRun, LocalPdfAndPptxHaveOnePagePerStep) {
    popup->setThemeSource(themeEntry("marvel"),
                          Paths::instance().appFolder() + "/projectResources/template/marvel");
    exportTo(Constants::STR_EXPORT_LOC_DOCUMENT, Constants::STR_EXPORT_TYPE_PDF);
    ASSERT_EQ(closes, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(popup->lastNotice(), "PDF export success");
    expectNamedAndReadableLikeAPackage("Plan.pdf");
    EXPECT_TRUE(ZorvModel::instance().isImageExport);
    // The snapshots went to the writer through a file, not into the model's list.
    EXPECT_TRUE(ZorvModel::instance().arrAllSnapShots.isEmpty());
    // Taken from the first popup before it is replaced, because the PowerPoint file further down
    // has to have the same number of slides as the PDF has pages.
    const int steps = popup->snapshotCount();
    ASSERT_GT(steps, 3);
    const QString pdf = docFile("Plan.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    // Both command line tools are used by exit code: 0 from qpdf --check here and from unzip -tqq
    // below means the file's structure was read without complaint.
    EXPECT_EQ(QProcess::execute("qpdf", {"--check", pdf}), 0);
    EXPECT_EQ(pageCountOf(pdf), steps);
    EXPECT_TRUE(ManageModel::instance().objTheme.useNonEmdedFont);

    // A second export from a fresh popup, as PowerPoint.
    popup = std::make_unique<ZorvExport>();
    popup->setWidth(600);
    closes = 0;
    auto& d = EventDispatcher::instance();
    d.addEventListener(popup.get(), EventConstants::EVENT_PROGRESS_BAR_UPDATE, popup.get(), "test",
                       [this](Event& e) {
                           const CallBack work = e.data.value("funCall").value<CallBack>();
                           if (work)
                               queued = work;
                       });
    d.addEventListener(popup.get(), QZEventConstants::EVENT_CLOSE, popup.get(), "test2",
                       [this](Event&) { ++closes; });
    popup->setThemeSource(themeEntry("marvel"),
                          Paths::instance().appFolder() + "/projectResources/template/marvel");
    exportTo(Constants::STR_EXPORT_LOC_DOCUMENT, Constants::STR_EXPORT_TYPE_PPTX);
    ASSERT_EQ(closes, 1);
    EXPECT_EQ(popup->lastNotice(), "PPTX export success");
    expectNamedAndReadableLikeAPackage("Plan.pptx");
    const QString pptx = docFile("Plan.pptx");
    ASSERT_TRUE(QFile::exists(pptx));
    EXPECT_EQ(QProcess::execute("unzip", {"-tqq", pptx}), 0);
    EXPECT_EQ(slideCountOf(pptx), steps);
    EXPECT_TRUE(ZorvModel::instance().arrAllSnapShots.isEmpty());
    // Written beside their names and renamed into place: nothing else is left.
    EXPECT_EQ(QDir(ManageModel::instance().docsStorageDirectory())
                  .entryList({"Plan.*"}, QDir::Files, QDir::Name),
              QStringList({"Plan.pdf", "Plan.pptx"}));
}

// Puts an earlier export in place, makes the temporary folder unusable, and expects the failure
// notice with the old file byte for byte as it was.
TEST_F(ExportRun, SnapshotsThatCannotBeKeptGiveTheFailureNoticeAndLeaveThePreviousFile) {
    const QString pdf = docFile("Plan.pdf");
    QDir().mkpath(QFileInfo(pdf).path());
    QFile previous(pdf);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the user's earlier export");
    previous.close();
    // The snapshots are kept in the temporary folder, here a file that takes none.
    QTemporaryDir dir;
    QFile notAFolder(dir.filePath("tmp"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    // qgetenv gives an empty array both for an unset and for an empty variable, so whether it was
    // set is remembered separately.
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    // TMPDIR now names a regular file. No file can be created beneath it, so keeping the snapshots
    // fails whatever rights the tests run with.
    qputenv("TMPDIR", notAFolder.fileName().toUtf8());
    popup->setThemeSource(themeEntry("marvel"),
                          Paths::instance().appFolder() + "/projectResources/template/marvel");
    exportTo(Constants::STR_EXPORT_LOC_DOCUMENT, Constants::STR_EXPORT_TYPE_PDF);
    // Restored before the next ASSERT, because a failing one returns from the test and would leave
    // later tests with the unusable folder.
    hadTmp ? qputenv("TMPDIR", tmp) : qunsetenv("TMPDIR");
    ASSERT_EQ(closes, 1);
    EXPECT_EQ(popup->lastNotice(), "exportfailure");
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), QByteArray("the user's earlier export"));
    previous.close();
    // The old file must also be the only one of its name, with no partly written neighbour left
    // beside it.
    EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList({"Plan.*"}, QDir::Files),
              QStringList{"Plan.pdf"});
    // The documents folder outlives this test, and others check that no Plan.pdf exists there.
    QFile::remove(pdf);
}

// The type choice sends the close event from inside choose(), and the added listener answers by
// taking the views down. The type view must therefore be detached at once but deleted later, or
// choose() would return into a destroyed object.
TEST_F(ExportRun, ClosedFromInsideTheTypeChoiceTheTypeViewGoesOnlyFromTheEventLoop) {
    // As the shell's popup slot does: "close" takes the popup's views down.
    EventDispatcher::instance().addEventListener(popup.get(), QZEventConstants::EVENT_CLOSE,
                                                 popup.get(), "slot",
                                                 [this](Event&) { popup->closePopup(); });
    popup->locationView()->choose(Constants::STR_EXPORT_LOC_DOCUMENT);
    // A QPointer turns null when its object is deleted, which lets the test tell a detached view
    // from a destroyed one.
    QPointer<ExportType> type = popup->typeView();
    ASSERT_TRUE(type);
    type->choose(Constants::STR_EXPORT_TYPE_ZORV); // ends the export there and then
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popup->typeView(), nullptr);
    ASSERT_TRUE(type); // its own choice is still on the stack
    EXPECT_EQ(type->parentItem(), nullptr);
    EXPECT_FALSE(EventDispatcher::instance().hasListenersBetween(popup.get(), type));
    // No event loop is running, so the deferred deletion is delivered explicitly; only then may
    // the view be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(type);
}

TEST_F(ExportRun, AFailingThemeGivesTheFailureNoticeAndNoFile) {
    QTemporaryDir broken;
    // The theme entry is a real one, but its folder is empty, so the failure comes when the export
    // tries to use the theme's files.
    popup->setThemeSource(themeEntry("marvel"), broken.path());
    exportTo(Constants::STR_EXPORT_LOC_DOCUMENT, Constants::STR_EXPORT_TYPE_PDF);
    ASSERT_EQ(closes, 1);
    EXPECT_EQ(hides, 1);
    expectFailureSaying("The theme of this presentation cannot be played.");
    EXPECT_FALSE(QFile::exists(docFile("Plan.pdf")));
}

// Each case spoils the theme's style file in a different way. The export must not only fail with
// the right sentence but do so within 50 frames, not by running into the loop's limit.
TEST_F(ExportRun, AnUnplayableThemeEndsTheExportSoonWithTheFailureNotice) {
    struct Case {
        const char* name;
        // Takes the text of the shipped theme.xml and returns what is written in its place.
        std::function<QByteArray(QByteArray)> spoil;
    };
    const QList<Case> cases = {
        {"nested 100,000 deep",
         [](QByteArray) {
             // Ignores the shipped text. The elements are balanced, so the XML is well formed and
             // only its depth is extreme, enough to exhaust the stack of code that recurses once
             // per level.
             return "<theme>" + QByteArray("<g>").repeated(100000) +
                    QByteArray("</g>").repeated(100000) + "</theme>";
         }},
        {"a frame triple past the module's last frame",
         [](QByteArray text) { return text.replace("178,179,203", "178,179,4000"); }},
    };
    const QString shipped = Paths::instance().appFolder() + "/projectResources/template/marvel";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole theme is copied to a temporary folder, so theme.xml is the one file that
        // differs and the shipped theme stays untouched.
        QTemporaryDir folder;
        for (const QString& name : QDir(shipped).entryList(QDir::Files))
            QFile::copy(shipped + "/" + name, folder.path() + "/" + name);
        QFile style(folder.path() + "/theme.xml");
        ASSERT_TRUE(style.open(QIODevice::ReadWrite));
        const QByteArray spoilt = c.spoil(style.readAll());
        // Truncating also moves the position back from the end, where readAll() left it, to 0.
        // Without this the new text would be appended to the old.
        style.resize(0);
        style.write(spoilt);
        style.close();
        // A fresh popup for each case, with its own listeners and a close count of 0, so the
        // second case cannot pass on the first one's result.
        popup = std::make_unique<ZorvExport>();
        closes = 0;
        EventDispatcher::instance().addEventListener(popup.get(), QZEventConstants::EVENT_CLOSE,
                                                     popup.get(), "test2",
                                                     [this](Event&) { ++closes; });
        EventDispatcher::instance().addEventListener(
            popup.get(), EventConstants::EVENT_PROGRESS_BAR_UPDATE, popup.get(), "test",
            [this](Event& e) {
                const CallBack work = e.data.value("funCall").value<CallBack>();
                if (work)
                    queued = work;
            });
        popup->setThemeSource(themeEntry("marvel"), folder.path());
        popup->locationView()->choose(Constants::STR_EXPORT_LOC_DOCUMENT);
        popup->typeView()->choose(Constants::STR_EXPORT_TYPE_PDF);
        ASSERT_TRUE(queued);
        CallBack work = queued;
        queued = nullptr;
        work({});
        // The work is run here by hand and not through runQueued() because the number of frames is
        // itself checked.
        int frames = 0;
        for (; frames < 5000 && closes == 0; ++frames) {
            QCoreApplication::processEvents();
            FrameClock::instance().step();
        }
        ASSERT_EQ(closes, 1);
        EXPECT_LT(frames, 50);
        expectFailureSaying("The theme of this presentation cannot be played.");
        EXPECT_FALSE(QFile::exists(docFile("Plan.pdf")));
        // The font switch ends up in the same state as after a successful export.
        EXPECT_TRUE(ManageModel::instance().objTheme.useNonEmdedFont);
    }
}

TEST_F(ExportRun, AFailingWriterGivesTheFailureNoticeAndNoFile) {
    // A snapshot list that is no JPEG makes the PDF writer fail.
    popup->locationView()->choose(Constants::STR_EXPORT_LOC_DOCUMENT);
    popup->typeView()->choose(Constants::STR_EXPORT_TYPE_PDF);
    ZorvModel::instance().arrAllSnapShots = {QByteArray("not a picture")};
    // The work queued by the type choice is never run; the writer is called directly on the false
    // snapshot instead. No slides are played, so ten frames are plenty for the popup to close.
    popup->exportToPdf();
    for (int f = 0; f < 10 && closes == 0; ++f)
        FrameClock::instance().step();
    ASSERT_EQ(closes, 1);
    expectFailureSaying("The slides could not be put into a PDF file.");
    EXPECT_FALSE(QFile::exists(docFile("Plan.pdf")));
}

// A "zorv" extension on the document name is replaced, so "Plan.zorv" as PDF gives "Plan.pdf"; a
// name without one gets the extension added; an empty name becomes "untitled". The type "Zorv"
// appears in lower case in the file name.
TEST_F(ExportRun, NamesFollowTheDocumentName) {
    struct Case {
        QString name, type, file;
    } cases[] = {{"Plan.zorv", "PDF", "Plan.pdf"},
                 {"", "PPTX", "untitled.pptx"},
                 {"", "Zorv", "untitled.zorv"},
                 {"Trip", "Zorv", "Trip.zorv"}};
    for (const Case& c : cases) {
        ManageModel::instance().strDocName = c.name;
        EXPECT_EQ(ZorvExport::exportFileName(c.type), c.file) << c.name.toStdString();
    }
}

TEST_F(ExportRun, PopupChoicesShowTheRightButtons) {
    EXPECT_EQ(popup->viewType(), "locationView");
    popup->locationView()->choose(Constants::STR_EXPORT_LOC_DOCUMENT);
    ASSERT_NE(popup->typeView(), nullptr);
    // A package is not offered for the documents location, while the choice of mail further down
    // shows the same button.
    EXPECT_FALSE(popup->typeView()->button("Zorv")->isVisible());
    EXPECT_TRUE(popup->typeView()->button("PDF")->isVisible());
    // The hidden button keeps its slot.
    EXPECT_GT(popup->typeView()->button("PDF")->x(), popup->typeView()->button("Zorv")->x());
    // Brings the location view back so that a second location can be chosen in the same popup.
    popup->updateView("locationView");
    popup->locationView()->choose(Constants::STR_EXPORT_LOC_MAIL);
    EXPECT_EQ(popup->exportLocation(), "Mail");
    EXPECT_TRUE(popup->typeView()->button("Zorv")->isVisible());
}

// Past the location choice, the popup's back shows only an icon and says
// what it does on a desktop.
TEST_F(ExportRun, TheIconOnlyButtonsOfThePopupHaveTips) {
    // The tips have to be loaded before the popup is built, so the one made in SetUp is replaced
    // by a new one.
    zorv::test::loadShippedTips();
    popup = std::make_unique<ZorvExport>();
    popup->setWidth(600);
    popup->locationView()->choose(Constants::STR_EXPORT_LOC_DOCUMENT);
    const QList<QGraphicsObject*> buttons = zorv::test::iconOnlyButtons(popup.get());
    // Also proves that the search found something; with an empty list the loop below would check
    // nothing.
    EXPECT_TRUE(buttons.contains(popup->backButton()));
    for (QGraphicsObject* b : buttons)
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->x() << "," << b->y();
    // The tips are static data, so they are emptied again for the tests that follow.
    DataHelper::xmlTooltips = {};
}

// Chooses mail and the package type while the user already has a Plan.zorv. The copy sent must
// come from the attachment folder and the user's file must keep its content.
TEST_F(ExportRun, MailPackageAttachesACopyAndLeavesTheUsersFileAlone) {
    FakeNativeBridge* bridge = FakeNativeBridge::install();
    auto mail = bridge->module(NativeModuleNames::MAIL_EXTENSION_ID);
    mail->setResult(NativeModuleNames::CALL_IS_EMAIL_CONFIGURED, true);
    const QString work = ManageModel::instance().appStorageDirectory.path() + "/veskTemp/";
    QDir().mkpath(work);
    QFile part(work + "content.xml");
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("<slides/>");
    part.close();
    // The user's own package of that name, perhaps with edits saved elsewhere.
    QFile users(docFile("Plan.zorv"));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("the user's package");
    users.close();
    exportTo(Constants::STR_EXPORT_LOC_MAIL, Constants::STR_EXPORT_TYPE_ZORV);
    ASSERT_EQ(closes, 1);
    QFile kept(docFile("Plan.zorv"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's package");
    QVariantList sent;
    // Keeps the arguments of the last send call; they stay empty if none was made. In order they
    // are the subject, the body, the MIME type and the attachment's path.
    for (const auto& call : mail->calls)
        if (call.name == NativeModuleNames::CALL_SEND_EMAIL)
            sent = call.arguments;
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.value(0).toString(), "Hello");
    EXPECT_TRUE(sent.value(1).toString().contains("free zorv app \u2013 get it"));
    EXPECT_EQ(sent.value(2).toString(), "application/octet-stream");
    // The path is handed over with the platform's separators and is turned back here, since the
    // folder it is compared with uses forward slashes.
    const QString attached = QDir::fromNativeSeparators(sent.value(3).toString());
    EXPECT_EQ(attached, MailController::attachmentFolder() + "/Plan.zorv");
    EXPECT_NE(QFileInfo(attached).absolutePath(), QFileInfo(docFile("Plan.zorv")).absolutePath());
    EXPECT_EQ(QProcess::execute("unzip", {"-tqq", attached}), 0);
}

TEST(MailControllerTest, MimeTypesAndMissingComposer) {
    EXPECT_EQ(MailController::mimeTypeFor("a.pdf"), "application/pdf");
    EXPECT_EQ(MailController::mimeTypeFor("a.pptx"),
              "application/vnd.openxmlformats-officedocument.presentationml.presentation");
    EXPECT_EQ(MailController::mimeTypeFor("a.zorv"), "application/octet-stream");
    EXPECT_TRUE(MailController::messageBody().endsWith("</a> "));

    FakeNativeBridge* bridge = FakeNativeBridge::install();
    bridge->module(NativeModuleNames::MAIL_EXTENSION_ID)
        ->setResult(NativeModuleNames::CALL_IS_EMAIL_CONFIGURED, false);
    // The attachment is created first, so the account that is not configured is what makes the
    // mail fail. sendMail() gets only the bare file name.
    QDir().mkpath(MailController::attachmentFolder());
    QFile f(MailController::attachmentFolder() + "/x.pdf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    MailController::instance().sendMail({QVariantMap{{Constants::EXPORT_FILE_NAME, "x.pdf"}}});
    EXPECT_EQ(MailController::instance().lastNotice(), "Email failed");
}

TEST(MailControllerTest, AFailingHandOffAnswersEmailFailed) {
    FakeNativeBridge* bridge = FakeNativeBridge::install();
    auto mail = bridge->module(NativeModuleNames::MAIL_EXTENSION_ID);
    mail->setResult(NativeModuleNames::CALL_IS_EMAIL_CONFIGURED, true);
    // The account counts as configured, so the mail gets as far as the send call, which throws.
    // The exception must be caught inside sendMail(), and its own text becomes the notice in place
    // of the fixed "Email failed".
    mail->setHandler(NativeModuleNames::CALL_SEND_EMAIL, [](const QVariantList&) -> QVariant {
        throw std::runtime_error("composer went away");
    });
    QDir().mkpath(MailController::attachmentFolder());
    QFile f(MailController::attachmentFolder() + "/y.pdf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    MailController::instance().sendMail({QVariantMap{{Constants::EXPORT_FILE_NAME, "y.pdf"}}});
    EXPECT_EQ(MailController::instance().lastNotice(), "composer went away");
}

TEST(MailControllerTest, IosAttachmentHasThreeFields) {
    FakeNativeBridge* bridge = FakeNativeBridge::install();
    auto mail = bridge->module(NativeModuleNames::MAIL_EXTENSION_ID);
    mail->setResult(NativeModuleNames::CALL_IS_EMAIL_CONFIGURED, true);
    ManageModel::instance().isIOSVersion = true;
    QDir().mkpath(MailController::attachmentFolder());
    QFile f(MailController::attachmentFolder() + "/x.pptx");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    MailController::instance().sendMail({QVariantMap{{Constants::EXPORT_FILE_NAME, "x.pptx"}}});
    // Reset before the first ASSERT that follows the send, because a failing one returns at once
    // and the flag lives in a singleton.
    ManageModel::instance().isIOSVersion = false;
    ASSERT_FALSE(mail->calls.isEmpty());
    // With the iOS flag set, the sixth argument is a list of attachments, each one string with its
    // fields joined by '|'. The second field holds the MIME type and the third the file name.
    const QStringList attachments = mail->calls.last().arguments.value(5).toStringList();
    ASSERT_EQ(attachments.size(), 1);
    const QStringList fields = attachments.first().split('|');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[2], "x.pptx");
    EXPECT_TRUE(fields[1].contains("presentationml"));
}

} // namespace
} // namespace zorv::test

namespace zorv::test {
namespace {

TEST_F(ExportRun, DropboxUploadWithoutSignInIsRefusedAndThePopupCloses) {
    popup->locationView()->choose(Constants::STR_EXPORT_LOC_DROPBOX);
    EXPECT_EQ(popup->viewType(), "Dropbox");
    ASSERT_NE(popup->boxView(), nullptr);
    EXPECT_FALSE(popup->boxView()->isAuthenticated);
    // No listing has arrived, so "Select" is not in view yet.
    ASSERT_NE(popup->selectButton(), nullptr);
    EXPECT_EQ(popup->selectButton()->opacity(), 0);
    // Called directly because the button is still transparent. It leads on to the type view, where
    // Dropbox, like mail, offers the package.
    popup->selectFolder();
    EXPECT_TRUE(popup->typeView()->button("Zorv")->isVisible());
    const QString work = ManageModel::instance().appStorageDirectory.path() + "/veskTemp/";
    QDir().mkpath(work);
    QFile part(work + "content.xml");
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("<slides/>");
    part.close();
    popup->typeView()->choose(Constants::STR_EXPORT_TYPE_ZORV);
    // The package export ends inside choose(), so no frames are run before this check. The refusal
    // is read from the Dropbox view's notice below, not from the popup's.
    ASSERT_EQ(closes, 1);
    EXPECT_EQ(popup->boxView()->lastNotice(), "exportfailure");
    EXPECT_FALSE(QFile::exists(docFile("Plan.zorv")));
}

// Points TMPDIR at an empty folder, so that whatever the export leaves behind shows up in its
// listing. The slides are played and the PDF is made before the upload is refused.
TEST_F(ExportRun, ADropboxPdfWithoutSignInIsRefusedAndLeavesNoFileBehind) {
    // The snapshots and the PDF for the upload are written in the temporary folder.
    QTemporaryDir tmp;
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    popup->setThemeSource(themeEntry("marvel"),
                          Paths::instance().appFolder() + "/projectResources/template/marvel");
    popup->locationView()->choose(Constants::STR_EXPORT_LOC_DROPBOX);
    ASSERT_NE(popup->boxView(), nullptr);
    popup->selectFolder();
    ASSERT_NE(popup->typeView(), nullptr);
    popup->typeView()->choose(Constants::STR_EXPORT_TYPE_PDF);
    ASSERT_TRUE(queued);
    runQueued();
    hadTmp ? qputenv("TMPDIR", previous) : qunsetenv("TMPDIR");
    ASSERT_EQ(closes, 1);
    // Shows that the export really went through the slides; otherwise the empty folder below would
    // prove nothing about cleaning up.
    EXPECT_GT(popup->snapshotCount(), 3);
    EXPECT_EQ(popup->boxView()->lastNotice(), "exportfailure");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFile::exists(docFile("Plan.pdf")));
}

} // namespace
} // namespace zorv::test
