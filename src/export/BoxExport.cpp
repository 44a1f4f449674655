/*
 * Lets the user sign in to a file service, walk through its folders and upload files to the open
 * one. setExportTo() builds a fresh client, a successful login requests the first listing, and
 * each listing replaces the rows. arrFoldersID is the path walked so far, and its last entry is
 * both the folder on show and the upload target. Each request adds its listener before calling the
 * client, and the handler removes it. Uploads finish through raiseDone() whether or not they
 * worked.
 */
#include "export/BoxExport.h"

#include "export/BoxDropFolderListItemRender.h"
#include "export/services/BoxDrop.h"
#include "export/services/BoxDropConstants.h"
#include "export/services/BoxDropEvents.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/QZStyleFactory.h"
#include "platform/EventDispatcher.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"
#include "ui/UILabel.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QDomElement>
#include <QGraphicsTextItem>

namespace zorv {

namespace {
const QString EXPORT_BOX_SUCCESS = QStringLiteral("exportboxsuccess");
const QString EXPORT_FAILURE = QStringLiteral("exportfailure");
} // namespace

BoxExport::BoxExport(QGraphicsItem* parent) : UIView(parent) {
    lblBoxCurrentFolder = new QGraphicsTextItem(this);
    listBoxFolder = new UIView(this);
    listBoxFolder->setPos(0, AppScaleValue::INT_PAD_40);
    // A status line in the panel's own words and look, in the middle of the
    // empty panel where the folders would be.
    lblError = new UILabel(this);
    lblError->setStyleName(QZStyleFactory::STYLE_BLACK_CONTENT);
    lblError->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    lblError->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    lblError->setStyle(QStringLiteral("color"), 0x848484);
    lblError->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);
    // Lets clicks pass through the label to whatever lies beneath it.
    lblError->setAcceptedMouseButtons(Qt::NoButton);
    lblError->setVisible(false);
    auto* auth = new SpriteButton(this);
    auth->setStyleName(QStringLiteral("imageThumbnail"));
    auth->setLabel(QStringLiteral("Authenticate"));
    auth->setSize(3 * AppScaleValue::INT_PAD_40, AppScaleValue::INT_PAD_40);
    btnAuthenticateBox = auth;
    auto* back = new SpriteButton(this);
    back->setStyleName(QStringLiteral("iconButtonSkin"));
    back->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("center"));
    back->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_dropbox_back")));
    back->setSize(AppScaleValue::INT_PAD_40, AppScaleValue::INT_PAD_40);
    back->setToolTip(DataHelper::getToolTipText(QStringLiteral("back"), QStringLiteral("menu")));
    back->setVisible(false);
    btnBack = back;
    auto& d = EventDispatcher::instance();
    d.addEventListener(btnAuthenticateBox, PlatformEvents::CLICK, this, QStringLiteral("auth"),
                       [this](Event&) { initDropBox(); });
    d.addEventListener(btnBack, PlatformEvents::CLICK, this, QStringLiteral("up"),
                       [this](Event&) { traverseBackBoxFolders(); });
}

BoxExport::~BoxExport() {
    // Done here, while the child items still exist, because removeDropBox() hides labels and
    // buttons and deletes rows.
    removeDropBox();
}

void BoxExport::sizeChanged() {
    lblBoxCurrentFolder->setTextWidth(std::max(0.0, width() - 2 * AppScaleValue::INT_PAD_40));
    listBoxFolder->setSize(
        width(), std::max(0.0, height() - AppScaleValue::INT_PAD_40 - AppScaleValue::INT_PAD_30));
    placeStatus();
    btnAuthenticateBox->setPos((width() - btnAuthenticateBox->width()) / 2,
                               (height() - btnAuthenticateBox->height()) / 2);
    btnBack->setPos(width() - AppScaleValue::INT_PAD_40 - AppScaleValue::INT_PAD_5,
                    AppScaleValue::INT_PAD_5);
    double y = 0;
    // Stacks the rows by adding up their heights: three rows of 40 land at 0, 40 and 80.
    for (auto* row : rows()) {
        row->setPos(0, y);
        row->setWidth(width());
        y += row->height();
    }
}

void BoxExport::setExportTo(const QString& location) {
    _exportTo = location;
    isAuthenticated = false;
    initDropBox();
}

// Starts over with a new client, from setExportTo() or from a tap on the sign-in button. For any
// other destination it stops after the teardown, which leaves no client, and uploadFilesToBox()
// then reports a failure.
void BoxExport::initDropBox() {
    removeDropBox();
    if (_exportTo != Constants::STR_EXPORT_LOC_DROPBOX)
        return;
    arrFoldersID.clear();
    lblError->setVisible(false);
    btnAuthenticateBox->setVisible(true);
    m_client = new BoxDrop(BoxDropConstants::STR_APP_TYPE_DROPBOX, this);
    // Added before init(), so a result raised within that call still arrives.
    EventDispatcher::instance().addEventListener(
        m_client.data(), BoxDropEvents::EVENT_LOGIN_COMPLETE, this, &BoxExport::onLogin);
    m_client->init();
}

// On success the login listener is dropped and the first folder is requested. On failure it stays,
// so a later result from the same client is still handled.
void BoxExport::onLogin(Event& e) {
    if (e.data.value(QStringLiteral("result")).toString() == BoxDropEvents::STR_SUCCESS) {
        isAuthenticated = true;
        EventDispatcher::instance().removeEventListener(
            m_client.data(), BoxDropEvents::EVENT_LOGIN_COMPLETE, this, &BoxExport::onLogin);
        btnAuthenticateBox->setVisible(false);
        getBoxFolders(QString(), true);
        return;
    }
    isAuthenticated = false;
    const QString message = e.data.value(QStringLiteral("message")).toString();
    if (message == BoxDropEvents::STR_NOT_CONFIGURED) {
        // No app key: signing in can never work, so nothing offers it.
        btnAuthenticateBox->setVisible(false);
        showStatus(message);
        return;
    }
    // Made visible before showStatus(), which places the text under the button only if the button
    // is showing.
    btnAuthenticateBox->setVisible(true);
    showStatus(QStringLiteral("Please login to ") + _exportTo + QStringLiteral("..."));
}

// Requests a folder's listing. Opening a folder pushes its id on the path; going back passes
// false, because the id is already the last entry.
void BoxExport::getBoxFolders(const QString& id, bool push) {
    if (!m_client)
        return;
    showStatus(QStringLiteral("Fetching Folders..."));
    if (push)
        arrFoldersID.append(id);
    EventDispatcher::instance().addEventListener(
        m_client.data(), BoxDropEvents::EVENT_DOCUMENT_LIST_LOADED, this, &BoxExport::onListing);
    m_client->getBoxFolderDetails(id);
}

void BoxExport::onListing(Event& e) {
    clearList();
    EventDispatcher::instance().removeEventListener(
        m_client.data(), BoxDropEvents::EVENT_DOCUMENT_LIST_LOADED, this, &BoxExport::onListing);
    const QDomElement folders = e.data.value(QStringLiteral("xmlData")).value<QDomElement>();
    // Anything but a folders element clears the rows without adding new ones, and the loaded event
    // at the end is not raised.
    const bool listed = !folders.isNull() && folders.tagName() == QLatin1String("folders");
    if (listed) {
        const QString name = folders.attribute(QStringLiteral("name"));
        lblBoxCurrentFolder->setPlainText(name.isEmpty() ? QStringLiteral("root") : name);
        for (QDomElement f = folders.firstChildElement(QStringLiteral("folder")); !f.isNull();
             f = f.nextSiblingElement(QStringLiteral("folder"))) {
            auto* row =
                new BoxDropFolderListItemRender(f.attribute(QStringLiteral("name")),
                                                f.attribute(QStringLiteral("id")), listBoxFolder);
            EventDispatcher::instance().addEventListener(row, PlatformEvents::CLICK, this,
                                                         &BoxExport::onRowTap);
        }
        // New rows have no position or width yet; this pass gives them both.
        sizeChanged();
    }
    // The first entry is the starting folder, so going up makes sense only from the second on.
    btnBack->setVisible(arrFoldersID.size() > 1);
    lblError->setVisible(false);
    if (listed) {
        Event loaded(BoxDropEvents::EVENT_DOCUMENT_LIST_LOADED);
        EventDispatcher::instance().dispatchEvent(this, loaded);
    }
}

void BoxExport::onRowTap(Event& e) {
    if (auto* row = qobject_cast<BoxDropFolderListItemRender*>(e.currentTarget()))
        getBoxFolders(row->id(), true);
}

// Drops the current folder and lists the one before it. With the path start, a, b, one call leaves
// start, a and requests a.
void BoxExport::traverseBackBoxFolders() {
    if (!arrFoldersID.isEmpty())
        arrFoldersID.removeLast();
    lblBoxCurrentFolder->setPlainText(QString());
    getBoxFolders(arrFoldersID.isEmpty() ? QString() : arrFoldersID.last(), false);
}

// Sends the entries to the folder on show. With no entries, no client or no login it removes the
// client, reports the failure and still raises the done event, so a waiting listener is not left
// hanging.
void BoxExport::uploadFilesToBox(const QVariantList& entries) {
    if (!entries.isEmpty() && m_client && isAuthenticated) {
        const QString target = arrFoldersID.isEmpty() ? QString() : arrFoldersID.last();
        auto& d = EventDispatcher::instance();
        // Removing first keeps a repeated upload from registering the handler twice, which would
        // announce the result twice.
        d.removeEventListener(m_client.data(), BoxDropEvents::EVENT_UPLOAD_COMPLETE, this,
                              &BoxExport::onUpload);
        d.addEventListener(m_client.data(), BoxDropEvents::EVENT_UPLOAD_COMPLETE, this,
                           &BoxExport::onUpload);
        m_client->initByteArrayUpload(entries, target);
        return;
    }
    removeDropBox();
    notice(EXPORT_FAILURE);
    raiseDone();
}

void BoxExport::onUpload(Event& e) {
    EventDispatcher::instance().removeEventListener(
        m_client.data(), BoxDropEvents::EVENT_UPLOAD_COMPLETE, this, &BoxExport::onUpload);
    if (e.data.value(QStringLiteral("result")).toString() == BoxDropEvents::STR_SUCCESS)
        notice(EXPORT_BOX_SUCCESS,
               UserAlertsController::instance().getAlertMessage(EXPORT_BOX_SUCCESS) + _exportTo);
    else
        notice(EXPORT_FAILURE);
    raiseDone();
}

// Signals that the export is over, not that it worked: despite its name the event also follows a
// failure, and only the notice tells the two apart.
void BoxExport::raiseDone() {
    Event done(EVENT_EXPORT_SUCCESS);
    EventDispatcher::instance().dispatchEvent(this, done);
}

// Takes the client down and hides all that depended on it. Listeners go first, so nothing the
// client raises in clear() reaches this panel. Without a client only the login flag is reset.
void BoxExport::removeDropBox() {
    isAuthenticated = false;
    if (!m_client)
        return;
    EventDispatcher::instance().removeAllListenersOf(m_client.data());
    m_client->clear();
    delete m_client.data();
    lblError->setVisible(false);
    btnBack->setVisible(false);
    btnAuthenticateBox->setVisible(false);
    clearList();
}

void BoxExport::removeAllItems() {
    EventDispatcher::instance().removeAllListenersOf(btnAuthenticateBox);
    EventDispatcher::instance().removeAllListenersOf(btnBack);
    removeDropBox();
    // Needed even after removeDropBox(), which returns before clearing the rows when there is no
    // client.
    clearList();
}

void BoxExport::clearList() {
    // rows() returns a separate list, so deleting a row, which takes it out of its parent at once,
    // does not disturb the loop.
    for (auto* row : rows()) {
        EventDispatcher::instance().removeAllListenersOf(row);
        delete row;
    }
}

QList<BoxDropFolderListItemRender*> BoxExport::rows() const {
    QList<BoxDropFolderListItemRender*> out;
    // Children come in stacking order, which for equal z values is the order they were added, so
    // rows keep the order of the listing. The cast passes over any child that is not a folder row.
    for (QGraphicsItem* c : listBoxFolder->childItems())
        if (auto* row = dynamic_cast<BoxDropFolderListItemRender*>(c))
            out.append(row);
    return out;
}

void BoxExport::showStatus(const QString& text) {
    lblError->setText(text);
    lblError->setVisible(true);
    placeStatus();
}

void BoxExport::placeStatus() {
    // Centred in the panel, or under the sign-in button while that is offered.
    const double pad = AppScaleValue::INT_PAD_20;
    const double lineH = AppScaleValue::INT_PAD_40;
    // In a panel 400 high with a 40 high line and no button, the top is (400 - 40) / 2 = 180.
    const double top = btnAuthenticateBox->isVisible()
                           ? btnAuthenticateBox->y() + btnAuthenticateBox->height() + pad
                           : (height() - lineH) / 2;
    lblError->setPos(pad, top);
    lblError->setSize(std::max(0.0, width() - 2 * pad), lineH);
}

QString BoxExport::currentFolderText() const {
    return lblBoxCurrentFolder->toPlainText();
}
QString BoxExport::statusText() const {
    return lblError->text();
}
bool BoxExport::statusShown() const {
    return lblError->isVisible();
}
// Qt also reports an item as not visible while one of its ancestors is hidden, so this and the
// similar checks answer false in a hidden panel.
bool BoxExport::authenticateShown() const {
    return btnAuthenticateBox->isVisible();
}
bool BoxExport::folderUpShown() const {
    return btnBack->isVisible();
}

void BoxExport::notice(const QString& key, const QString& message) {
    // Keeps the text if one was given, otherwise the key, so a plain failure is recorded under its
    // key.
    m_lastNotice = message.isEmpty() ? key : message;
    UserAlertsController::instance().addNewTip(key, message);
}

} // namespace zorv
namespace zorv {
BoxDrop* BoxExport::client() const {
    return m_client.data();
}
} // namespace zorv
