/*
 * Takes a presentation from a request to the editor or the presenting screen. An open has three
 * ways to go: by server id, as a new document from templates, or as a local file by name. The
 * first and the last ask the store and end there; the rest happens in onLoaded once the store
 * reports back, which checks the answer, parses both texts, puts them into ZorvModel and shows a
 * screen. The identity is shared through ManageModel's strDocName and strDocId, so these must be
 * set before open runs.
 */
#include "app/OpenFlow.h"

#include "app/ShellStore.h"
#include "app/StartUpFlow.h"
#include "app/Zorv.h"
#include "editor/ZorvEditorScreen.h"
#include "model/ContentLimits.h"
#include "model/DataHelper.h"
#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "platform/analytics/AnalyticsClient.h"
#include "store/AIRWebConstants.h"
#include "store/AIRWebController.h"
#include "store/server/ValidateResponse.h"
#include "ui/CustomAlert.h"

namespace zorv {

OpenFlow::OpenFlow(Zorv& shell) : m_shell(shell) {}

OpenFlow::~OpenFlow() {
    // Without this the dispatcher could still call onLoaded on a destroyed flow when an open was
    // under way.
    EventDispatcher::instance().removeAllListenersOf(this);
}

// The text "null" counts as no id, so a strDocId of "null" sends open to the new or local path,
// and take then leaves isWebEnabled false.
bool OpenFlow::hasServerId() {
    const QString& id = ManageModel::instance().strDocId;
    return !id.isEmpty() && id != QLatin1String("null");
}

void OpenFlow::request(Event& e) {
    // A request without "newDoc" reads as false and so opens an existing presentation.
    const bool newDoc = e.data.value(QStringLiteral("newDoc")).toBool();
    // The flag travels as the overlay's argument list and comes back to the lambda as its first
    // element; an empty list is taken as false.
    m_shell.showOverlay(
        Zorv::MSG_OPENING,
        [this](const QVariantList& args) { open(!args.isEmpty() && args.first().toBool()); },
        {newDoc});
}

void OpenFlow::open(bool newDoc) {
    ManageModel& manage = ManageModel::instance();
    ZorvModel& model = ZorvModel::instance();
    ShellStore* store = m_shell.store();
    // The id is tested before newDoc: a presentation with a server id is asked from the store by
    // that id, whatever the flag says.
    if (hasServerId()) {
        // Leaves before a listener is added and without showDocList, so the screen under the
        // overlay stays as it was and ZorvModel is untouched.
        if (!manage.isNetStatus) {
            m_shell.hideOverlay();
            m_shell.notice(QStringLiteral("nointernetconnection"));
            return;
        }
        if (!store) {
            fail({}, QStringLiteral("documentdeleted"));
            return;
        }
        listenForOpen();
        store->initOpenFile(manage.strDocId);
        return;
    }
    // Finishes within this call, with no answer to wait for. The store is optional here and just
    // learns the working folder.
    if (newDoc) {
        if (store)
            store->setTemporaryFolder(StartUpFlow::workingFolder());
        // The identity of the earlier document has to go: with the id empty hasServerId is false,
        // and with the name empty SaveFlow::needsName makes the first save ask for one.
        manage.strDocName.clear();
        manage.strDocId.clear();
        model.isWebEnabled = false;
        model.hasChanges = false;
        model.xmlDocContent = DataHelper::instance().getDocContentTemplate();
        model.xmlDocManifest = DataHelper::instance().getDocManifextTempate();
        m_shell.showEditor();
        return;
    }
    AnalyticsClient& analytics = AnalyticsClient::instance();
    if (analytics.isSupported())
        analytics.logEvent(QStringLiteral("open"),
                           {{QStringLiteral("docname"), manage.strDocName}});
    if (!store) {
        fail({}, QStringLiteral("documentdeleted"));
        return;
    }
    listenForOpen();
    // The store gets a file name, not a path: for strDocName "Talk" it is "Talk", a dot and the
    // app's extension.
    store->initOpenLocalFile(manage.strDocName + QLatin1Char('.') + manage.appFileExtension());
}

// Web saving is switched off while the open is pending; take sets it again from the id once the
// content has been accepted. Without a store no listener is added and isListening keeps its value.
void OpenFlow::listenForOpen() {
    ZorvModel::instance().isWebEnabled = false;
    ShellStore* store = m_shell.store();
    if (!store)
        return;
    EventDispatcher::instance().addEventListener(
        store->events(), AIRWebConstants::EVENT_DOC_XML_LOADED, this, &OpenFlow::onLoaded);
    m_listening = true;
}

// The flag is cleared even when the store is gone, so isListening does not stay true after an
// answer.
void OpenFlow::stopListening() {
    if (ShellStore* store = m_shell.store())
        EventDispatcher::instance().removeEventListener(
            store->events(), AIRWebConstants::EVENT_DOC_XML_LOADED, this, &OpenFlow::onLoaded);
    m_listening = false;
}

// A given notice wins over the failure type in data. With an empty notice the type decides, and a
// type that is neither of the two below returns to the list without a word.
void OpenFlow::fail(const QVariantMap& data, const QString& notice) {
    m_shell.hideOverlay();
    m_shell.showDocList();
    if (!notice.isEmpty()) {
        m_shell.notice(notice);
        return;
    }
    // A server that failed or could not be reached says so, too.
    const QString type = data.value(ValidateResponse::KEY_TYPE).toString();
    if (type == ValidateResponse::STR_SERVER_FAILURE)
        m_shell.notice(QStringLiteral("serverfailure"));
    else if (type == ValidateResponse::STR_INTERNET_FAILURE)
        m_shell.notice(QStringLiteral("nointernetconnection"));
}

// One answer ends one open: the listener goes first, and the next open adds its own. The model
// takes the new content after both texts have parsed, so a refused file leaves the earlier content
// and manifest in place.
void OpenFlow::onLoaded(Event& e) {
    stopListening();
    const QVariantMap data = e.data;
    if (!accepted(data))
        return;
    const Result<OpenedTexts> texts = parseTexts(data.value(QStringLiteral("xmlData")).toMap());
    if (!texts.ok()) {
        refuse(texts.error());
        return;
    }
    noticeWhichCopy(data);
    take(texts.value());
    showOpened();
}

// The order matters: a content fault and a refusal reason bring their own text for the user and go
// through refuse, while a plain failure has a message code that is turned into a notice key. Each
// false return has already led back to the list, so the caller must simply stop.
bool OpenFlow::accepted(const QVariantMap& data) {
    if (data.value(ValidateResponse::KEY_TYPE).toString() == ContentLimits::STR_FAULT_TYPE) {
        refuse(data.value(ValidateResponse::KEY_MESSAGE).toString());
        return false;
    }
    if (const QString reason = data.value(AIRWebController::KEY_REASON).toString();
        !reason.isEmpty()) {
        // The file itself was refused: "may have been deleted" would mislead.
        refuse(reason);
        return false;
    }
    if (data.value(QStringLiteral("result")).toString() != ManageConstants::STR_SUCCESS) {
        const QString msg = data.value(QStringLiteral("msg")).toString();
        QString notice;
        if (msg == AIRWebConstants::STR_DOC_NOT_AVAILABLE)
            notice = QStringLiteral("documentdeleted");
        else if (msg == AIRWebConstants::STR_NO_READ_PERMISSION)
            notice = QStringLiteral("permissionoperation");
        // For a message that is neither of the two above the notice is still empty, and fail falls
        // back on the failure type in data.
        fail(data, notice);
        return false;
    }
    return true;
}

// Content is required, the manifest is not. A missing manifest yields a null root element, which
// take stores and SaveFlow::buildEntries later replaces with the template; a manifest that is
// present but broken fails the open.
Result<OpenFlow::OpenedTexts> OpenFlow::parseTexts(const QVariantMap& texts) {
    // A package without its slides was not deleted: it never held any.
    const QString noContent =
        QStringLiteral("This file holds no presentation content, so it cannot be opened.");
    const QString content = texts.value(KEY_CONTENT).toString();
    if (content.isEmpty())
        return Result<OpenedTexts>::fail(noContent);
    const Result<QDomDocument> parsedContent = ContentLimits::parseContent(content);
    if (!parsedContent.ok())
        return Result<OpenedTexts>::fail(parsedContent.error());
    // Text that parsed but has no root element is treated like absent content, since the editor
    // would have nothing to show.
    if (parsedContent.value().documentElement().isNull())
        return Result<OpenedTexts>::fail(noContent);
    const QString manifest = texts.value(KEY_MANIFEST).toString();
    Result<QDomDocument> parsedManifest;
    if (!manifest.isEmpty()) {
        parsedManifest = Xml::parseKeepingText(manifest);
        if (!parsedManifest.ok())
            return Result<OpenedTexts>::fail(parsedManifest.error());
    }
    return Result<OpenedTexts>::of({parsedContent.value(), parsedManifest.value()});
}

// Shows the text as given in an alert, whereas fail works with notice keys.
void OpenFlow::refuse(const QString& error) {
    CustomAlert::show(error, QStringLiteral("Error"), CustomAlert::OK);
    m_shell.hideOverlay();
    m_shell.showDocList();
}

// At most one notice appears. A deleted server copy outranks the word on which copy was opened,
// and an answer with neither key says nothing.
void OpenFlow::noticeWhichCopy(const QVariantMap& data) {
    if (data.value(AIRWebController::KEY_SERVER_COPY_GONE).toBool())
        m_shell.notice(QStringLiteral("serverdocdeleted"));
    else if (const QString copy = data.value(AIRWebController::KEY_OPENED_COPY).toString();
             copy == AIRWebController::STR_COPY_DEVICE)
        m_shell.notice(QStringLiteral("openeddevicecopy"));
    else if (copy == AIRWebController::STR_COPY_SERVER)
        m_shell.notice(QStringLiteral("openedservercopy"));
}

// Both elements are replaced together so that content and manifest belong to the same package.
// With a server id isWebEnabled becomes true, and a later save goes to the server while there is a
// network.
void OpenFlow::take(const OpenedTexts& texts) {
    ZorvModel& model = ZorvModel::instance();
    model.xmlDocManifest = texts.manifest.documentElement();
    model.xmlDocContent = texts.content.documentElement();
    model.hasChanges = false;
    model.isWebEnabled = hasServerId();
}

// Direct play returns early and leaves an existing editor alone; the other way ends in the editor.
void OpenFlow::showOpened() {
    if (ZorvModel::instance().isDirectPlay) {
        // The new content plays on a presenting screen of its own.
        m_shell.destroyPlay();
        m_shell.showPlay();
        return;
    }
    // A file handed over while a presentation is shown: the editor that
    // holds the earlier content makes way for one with the new content.
    if (m_shell.editor()) {
        // Clearing the editor forgets the identity; the new one stays.
        ManageModel& manage = ManageModel::instance();
        // These must be copies: references into ManageModel would read the cleared values once
        // destroyEditor has run.
        const QString name = manage.strDocName, id = manage.strDocId;
        m_shell.destroyPlay();
        m_shell.destroyEditor();
        manage.strDocName = name;
        manage.strDocId = id;
    }
    m_shell.showEditor();
}

} // namespace zorv
