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
#include "themes/ZorvThemesScreen.h"

#include <QImage>

namespace zorv {

SaveFlow::SaveFlow(Zorv& shell) : m_shell(shell) {}

SaveFlow::~SaveFlow() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

bool SaveFlow::needsName(const QString& name) {
    return name.isEmpty() || name == QLatin1String("undefined") ||
           name == QLatin1String("undefined.zorv");
}

void SaveFlow::forget() {
    m_pending = {};
    m_args = {};
}

void SaveFlow::save(CallBack pending, QVariantList args) {
    m_pending = pending;
    m_args = args;
    if (needsName(ManageModel::instance().strDocName)) {
        m_shell.hideOverlay();
        m_shell.closePopup();
        // The prompt resumes this very save, pending action included.
        const CallBack resume = [this](const QVariantList& a) {
            save(a.value(0).value<CallBack>(), a.value(1).toList());
        };
        const QVariantList resumeArgs{QVariant::fromValue(pending), QVariant(args)};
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
    const bool server = model.isWebEnabled && ManageModel::instance().isNetStatus;
    auto& d = EventDispatcher::instance();
    d.addEventListener(store->events(), AIRWebConstants::EVENT_SAVE_COMPLETE, this,
                       &SaveFlow::onComplete);
    d.addEventListener(store->events(), AIRWebConstants::EVENT_SAVE_FAILED, this,
                       &SaveFlow::onFailed);
    QList<PackageFileEntry> pictures;
    const QList<PackageFileEntry> entries = buildEntries(pictures);
    m_saving = true;
    store->initFileSave(server, ManageModel::instance().strDocName, entries, entries + pictures);
}

QList<PackageFileEntry> SaveFlow::buildEntries(QList<PackageFileEntry>& pictures) {
    ZorvModel& model = ZorvModel::instance();
    QList<PackageFileEntry> entries;
    entries.append({QStringLiteral("content.xml"), QDomNode(model.xmlDocContent)});
    const Result<QDomDocument> meta = Xml::parse(DataHelper::strTemplateMeta, true);
    entries.append({QStringLiteral("meta.xml"), QDomNode(meta.value().documentElement())});
    if (model.xmlDocManifest.isNull())
        model.xmlDocManifest =
            Xml::parse(DataHelper::strTemplateManifest, true).value().documentElement();
    entries.append({QStringLiteral("META-INF/manifest.xml"), QDomNode(model.xmlDocManifest)});

    const QVariantList images =
        DataHelper::instance().processManifestData().value(QStringLiteral("imageData")).toList();
    pictures.clear();
    for (const QVariant& v : images) {
        const QVariantMap image = v.toMap();
        pictures.append({image.value(QStringLiteral("fileName")).toString(),
                         image.value(QStringLiteral("data")).value<QImage>()});
    }
    if (ZorvThemesScreen* themes = m_shell.themes()) {
        const QImage thumbnail = themes->selectedThemeBitmapData();
        if (!thumbnail.isNull())
            entries.append({QStringLiteral("preview/preview.png"), thumbnail});
    }
    return entries;
}

void SaveFlow::stopListening() {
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

void SaveFlow::onComplete(Event&) {
    m_shell.hideOverlay();
    m_shell.notice(QStringLiteral("savesuccess"));
    stopListening();
    ZorvModel& model = ZorvModel::instance();
    model.hasChanges = false;
    ++model.savedCount;
    model.isWebEnabled = OpenFlow::hasServerId();
    const CallBack pending = m_pending;
    const QVariantList args = m_args;
    forget();
    if (pending)
        pending(args);
    if (ZorvEditorScreen* editor = m_shell.editor())
        editor->updateDocName();
}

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
