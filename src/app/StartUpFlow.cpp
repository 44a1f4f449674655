#include "app/StartUpFlow.h"

#include "app/OpenFlow.h"
#include "app/ResourceTables.h"
#include "app/ShellStore.h"
#include "app/SignInFlow.h"
#include "app/Zorv.h"
#include "doclist/ZorvDocListScreen.h"
#include "export/services/OAuthHelper.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/CredentialStore.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/KeyValueStore.h"
#include "store/AIRWebConstants.h"
#include "store/AIRWebController.h"
#include "store/server/ValidateLogin.h"
#include "ui/PopupCustomAlert.h"

#include <QPointer>

namespace zorv {

StartUpFlow::StartUpFlow(Zorv& shell) : m_shell(shell) {}

StartUpFlow::~StartUpFlow() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

QString StartUpFlow::workingFolder() {
    return ManageModel::instance().appStorageDirectory.path() + QLatin1Char('/') +
           AIRWebConstants::STR_TEMPORARY_FOLDER;
}

bool StartUpFlow::skipRemembered() {
    const KeyValueStore status(SO_LOGIN_STATUS);
    return !status.data().isEmpty() && status.value(KEY_SKIP).toString() == QLatin1String("true");
}

void StartUpFlow::start() {
    // The secrets the run needs are read before the chain begins, so that
    // nothing in it waits for the credential store (nor lets other events in
    // while it waits).
    m_shell.showOverlay(Zorv::MSG_LOADING);
    QStringList keys{ValidateLogin::STR_ACCOUNT_PASSWORD_ENTRY,
                     ValidateLogin::STR_REMEMBERED_PASSWORD_ENTRY};
    keys += OAuthHelper::credentialKeys();
    QPointer<StartUpFlow> self = this;
    CredentialStore::instance().preload(keys, [self] {
        if (self)
            self->startChain();
    });
}

void StartUpFlow::startChain() {
    ShellStore* store = m_shell.store();
    if (!store) {
        // No document store in this build: go on as a start without a file.
        FrameClock::instance().schedule(0, this, [this] { report(QString()); });
        return;
    }
    store->setDocumentFile(QStringLiteral("content.xml"), QString());
    store->setDocumentFile(QStringLiteral("manifest.xml"), QStringLiteral("META-INF/"));
    EventDispatcher::instance().addEventListener(store->events(),
                                                 AIRWebConstants::EVENT_APPLICATION_INIT_COMPLETE,
                                                 this, &StartUpFlow::onInitComplete);
    EventDispatcher::instance().addEventListener(store->events(),
                                                 AIRWebController::EVENT_LAUNCH_FILE_WAITING, this,
                                                 &StartUpFlow::onLaunchFileWaiting);
    store->setTemporaryFolder(workingFolder());
    store->initApplication();
}

void StartUpFlow::onInitComplete(Event& e) {
    report(e.data.value(QStringLiteral("type")).toString());
}

void StartUpFlow::report(const QString& type) {
    if (ZorvModel::instance().xmlAppThemes.isNull())
        ResourceTables::load();
    if (!m_taken)
        m_wasOnline = ManageModel::instance().isNetStatus;
    if (ShellStore* store = m_shell.store())
        EventDispatcher::instance().addEventListener(store->events(),
                                                     AIRWebConstants::EVENT_NET_STATUS_CHANGE, this,
                                                     &StartUpFlow::onNetStatus);

    const bool first = !m_taken;
    if (type == AIRWebConstants::STR_SHOW_SPLASH_SCREEN) {
        m_shell.loadThemes();
    } else if (type == AIRWebConstants::STR_SHOW_ACTIVATION_SCREEN) {
        if (skipRemembered())
            m_shell.loadThemes();
        else
            m_shell.signIn().showLogin(false);
    } else if (type == AIRWebConstants::STR_INIT_FILE_PARAM) {
        // A handed-over file opens in the editor, also after a direct play.
        ZorvModel::instance().isDirectPlay = false;
        m_shell.showOverlay(Zorv::MSG_OPENING);
        m_shell.openFlow().listenForOpen();
    } else if (first) {
        // The empty type (a handed-over file that was missing), and any type
        // this shell does not know, still lead to a first screen.
        m_shell.loadThemes();
    }
    m_taken = true;
}

void StartUpFlow::onLaunchFileWaiting(Event&) {
    // A file handed over while the open presentation has unsaved changes:
    // the "saveDoc" question first, then the file (after the save on Yes).
    m_shell.openQuestion(
        PopupCustomAlert::STR_TYPE_SAVE_DOC,
        [this](const QVariantList&) {
            if (ShellStore* store = m_shell.store())
                store->openWaitingLaunchFile();
        },
        {},
        [this] {
            if (ShellStore* store = m_shell.store())
                store->dropWaitingLaunchFile();
        });
}

void StartUpFlow::onNetStatus(Event&) {
    // Losing the server changes where saves go: the user is told, and told
    // again when it is back.
    const bool online = ManageModel::instance().isNetStatus;
    if (m_wasOnline && !online) {
        m_shell.notice(QStringLiteral("workingoffline"));
        m_toldOffline = true;
    } else if (online && m_toldOffline) {
        m_shell.notice(QStringLiteral("backonline"));
        m_toldOffline = false;
    }
    m_wasOnline = online;
    if (ZorvDocListScreen* list = m_shell.docList()) {
        list->updateWebOptions();
        list->init(false);
    }
}

} // namespace zorv
