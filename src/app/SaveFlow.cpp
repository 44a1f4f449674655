/*
 * Saves the current presentation and then runs the caller's pending action. save asks for a name
 * if there is none, gathers the package entries and hands them to the store, whose complete or
 * failed event ends the save. The pending action and its arguments wait in m_pending and m_args
 * meanwhile, and m_saving bars a second save until stopListening clears it. A completed save runs
 * the action; a failed or abandoned one drops it.
 */
#include "app/SaveFlow.h"

#include "app/OpenFlow.h"
#include "app/ShellStore.h"
#include "app/Zorv.h"
#include "editor/ZorvEditorScreen.h"
#include "model/DataHelper.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "store/AIRWebConstants.h"
#include "store/AIRWebController.h"
#include "store/server/ValidateResponse.h"
#include "themes/ZorvThemesScreen.h"
#include "ui/PopupCustomAlert.h"
#include "ui/UserAlertsController.h"

#include <QImage>

namespace zorv {

SaveFlow::SaveFlow(Zorv& shell) : m_shell(shell) {}

SaveFlow::~SaveFlow() {
    // Keeps the dispatcher from calling a destroyed flow if a save is still running.
    EventDispatcher::instance().removeAllListenersOf(this);
}

// The word "undefined", with or without the extension, counts as unnamed just like an empty name;
// "Talk" passes.
bool SaveFlow::needsName(const QString& name) {
    return name.isEmpty() || name == QLatin1String("undefined") ||
           name == QLatin1String("undefined.zorv");
}

// Needed wherever a save ends or is given up, or a stale action would stay held after its save.
void SaveFlow::forget() {
    m_pending = {};
    m_args = {};
}

void SaveFlow::save(CallBack pending, QVariantList args) {
    // One save at a time: a second one would only fail, and the first one's
    // outcome must still be heard.
    if (m_saving)
        return;
    // Stored after the guard, so a save turned away above cannot overwrite the action of the
    // running one; its own action is dropped.
    m_pending = pending;
    m_args = args;
    // This branch returns with m_saving still false, which lets the resumed save through the
    // guard.
    if (needsName(ManageModel::instance().strDocName)) {
        m_shell.hideOverlay();
        m_shell.closePopup();
        // The prompt resumes this very save, pending action included.
        const CallBack resume = [this](const QVariantList& a) {
            save(a.value(0).value<CallBack>(), a.value(1).toList());
        };
        // The arguments are wrapped as one element: with args [3, 5] the list is [pending, [3,
        // 5]], and the lambda gets them back whole from index 1.
        const QVariantList resumeArgs{QVariant::fromValue(pending), QVariant(args)};
        // The third argument lets a dismissed prompt drop the pending action, so that cancelling
        // the name also cancels what was to follow the save.
        if (!m_shell.openNamePrompt(resume, resumeArgs, [this] { forget(); })) {
            m_shell.notice(Zorv::MSG_NO_NAME_PROMPT);
            forget();
        }
        return;
    }
    ShellStore* store = m_shell.store();
    if (!store) {
        m_shell.notice(QStringLiteral("savefailed"));
        forget();
        return;
    }
    m_shell.showOverlay(Zorv::MSG_SAVING);
    const ZorvModel& model = ZorvModel::instance();
    // Both are required: a presentation with a server id is saved with server false while the
    // network is away.
    const bool server = model.isWebEnabled && ManageModel::instance().isNetStatus;
    auto& d = EventDispatcher::instance();
    // Both listeners are in place before initFileSave, so an answer given within that call is
    // heard.
    d.addEventListener(store->events(), AIRWebConstants::EVENT_SAVE_COMPLETE, this,
                       &SaveFlow::onComplete);
    d.addEventListener(store->events(), AIRWebConstants::EVENT_SAVE_FAILED, this,
                       &SaveFlow::onFailed);
    QList<PackageFileEntry> pictures;
    const QList<PackageFileEntry> entries = buildEntries(pictures);
    // Set before the store is asked. If the store answered within the call, stopListening would
    // clear the flag first, and setting it afterwards would block later saves.
    m_saving = true;
    // Kept for savedAsMessage, which names the wish beside the file name actually used.
    m_askedName = ManageModel::instance().validateDocName(ManageModel::instance().strDocName);
    // The store gets two lists: the entries without the manifest's pictures, and the same entries
    // with them.
    store->initFileSave(server, ManageModel::instance().strDocName, entries, entries + pictures);
}

// Returns the documents and the optional preview; the pictures come back through the parameter, so
// the caller can pass the entries with or without them.
QList<PackageFileEntry> SaveFlow::buildEntries(QList<PackageFileEntry>& pictures) {
    ZorvModel& model = ZorvModel::instance();
    QList<PackageFileEntry> entries;
    entries.append({QStringLiteral("content.xml"), QDomNode(model.xmlDocContent)});
    const Result<QDomDocument> meta = Xml::parse(DataHelper::strTemplateMeta, true);
    entries.append({QStringLiteral("meta.xml"), QDomNode(meta.value().documentElement())});
    // A presentation opened from a package without a manifest arrives here with a null one. The
    // template goes into the model, not just the entry, so later saves use the same element.
    if (model.xmlDocManifest.isNull())
        model.xmlDocManifest =
            Xml::parse(DataHelper::strTemplateManifest, true).value().documentElement();
    entries.append({QStringLiteral("META-INF/manifest.xml"), QDomNode(model.xmlDocManifest)});

    const QVariantList images =
        DataHelper::instance().processManifestData().value(QStringLiteral("imageData")).toList();
    // Whatever the caller had in the list is discarded, so it holds this save's pictures alone.
    pictures.clear();
    for (const QVariant& v : images) {
        const QVariantMap image = v.toMap();
        pictures.append({image.value(QStringLiteral("fileName")).toString(),
                         image.value(QStringLiteral("data")).value<QImage>()});
    }
    // The preview is optional: without a themes screen or a selected bitmap the package simply has
    // no preview entry.
    if (ZorvThemesScreen* themes = m_shell.themes()) {
        const QImage thumbnail = themes->selectedThemeBitmapData();
        if (!thumbnail.isNull())
            entries.append({QStringLiteral("preview/preview.png"), thumbnail});
    }
    return entries;
}

void SaveFlow::stopListening() {
    // Cleared ahead of the store check, so a vanished store cannot leave saving barred for good.
    m_saving = false;
    ShellStore* store = m_shell.store();
    if (!store)
        return;
    auto& d = EventDispatcher::instance();
    d.removeEventListener(store->events(), AIRWebConstants::EVENT_SAVE_COMPLETE, this,
                          &SaveFlow::onComplete);
    d.removeEventListener(store->events(), AIRWebConstants::EVENT_SAVE_FAILED, this,
                          &SaveFlow::onFailed);
}

// A completed save may still report that the server refused it. The chain below shows one message:
// refusals first, then the device cases, with missing pictures ahead of the plain device notice,
// and the ordinary success last.
void SaveFlow::onComplete(Event& e) {
    m_shell.hideOverlay();
    stopListening();
    const bool onDevice = e.data.value(AIRWebController::KEY_SAVED_ON).toString() ==
                          AIRWebController::STR_SAVED_ON_DEVICE;
    const QVariantMap refusal = e.data.value(AIRWebController::KEY_SERVER_REFUSAL).toMap();
    const QString refused = refusal.value(ValidateResponse::KEY_TYPE).toString();
    if (refused == ValidateResponse::STR_SESSION_TIME_OUT)
        m_shell.openQuestion(PopupCustomAlert::STR_TYPE_SESSION_ENDED);
    else if (refused == ValidateResponse::STR_DUPLICATE_LOGIN)
        m_shell.openQuestion(PopupCustomAlert::STR_TYPE_SIGNED_IN_ELSEWHERE);
    else if (!refused.isEmpty())
        m_shell.notice(QStringLiteral("saverefused"),
                       refusedText(refusal.value(ValidateResponse::KEY_MESSAGE).toString()));
    else if (onDevice && e.data.value(AIRWebController::KEY_MISSING_PICTURES).toInt() > 0)
        m_shell.notice(QStringLiteral("savedondevicepicturesmissing"));
    else if (onDevice)
        m_shell.notice(QStringLiteral("savedondevice"));
    else
        m_shell.notice(QStringLiteral("savesuccess"), savedAsMessage(e.data));
    // Reached from each branch above, refusals included: the document counts as saved and the
    // pending action goes on.
    ZorvModel& model = ZorvModel::instance();
    model.hasChanges = false;
    ++model.savedCount;
    model.isWebEnabled = OpenFlow::hasServerId();
    // Copied and forgotten before the action runs, because it may start another save that stores
    // its own action; a forget afterwards would wipe that one.
    const CallBack pending = m_pending;
    const QVariantList args = m_args;
    forget();
    if (pending)
        pending(args);
    // Asked for after the action, which may have closed the editor.
    if (ZorvEditorScreen* editor = m_shell.editor())
        editor->updateDocName();
}

QString SaveFlow::refusedText(const QString& serverMessage) {
    const QString kept =
        UserAlertsController::instance().getAlertMessage(QStringLiteral("saverefused"));
    if (serverMessage.trimmed().isEmpty())
        return kept;
    // The server's text is trimmed and cut to 200 characters, so a 350-character message loses its
    // last 150. Both values go into one arg call, so a "%1" inside the server's text stays
    // literal.
    return QStringLiteral("%1 (%2)").arg(kept, serverMessage.trimmed().left(200));
}

// Empty when the report names no differing file. Otherwise a taken name and a changed character
// get separate wordings: asked for "Talk" and saved as "Talk 2" with the name taken, the first
// sentence below names both.
QString SaveFlow::savedAsMessage(const QVariantMap& report) const {
    const QString savedAs = report.value(AIRWebController::KEY_SAVED_AS).toString();
    if (savedAs.isEmpty())
        return {};
    if (report.value(AIRWebController::KEY_NAME_TAKEN).toBool())
        return QStringLiteral("Saved as \u201C%1\u201D: another presentation in your documents "
                              "folder is already named \u201C%2\u201D and was left as it is.")
            .arg(savedAs, m_askedName);
    return QStringLiteral("Saved in your documents folder as \u201C%1\u201D, since a file name "
                          "cannot hold every character of \u201C%2\u201D.")
        .arg(savedAs, m_askedName);
}

// The pending action is dropped without running, and hasChanges stays as it was, so the document
// still counts as unsaved. An event without data goes to the overload that takes none.
void SaveFlow::onFailed(Event& e) {
    m_shell.hideOverlay();
    stopListening();
    if (e.data.isEmpty())
        m_shell.checkValidateResponse();
    else
        m_shell.checkValidateResponse(e.data);
    forget();
}

} // namespace zorv
