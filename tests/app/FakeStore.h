/*
 * Plays the store's side of opening and saving from answers the test prepares. Each request is
 * logged first and then answered by an event on target, the object that events() hands out for
 * listening. Because the answer comes before the request returns, openAnswer, saveFailure and
 * answerSaves must be set beforehand. An open without a prepared answer stays pending until the
 * test dispatches one.
 */
#pragma once

#include "app/ShellStore.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "store/AIRWebConstants.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zorv::test {

// A document store that records what the shell asks and answers as told:
// opens and saves answer within the call, as a local package does.
class FakeStore : public ShellStore {
public:
    QObject* events() override { return &target; }
    AIRWebController* controller() override { return nullptr; }

    void setDocumentFile(const QString& fileName, const QString& path) override {
        documentFiles << path + fileName;
    }
    void setTemporaryFolder(const QString& folder) override { workingFolders << folder; }
    void initApplication() override { ++initApplications; }
    void initOpenFile(const QString& docId) override {
        // The prefix keeps both kinds of open in one ordered list: id 55 is logged as "server:55",
        // Plan.zorv as "local:Plan.zorv".
        opens << QStringLiteral("server:") + docId;
        answerOpen();
    }
    void initOpenLocalFile(const QString& fileName) override {
        opens << QStringLiteral("local:") + fileName;
        answerOpen();
    }
    void initFileSave(bool serverSave, const QString& name, const QList<PackageFileEntry>& entries,
                      const QList<PackageFileEntry>& changed) override {
        Save s{serverSave, name, entries, changed};
        saves << s;
        // With answerSaves off the save stays running, and the test ends it by dispatching the
        // outcome itself.
        if (!answerSaves)
            return;
        if (saveFailure)
            dispatch(AIRWebConstants::EVENT_SAVE_FAILED, *saveFailure);
        else
            dispatch(AIRWebConstants::EVENT_SAVE_COMPLETE);
    }
    void openWaitingLaunchFile() override { ++waitingOpened; }
    void dropWaitingLaunchFile() override { ++waitingDropped; }

    void dispatch(const EventName& type, const QVariantMap& data = {}) {
        UIEvent e(type, false, false, data);
        EventDispatcher::instance().dispatchEvent(&target, e);
    }
    void report(const QString& type) {
        dispatch(AIRWebConstants::EVENT_APPLICATION_INIT_COMPLETE,
                 {{QStringLiteral("type"), type}});
    }
    // The next open succeeds with these texts.
    void openWith(const QString& content, const QString& manifest = {}) {
        // The answer is not used up: later opens get it too, until it is replaced.
        QVariantMap texts{{QStringLiteral("/content.xml"), content}};
        // Null and empty differ here. Leaving the argument out gives a null string and no manifest
        // entry, while an empty non-null string would add an empty one.
        if (!manifest.isNull())
            texts.insert(QStringLiteral("/META-INF/manifest.xml"), manifest);
        openAnswer = QVariantMap{{QStringLiteral("result"), QStringLiteral("Success")},
                                 {QStringLiteral("xmlData"), texts}};
    }
    void openFails(const QString& msg, const QVariantMap& more = {}) {
        // The extra fields go in first, so "result" and "msg" win over equal keys in more.
        QVariantMap data = more;
        data.insert(QStringLiteral("result"), QStringLiteral("Fault"));
        data.insert(QStringLiteral("msg"), msg);
        openAnswer = data;
    }

    struct Save {
        bool server;
        QString name;
        QList<PackageFileEntry> entries;
        QList<PackageFileEntry> changed;
    };

    QObject target;
    QStringList documentFiles, workingFolders, opens;
    int initApplications = 0, waitingOpened = 0, waitingDropped = 0;
    std::optional<QVariantMap> openAnswer;
    QList<Save> saves;
    bool answerSaves = true;
    // While set, each answered save fails with this data.
    std::optional<QVariantMap> saveFailure;

private:
    void answerOpen() {
        if (openAnswer)
            dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED, *openAnswer);
    }
};

} // namespace zorv::test
