/*
 * Runs the export popup from the choice of location and type to the delivered file. A PDF or PPTX
 * export fetches absent pictures, plays the presentation in a scene off screen, spools its
 * snapshots and has a writer put them into a reserved file, which is then moved into place, mailed
 * or uploaded; other types zip the working folder instead. The steps are chained by events and
 * share the run, the spool, the writer and the reserved path as members. Errors in the run go
 * through fail(), and both outcomes close the popup through finish().
 */
#include "export/ZorvExport.h"

#include "export/BoxExport.h"
#include "export/ExportLocation.h"
#include "export/ExportLog.h"
#include "export/ExportType.h"
#include "export/ImageExportManager.h"
#include "export/MailController.h"
#include "export/PdfExport.h"
#include "export/SnapshotSpool.h"
#include "export/services/BoxDropEvents.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/AtomicFile.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/Tween.h"
#include "platform/Xml.h"
#include "player/ZorvPlay.h"
#include "player/engine/BaseThemesController.h"
#include "store/package/AIRWebUtils.h"
#include "store/server/DocPermissionEnforcer.h"
#include "store/server/SlideAssetsLoader.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"
#include "ui/UILabel.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"
#include "ui/ViewRetirement.h"
#include "ui/panels/CallBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

namespace zorv {

namespace {
const QString EXPORT_FAILURE = QStringLiteral("exportfailure");
const QString PICTURE_MISSING = QStringLiteral("exportpicturemissing");
const QString LOADER_KEY = QStringLiteral("preload");
constexpr uint HELP_COLOR = 0x848484;
constexpr uint BORDER_COLOR = 0x333333;
constexpr uint RULE_COLOR = 0xE1E4E8;
TweenOptions opts(double delay, std::function<void()> done = {}) {
    TweenOptions o;
    o.delay = delay;
    o.onComplete = std::move(done);
    return o;
}
} // namespace

ZorvExport::ZorvExport(QGraphicsItem* parent)
    : ZorvExportPopup(parent), _exportLocation(Constants::STR_EXPORT_LOC_DOCUMENT),
      _exportType(Constants::STR_EXPORT_TYPE_ZORV) {
    m_title = new UILabel(this);
    m_title->setStyleName(QStringLiteral("inputPopTitleStyle"));
    m_title->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    m_title->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    m_help = new UILabel(this);
    m_help->setStyleName(QStringLiteral("blackContent"));
    m_help->setStyle(QStringLiteral("color"), HELP_COLOR);
    m_help->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);
    m_help->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_back = new SpriteButton(this);
    m_back->setStyleName(QStringLiteral("iconButtonSkin"));
    m_back->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("center"));
    m_back->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_dropbox_back")));
    m_back->setToolTip(DataHelper::getToolTipText(QStringLiteral("back"), QStringLiteral("menu")));
    m_back->setVisible(false);
    m_back->setZValue(1);
    // Leads from the other views to the location view. The test keeps a click during the button's
    // fade-out from building the location view a second time.
    EventDispatcher::instance().addEventListener(m_back, PlatformEvents::CLICK, this,
                                                 QStringLiteral("back"), [this](Event&) {
                                                     if (_viewType != QLatin1String("locationView"))
                                                         updateView(QStringLiteral("locationView"));
                                                 });
    setHeight(10 * AppScaleValue::INT_PAD_40);
    // Comes last because showing a view uses the title, help and back items as well as the height
    // set above.
    updateView(QStringLiteral("locationView"));
}

double ZorvExport::titleHeight() const {
    return AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_20;
}

QString ZorvExport::titleText() const {
    return m_title->text();
}

QString ZorvExport::helpText() const {
    return m_help->text();
}

void ZorvExport::drawPanel() {
    const double w = width(), h = height();
    Graphics& g = graphics();
    // The panel is redrawn on each size change, so the old outline has to go first.
    g.clear();
    g.lineStyle(1, BORDER_COLOR, 1);
    g.beginFill(0xFFFFFF, 1);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.lineStyle(1, RULE_COLOR, 1);
    g.moveTo(AppScaleValue::INT_PAD_10, titleHeight());
    g.lineTo(w - AppScaleValue::INT_PAD_10, titleHeight());
    g.lineStyle();
}

void ZorvExport::setTitle(const QString& text) {
    // Fades out, takes the new text, fades in.
    QPointer<UILabel> title = m_title;
    // Without this, the pending text change of an earlier title could still land on top of this
    // one.
    Tween::killTweensOf(title.data());
    Tween::to(title.data(), 0.3, {{"alpha", 0.0}}, opts(0, [title, text] {
                  if (title)
                      title->setText(text);
              }));
    // The delay equals the length of the fade-out, so the fade-in begins as the text is swapped.
    Tween::to(title.data(), 0.3, {{"alpha", 1.0}}, opts(0.3));
}

// A fade-out begun by showLocationView may still be running on the button, so its tweens are
// stopped before the start values are set. The button then slides from fromX to its place while it
// fades in.
void ZorvExport::showBack(double fromX, double delay) {
    Tween::killTweensOf(m_back);
    m_back->setVisible(true);
    m_back->setOpacity(0);
    m_back->setX(fromX);
    Tween::to(m_back, 0.6, {{"x", AppScaleValue::INT_PAD_20}}, opts(delay));
    Tween::to(m_back, 0.9, {{"alpha", 1.0}}, opts(delay));
}

// Releases whatever a run may have left under way. dropOutput deletes a reserved file only while
// m_output names it; a file already handed on is left alone.
ZorvExport::~ZorvExport() {
    dropLoader();
    dropEngine();
    dropWriters();
    dropOutput();
}

// The flag records that a source was set, whatever the entry holds; exportToImage passes the theme
// to the run only then.
void ZorvExport::setThemeSource(const QDomElement& entry, const QString& folder) {
    m_themeEntry = entry;
    m_themeFolder = folder;
    m_themeGiven = true;
}

// A document whose validated name is empty exports as "untitled". Types other than PDF and PPTX
// get ".zorv". The name is worked out once when the output is reserved and again when it is saved,
// so the document name should not change in between.
QString ZorvExport::exportFileName(const QString& type) {
    QString base = ManageModel::instance().validateDocName(ManageModel::instance().strDocName);
    if (base.isEmpty())
        base = QStringLiteral("untitled");
    if (type == Constants::STR_EXPORT_TYPE_PDF)
        return base + QStringLiteral(".pdf");
    if (type == Constants::STR_EXPORT_TYPE_PPTX)
        return base + QStringLiteral(".pptx");
    return base + QStringLiteral(".zorv");
}

void ZorvExport::sizeChanged() {
    // The location and type views exist only part of the time and are tested; the title, help and
    // back items are not, so they must be made before the first size change.
    const double viewH = viewHeight();
    if (m_location)
        m_location->setSize(width() - AppScaleValue::INT_PAD_40, viewH);
    if (m_type)
        m_type->setSize(width() - AppScaleValue::INT_PAD_40, viewH);
    m_title->setPos(2 * AppScaleValue::INT_PAD_30, 0);
    // Leaves the same margin on both sides, with room for the back button on the left. The lower
    // bound keeps a narrow popup from giving a negative width.
    m_title->setSize(std::max(0.0, width() - 4 * AppScaleValue::INT_PAD_30), titleHeight());
    m_help->setPos(AppScaleValue::INT_PAD_30, height() - 2 * AppScaleValue::INT_PAD_30);
    m_help->setSize(std::max(0.0, width() - 2 * AppScaleValue::INT_PAD_30),
                    2 * AppScaleValue::INT_PAD_30);
    m_back->setSize(AppScaleValue::INT_PAD_40, titleHeight());
    m_back->setY(0);
    drawPanel();
}

// ---- views ----

// Deleted from the event loop: a choice in the type view may end the export
// and close the popup from inside that view's own click.
void ZorvExport::removeLocationView() {
    ViewRetirement::retire(m_location, this);
}

void ZorvExport::removeTypeView() {
    ViewRetirement::retire(m_type, this);
}

void ZorvExport::removeBox() {
    if (m_box) {
        // The Select button belongs to the folder panel and is retired together with it.
        ViewRetirement::letGo(this, m_box);
        m_box->removeAllItems(); // the Box client and the folder rows with it
    }
    ViewRetirement::retire(m_box, this);
    ViewRetirement::retire(m_select, this);
}

void ZorvExport::updateView(const QString& view) {
    // Set before the view is built, because the tween callback in showLocationView compares it
    // later to find out whether the user has moved on. A name other than the two below is taken as
    // a cloud location and goes on to BoxExport.
    _viewType = view;
    if (view == QLatin1String("typeView"))
        showTypeView();
    else if (view == QLatin1String("locationView"))
        showLocationView();
    else
        showBoxView(view);
}

// The location view fades out and goes once faded; the next view is already in.
void ZorvExport::fadeOutLocationView() {
    ViewRetirement::retireAfterFade(m_location, this, 0.6);
}

double ZorvExport::viewHeight() const {
    // What the title leaves free, less three INT_PAD_30 at the bottom, two of which hold the help
    // text.
    return height() - titleHeight() - 3 * AppScaleValue::INT_PAD_30;
}

void ZorvExport::showTypeView() {
    const double titleH = titleHeight();
    auto& d = EventDispatcher::instance();
    m_help->setText(DataHelper::getUiLabel(QStringLiteral("exporttypemessage")));
    // A type view can still be here if the user went back and chose again before the location view
    // had finished sliding in.
    removeTypeView();
    m_type = new ExportType(_exportLocation, this);
    m_type->setOpacity(0);
    m_type->setPos(AppScaleValue::INT_PAD_40, titleH + AppScaleValue::INT_PAD_20);
    m_type->setSize(width() - AppScaleValue::INT_PAD_40, viewHeight());
    d.addEventListener(m_type.data(), EventConstants::EVENT_EXPORT_TYPE_CHANGE, this,
                       &ZorvExport::exportTypeChangeHandler);
    Tween::to(m_type.data(), 0.6, {{"x", AppScaleValue::INT_PAD_20}}, opts(0.15));
    Tween::to(m_type.data(), 0.9, {{"alpha", 1.0}}, opts(0.15));
    showBack(AppScaleValue::INT_PAD_40, 0.15);
    // Fades the view being left: the location view when a type follows directly, the folder panel
    // when a folder was selected first.
    if (m_location) {
        fadeOutLocationView();
    } else if (m_box) {
        // The panel stays, signed in, for the upload.
        Tween::to(m_box.data(), 0.6, {{"alpha", 0.0}});
    }
    setTitle(QStringLiteral(" Select export type"));
}

void ZorvExport::showLocationView() {
    const double titleH = titleHeight();
    auto& d = EventDispatcher::instance();
    m_help->setText(DataHelper::getUiLabel(QStringLiteral("exportlocmessage")));
    removeLocationView();
    m_location = new ExportLocation(this);
    m_location->setOpacity(0);
    m_location->setPos(0, titleH + AppScaleValue::INT_PAD_20);
    m_location->setSize(width() - AppScaleValue::INT_PAD_40, viewHeight());
    d.addEventListener(m_location.data(), EventConstants::EVENT_EXPORT_LOC_CHANGE, this,
                       &ZorvExport::exportLocationChangeHandler);
    Tween::to(m_location.data(), 0.9, {{"alpha", 1.0}}, opts(0.15));
    // The old views go only once the slide has ended, and only if the location view is still the
    // current one. If the user has chosen again meanwhile, the type view or folder panel is in use
    // and must stay.
    Tween::to(m_location.data(), 0.6, {{"x", AppScaleValue::INT_PAD_20}}, opts(0.15, [this] {
                  if (_viewType == QLatin1String("locationView")) {
                      m_back->setVisible(false);
                      removeTypeView();
                      removeBox();
                  }
              }));
    if (m_type)
        Tween::to(m_type.data(), 0.5, {{"alpha", 0.0}});
    else if (m_box)
        Tween::to(m_box.data(), 0.5, {{"alpha", 0.0}});
    // Only fades here; the callback above makes the button invisible at the end of the slide.
    if (m_back->isVisible()) {
        Tween::killTweensOf(m_back);
        Tween::to(m_back, 0.5, {{"alpha", 0.0}});
    }
    setTitle(QStringLiteral(" Select export location"));
}

void ZorvExport::showBoxView(const QString& view) {
    const double titleH = titleHeight();
    const double viewW = width() - AppScaleValue::INT_PAD_40;
    auto& d = EventDispatcher::instance();
    m_help->setText(QString());
    // The panel is built anew on each visit, so an earlier one and its Select button are removed
    // first.
    removeBox();
    m_box = new BoxExport(this);
    m_box->setOpacity(0);
    const double y = titleH + AppScaleValue::INT_PAD_2;
    m_box->setPos(AppScaleValue::INT_PAD_40, y);
    m_box->setSize(viewW, height() - y - AppScaleValue::INT_PAD_20);
    auto* select = new SpriteButton(this);
    select->setStyleName(QStringLiteral("imageThumbnail"));
    select->setLabel(QStringLiteral("Select"));
    select->setSize(3 * AppScaleValue::INT_PAD_30, AppScaleValue::INT_PAD_40);
    select->setPos(width() - select->width() - AppScaleValue::INT_PAD_10,
                   (titleH - select->height()) / 2);
    select->setOpacity(0);
    m_select = select;
    d.addEventListener(select, PlatformEvents::CLICK, this, QStringLiteral("select"),
                       [this](Event&) { selectFolder(); });
    // The button comes into view once a folder listing has arrived.
    d.addEventListener(m_box.data(), BoxDropEvents::EVENT_DOCUMENT_LIST_LOADED, this,
                       QStringLiteral("listed"), [this](Event&) {
                           if (m_select)
                               Tween::to(m_select.data(), 0.9, {{"alpha", 1.0}}, opts(0.25));
                       });
    // Set after the listener is in place, so that a listing that follows from it cannot be missed.
    m_box->setExportTo(view);
    Tween::to(m_box.data(), 0.6, {{"x", AppScaleValue::INT_PAD_20}}, opts(0.25));
    Tween::to(m_box.data(), 0.9, {{"alpha", 1.0}}, opts(0.25));
    showBack(3 * AppScaleValue::INT_PAD_40, 0.25);
    fadeOutLocationView();
    setTitle(view);
}

// The export location stays the cloud one and the panel is kept, since saveFile uploads through
// it. Hiding the button prevents a second selection.
void ZorvExport::selectFolder() {
    if (m_select)
        m_select->setVisible(false);
    updateView(QStringLiteral("typeView"));
}

SpriteButton* ZorvExport::selectButton() const {
    return m_select.data();
}

// Takes down the views only. What a run holds is released by the steps of that run or by the
// destructor.
void ZorvExport::closePopup() {
    removeLocationView();
    removeTypeView();
    removeBox();
    m_back->setVisible(false);
}

void ZorvExport::exportLocationChangeHandler(Event& e) {
    _exportLocation = e.data.value(QStringLiteral("location")).toString();
    // Dropbox needs a folder first and so passes through the folder panel; other locations go
    // straight to the type.
    updateView(_exportLocation == Constants::STR_EXPORT_LOC_DROPBOX ? _exportLocation
                                                                    : QStringLiteral("typeView"));
}

// ---- the run ----

void ZorvExport::overlay(bool show, bool withWork) {
    QVariantMap data{{QStringLiteral("show"), show}};
    // With work, the event carries a callback, and the receiver of the event decides when the
    // export proper begins: first initExport, then exportToImage.
    if (withWork) {
        // Both callbacks may run after the popup is gone, so each tests this guarded pointer
        // before using it.
        QPointer<ZorvExport> self(this);
        data.insert(QStringLiteral("funCall"),
                    QVariant::fromValue(CallBack([self](const QVariantList&) {
                        if (self)
                            self->initExport([self] {
                                if (self)
                                    self->exportToImage();
                            });
                    })));
        data.insert(QStringLiteral("funCallArg"), QStringLiteral("exportToImage"));
    }
    UIEvent e(EventConstants::EVENT_PROGRESS_BAR_UPDATE, true, false, data);
    EventDispatcher::instance().dispatchEvent(this, e);
}

void ZorvExport::exportTypeChangeHandler(Event& e) {
    // A second choice during a run would work on the same spool, writer and reserved file.
    // finish() clears the flag.
    if (m_running)
        return;
    _exportType = e.data.value(QStringLiteral("type")).toString();
    m_running = true;
    overlay(true);
    setVisible(false);
    if (_exportType == Constants::STR_EXPORT_TYPE_PDF ||
        _exportType == Constants::STR_EXPORT_TYPE_PPTX) {
        // Nothing is exported from here: this second event hands over the callback that starts the
        // work.
        overlay(true, true);
        return;
    }
    // This type needs no snapshots or writer: the file is the zipped "veskTemp" folder, and its
    // bytes go straight to saveFile.
    const auto zipped =
        AIRWebUtils::doFileZip(QDir(ManageModel::instance().appStorageDirectory.path())
                                   .filePath(QStringLiteral("veskTemp")));
    if (!zipped.hasValue()) {
        fail(zipped.error());
        return;
    }
    saveFile(zipped.value(), exportFileName(_exportType));
}

void ZorvExport::initExport(const std::function<void()>& next) {
    // Gathers the image elements directly under each top-level slide, in document order; images
    // nested deeper are not collected. The list is started afresh in case an earlier run left one.
    m_images.clear();
    const QDomElement content = ZorvModel::instance().xmlDocContent;
    for (QDomElement s = content.firstChildElement(QStringLiteral("slide")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("slide")))
        for (QDomElement i = s.firstChildElement(QStringLiteral("image")); !i.isNull();
             i = i.nextSiblingElement(QStringLiteral("image")))
            m_images.append(i);
    loadImage(0, next);
}

void ZorvExport::loadImage(int index, const std::function<void()>& next) {
    // One picture at a time, in document order. Only a server presentation
    // fetches: a picture it brings is kept in the working folder, where the
    // show's preparation decodes it like every other picture of the package.
    const QString docId = ManageModel::instance().strDocId;
    const QString work = DocPermissionEnforcer::workingFolder();
    const auto& cache = ZorvModel::instance().arrAllImages;
    // The loop passes over pictures that need no fetch and returns at the first that does; the
    // completion handler resumes one further on. With five pictures and only index 2 absent, 0 and
    // 1 are passed, 2 is fetched, the next call starts at 3, passes 3 and 4 and runs next().
    for (; index < m_images.size(); ++index) {
        const QString path =
            m_images[index].firstChildElement(QStringLiteral("path")).text().trimmed();
        // Skips an element without a path, a picture already in the image cache, and every picture
        // of a document without an id.
        if (path.isEmpty() || cache.contains(path) || docId.isEmpty())
            continue;
        const auto local = Paths::resolveUnder(work, path);
        // A path that leads out of the working folder is not fetched, nor is a file that is
        // already there.
        if (!local || QFileInfo(*local).isFile())
            continue;
        dropLoader();
        m_loader = new SlideAssetsLoader(this);
        QPointer<ZorvExport> self(this);
        EventDispatcher::instance().addEventListener(m_loader.data(),
                                                     SlideAssetsLoader::EVENT_ASSET_LOAD_COMPLETE,
                                                     this, LOADER_KEY, [self, index, next](Event&) {
                                                         // Not inside the loader's own dispatch: it
                                                         // goes on from the event loop.
                                                         QMetaObject::invokeMethod(
                                                             self.data(),
                                                             [self, index, next] {
                                                                 if (!self)
                                                                     return;
                                                                 // The finished loader goes before the next call,
                                                                 // which may create another one.
                                                                 self->dropLoader();
                                                                 self->loadImage(index + 1, next);
                                                             },
                                                             Qt::QueuedConnection);
                                                     });
        m_loader->loadAsset(path, docId);
        return;
    }
    // Reached once no picture from index onwards needs fetching; with no pictures at all it is
    // reached at once, and next still runs.
    m_images.clear();
    next();
}

void ZorvExport::dropLoader() {
    if (!m_loader)
        return;
    // Listeners are removed before the deferred deletion, so a late completion event cannot start
    // the next picture twice.
    EventDispatcher::instance().removeAllListenersOf(m_loader.data());
    m_loader->deleteLater();
    m_loader = nullptr;
}

void ZorvExport::exportToImage() {
    auto& model = ZorvModel::instance();
    model.isImageExport = true;
    model.arrAllSnapShots = QList<QByteArray>();
    // Also clears the snapshot sink, which must not outlast the spool that is replaced below.
    dropEngine();
    // The snapshots go to a file as they are made, and the writers read them
    // back one at a time: a long presentation gives hundreds.
    m_snapshotCount = 0;
    m_spool = std::make_unique<SnapshotSpool>();
    if (!m_spool->ok()) {
        // The text is taken before the spool that holds it is destroyed.
        const QString why = m_spool->error();
        m_spool.reset();
        fail(why);
        return;
    }
    SnapshotSpool* spool = m_spool.get();
    // The sink holds a bare pointer, so it must be cleared before the spool goes; releasePlay does
    // that. The result of append is not looked at here: a refusal stays recorded in the spool and
    // is checked when the run completes.
    model.snapshotSink = [spool](const QByteArray& jpeg) { spool->append(jpeg); };
    // A scene of its own: the snapshots picture everything under the run's area,
    // and the popup is hidden. The run is the presenting screen's, so the show
    // is prepared exactly as on screen (pictures, style file, font state).
    m_offscreen = std::make_unique<QGraphicsScene>();
    m_play = new ZorvPlay();
    m_offscreen->addItem(m_play.data());
    m_play->setPos(0, 0);
    // Matches the picture size that PdfExport bases its page proportions on.
    m_play->setSize(1024, 768);
    if (m_themeGiven)
        m_play->setThemeSource(m_themeEntry, m_themeFolder);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_play.data(), EventConstants::EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE, this,
                       &ZorvExport::snapshotRunComplete);
    d.addEventListener(m_play.data(), BaseThemesController::EVENT_THEME_LOAD_FAILED, this,
                       &ZorvExport::snapshotRunFailed);
    // Started after both listeners are in place, so that an outcome reported during the
    // preparation is not lost.
    m_play->init();
}

// The run is let go before the scene, because a QGraphicsScene deletes the items still in it.
void ZorvExport::dropEngine() {
    releasePlay();
    m_offscreen.reset();
}

// Possibly inside the run's own dispatch: deleted from the event loop.
void ZorvExport::releasePlay() {
    // The sink goes first, so the run cannot append once its spool may be destroyed.
    ZorvModel::instance().snapshotSink = nullptr;
    ViewRetirement::retire(m_play, this);
}

// This is called from the handlers of the writer's own events, hence the deferred deletion. With
// the listeners removed, the writer cannot report a second time.
void ZorvExport::dropWriters() {
    if (m_pdf) {
        EventDispatcher::instance().removeAllListenersOf(m_pdf.data());
        m_pdf->deleteLater();
    }
    if (m_pptx) {
        EventDispatcher::instance().removeAllListenersOf(m_pptx.data());
        m_pptx->deleteLater();
    }
}

void ZorvExport::snapshotRunComplete(Event&) {
    ManageModel::instance().objTheme.restoreFromMode();
    // Read before releasePlay, which retires the run that holds the count.
    const int missing = m_play ? m_play->missingPictures() : 0;
    releasePlay();
    // Missing pictures do not stop the export; the user is told, and the file is still written.
    if (missing > 0)
        notice(PICTURE_MISSING);
    m_snapshotCount = m_spool ? m_spool->count() : 0;
    // A write that failed during the run, such as on a full disk, surfaces here. Going on would
    // give a file that lacks slides without saying so.
    if (m_spool && !m_spool->ok()) {
        const QString why = m_spool->error();
        m_spool.reset();
        fail(why);
        return;
    }
    if (_exportType == Constants::STR_EXPORT_TYPE_PDF) {
        exportToPdf();
        return;
    }
    auto& d = EventDispatcher::instance();
    m_pptx = new ImageExportManager(this);
    d.addEventListener(m_pptx.data(), EventConstants::EVENT_PPT_EXPORT_PARSING_COMPLETE, this,
                       &ZorvExport::writerComplete);
    d.addEventListener(m_pptx.data(), ImageExportManager::EVENT_EXPORT_FAILED, this,
                       &ZorvExport::writerFailed);
    // The list variant is used only without a spool. Both listeners are registered by now because
    // the writer may answer from inside init.
    startWriter([this] { m_pptx->init(); },
                [this](SnapshotSpool& spool, const QString& path) { m_pptx->init(spool, path); });
}

void ZorvExport::startWriter(const std::function<void()>& fromList,
                             const std::function<void(SnapshotSpool&, const QString&)>& fromSpool) {
    if (!m_spool) {
        fromList();
        return;
    }
    // No writer event will follow a failed reservation, so the writer is dropped and the run is
    // ended here.
    if (const Result<void> reserved = reserveOutput(); reserved.failed()) {
        dropWriters();
        fail(reserved.error());
        return;
    }
    // The writer may answer from inside this call, and the handlers then reset the spool and clear
    // m_output. Neither may be used after it.
    fromSpool(*m_spool, m_output);
}

void ZorvExport::snapshotRunFailed(Event& e) {
    ManageModel::instance().objTheme.restoreFromMode();
    // Clears the sink before the spool is destroyed on the next line. No writer has been created
    // at this stage.
    releasePlay();
    m_spool.reset();
    // The theme's fault is for the log; the user can only choose another theme.
    fail(e.data.value(QStringLiteral("message")).toString(),
         QStringLiteral("The theme of this presentation cannot be played."));
}

void ZorvExport::exportToPdf() {
    m_pdf = new PdfExport(this);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_pdf.data(), PdfExport::EVENT_EXPORT_COMPLETE, this,
                       &ZorvExport::writerComplete);
    d.addEventListener(m_pdf.data(), PdfExport::EVENT_EXPORT_FAILED, this,
                       &ZorvExport::writerFailed);
    // Follows the registration of both listeners, as for the PPTX, since createPDF dispatches its
    // result before it returns.
    startWriter(
        [this] { m_pdf->createPDF(); },
        [this](SnapshotSpool& spool, const QString& path) { m_pdf->createPDF(spool, path); });
}

void ZorvExport::writerComplete(Event& e) {
    const QByteArray bytes = e.data.value(QStringLiteral("ba")).toByteArray();
    const QString written = e.data.value(QStringLiteral("path")).toString();
    // Worked out before dropWriters schedules the writer for deletion.
    const bool pptx = m_pptx && e.target() == m_pptx.data();
    dropWriters();
    m_spool.reset();
    if (pptx)
        ZorvModel::instance().arrAllSnapShots = QList<QByteArray>();
    // A path means that the writer filled the reserved file. Clearing m_output keeps dropOutput
    // from deleting it, and from here on saveWrittenFile has to rename or remove it.
    if (!written.isEmpty()) {
        m_output.clear(); // handed on
        saveWrittenFile(written, exportFileName(_exportType));
        return;
    }
    saveFile(bytes, exportFileName(_exportType));
}

void ZorvExport::writerFailed(Event& e) {
    dropWriters();
    // Deletes the reserved file, which may be partly written.
    dropOutput();
    m_spool.reset();
    fail(e.data.value(QStringLiteral("message")).toString(),
         QStringLiteral("The slides could not be put into a %1 file.").arg(_exportType));
}

void ZorvExport::dropOutput() {
    // An empty path means that nothing is reserved or that the file has been handed on.
    if (!m_output.isEmpty())
        QFile::remove(m_output);
    m_output.clear();
}

// Gives an empty path for Dropbox without setting an error, so callers deal with that location
// first. Otherwise an empty path comes with a reason; error is written through untested and must
// not be null.
QString ZorvExport::targetPath(const QString& fileName, QString* error) const {
    if (_exportLocation == Constants::STR_EXPORT_LOC_DROPBOX)
        return {};
    // A mail attachment is our own copy: a package of that name in the
    // documents folder is the user's file and stays as it is.
    const QString folder = _exportLocation == Constants::STR_EXPORT_LOC_MAIL
                               ? MailController::attachmentFolder()
                               : ManageModel::instance().docsStorageDirectory();
    QDir().mkpath(folder);
    const auto path = Paths::resolveUnder(folder, fileName);
    if (!path) {
        *error = QStringLiteral("The file name %1 does not fit in %2").arg(fileName, folder);
        return {};
    }
    return *path;
}

Result<void> ZorvExport::reserveOutput() {
    // A reservation left from before is deleted, since m_output can name only one file.
    dropOutput();
    const QString fileName = exportFileName(_exportType);
    // The file for Dropbox is uploaded from the temporary folder; any other
    // is written beside its target and renamed over it when complete.
    QString error;
    const QString target = _exportLocation == Constants::STR_EXPORT_LOC_DROPBOX
                               ? QDir(QDir::tempPath()).filePath(fileName)
                               : targetPath(fileName, &error);
    if (target.isEmpty())
        return Result<void>::fail(error);
    const Result<QString> reserved = AtomicFile::reserveBeside(target);
    if (reserved.failed())
        return Result<void>::fail(reserved.error());
    // From here on the file belongs to this object: dropOutput deletes it unless writerComplete
    // hands it on first.
    m_output = reserved.value();
    return {};
}

void ZorvExport::saveWrittenFile(const QString& written, const QString& fileName) {
    QString error;
    if (_exportLocation == Constants::STR_EXPORT_LOC_DROPBOX) {
        // The upload takes bytes, so the finished file is read back whole and then treated like
        // one built in memory.
        QFile file(written);
        const bool read = file.open(QIODevice::ReadOnly);
        const QByteArray bytes = read ? file.readAll() : QByteArray();
        // Taken before close(), which clears the error string of the file.
        const QString why = file.errorString();
        file.close();
        // The temporary file is removed whether or not it could be read. An empty file counts as a
        // failure, so that nothing empty is uploaded.
        QFile::remove(written);
        if (!read || bytes.isEmpty()) {
            fail(QStringLiteral("Could not read %1: %2").arg(written, why));
            return;
        }
        saveFile(bytes, fileName);
        return;
    }
    const QString path = targetPath(fileName, &error);
    // A target path that cannot be formed and a failed replacement end alike: the written file is
    // removed, because m_output no longer names it and nothing else would delete it.
    const Result<void> replaced =
        path.isEmpty() ? Result<void>::fail(error) : AtomicFile::replace(written, path);
    if (replaced.failed()) {
        QFile::remove(written);
        fail(replaced.error());
        return;
    }
    delivered(fileName);
}

void ZorvExport::saveFile(const QByteArray& bytes, const QString& fileName) {
    if (_exportLocation == Constants::STR_EXPORT_LOC_DROPBOX) {
        // The upload goes through the folder panel the user signed in with, so without that panel
        // there is nowhere to send the file.
        if (!m_box) {
            fail(QStringLiteral("no cloud folder"));
            return;
        }
        // The listener is added before the upload begins. The run stays open after the return and
        // is finished by boxDone.
        EventDispatcher::instance().addEventListener(m_box.data(), BoxExport::EVENT_EXPORT_SUCCESS,
                                                     this, &ZorvExport::boxDone);
        m_box->uploadFilesToBox({QVariantMap{{Constants::EXPORT_FILE_NAME, fileName},
                                             {QStringLiteral("fileData"), bytes}}});
        return;
    }
    QString error;
    const QString path = targetPath(fileName, &error);
    const Result<void> written =
        path.isEmpty() ? Result<void>::fail(error) : AtomicFile::write(path, bytes);
    if (written.failed()) {
        fail(written.error());
        return;
    }
    delivered(fileName);
}

void ZorvExport::delivered(const QString& fileName) {
    if (_exportLocation == Constants::STR_EXPORT_LOC_MAIL) {
        // The popup is closed and the overlay taken down before the composer is called.
        finish();
        MailController::instance().sendMail({QVariantMap{{Constants::EXPORT_FILE_NAME, fileName}}});
        return;
    }
    QString unused;
    // The path is formed again only to show its folder. It was formed without error when the file
    // was saved, so the error text is not looked at.
    const QString folder =
        QDir::toNativeSeparators(QFileInfo(targetPath(fileName, &unused)).absolutePath());
    // The key is the export type followed by " export success". The notice is raised before
    // finish() asks for the popup to close.
    notice(_exportType + QStringLiteral(" export success"),
           QStringLiteral("Exported as \u201C%1\u201D in the folder %2").arg(fileName, folder));
    finish();
}

void ZorvExport::boxDone(Event&) {
    // The listener is removed so that a later upload through the same panel does not call this
    // twice.
    if (m_box)
        EventDispatcher::instance().removeEventListener(
            m_box.data(), BoxExport::EVENT_EXPORT_SUCCESS, this, &ZorvExport::boxDone);
    finish();
}

// Ends a run with an error. The reason goes to the log; toUser, if given, takes its place in the
// notice. After a theme failure, for instance, the log has the theme's message and the user reads
// only that the theme cannot be played. With both texts empty the notice carries its key alone.
void ZorvExport::fail(const QString& why, const QString& toUser) {
    if (!why.isEmpty())
        qCWarning(lcExport, "export failed: %s", qPrintable(why));
    const QString shown = toUser.isEmpty() ? why : toUser;
    notice(EXPORT_FAILURE, shown.isEmpty()
                               ? QString()
                               : QStringLiteral("The file could not be exported. %1").arg(shown));
    finish();
}

void ZorvExport::finish() {
    // The flag is cleared and the overlay hidden before the close event, whose listeners may take
    // the popup away. Nothing may be added after that dispatch that relies on the popup.
    m_running = false;
    overlay(false);
    UIEvent close(QZEventConstants::EVENT_CLOSE);
    EventDispatcher::instance().dispatchEvent(this, close);
}

void ZorvExport::notice(const QString& key, const QString& message) {
    // The last key and message are replaced each time, while m_notices keeps all keys in order:
    // one run can raise the missing-picture notice and then the success notice.
    m_lastNotice = key;
    m_lastNoticeMessage = message;
    m_notices.append(key);
    UserAlertsController::instance().addNewTip(key, message);
}

} // namespace zorv

namespace zorv {

ExportLocation* ZorvExport::locationView() const {
    return m_location.data();
}
// Null until a type view has first been built. The popup keeps ownership, so callers should not
// hold on to the pointer.
ExportType* ZorvExport::typeView() const {
    return m_type.data();
}
BoxExport* ZorvExport::boxView() const {
    return m_box.data();
}

} // namespace zorv
