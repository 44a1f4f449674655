#pragma once

#include "platform/EventName.h"
#include "ui/UIView.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

class QGraphicsTextItem;

namespace zorv {

class BoxDrop;
class UILabel;
class BoxDropFolderListItemRender;
class Event;

// The export popup's Dropbox panel: signs in through BoxDrop, walks the
// folder tree and uploads the exported file into the folder listed last.
class BoxExport : public UIView, private EventNameTable {
    Q_OBJECT
public:
    // After an upload; the alert of the same key has been shown.
    inline static const EventName EVENT_EXPORT_SUCCESS = name(u"exportboxsuccess");

    explicit BoxExport(QGraphicsItem* parent = nullptr);
    ~BoxExport() override;

    void setExportTo(const QString& location);
    QString exportTo() const { return _exportTo; }
    void uploadFilesToBox(const QVariantList& entries);
    void removeDropBox();
    void removeAllItems();

    void initDropBox();
    void getBoxFolders(const QString& id = {}, bool push = true);
    void traverseBackBoxFolders();

    bool isAuthenticated = false;
    QStringList arrFoldersID;

    // What the user sees, for the popup and its tests.
    QString currentFolderText() const;
    QString statusText() const;
    bool statusShown() const;
    UILabel* statusLabel() const { return lblError; }
    bool authenticateShown() const;
    bool folderUpShown() const;
    QList<BoxDropFolderListItemRender*> rows() const;
    BoxDrop* client() const;
    QString lastNotice() const { return m_lastNotice; }

protected:
    void sizeChanged() override;

private:
    void placeStatus();
    void onLogin(Event& e);
    void onListing(Event& e);
    void onUpload(Event& e);
    void onRowTap(Event& e);
    void clearList();
    void showStatus(const QString& text);
    void notice(const QString& key, const QString& message = {});
    void raiseDone();

    QString _exportTo;
    QPointer<BoxDrop> m_client;
    QGraphicsTextItem* lblBoxCurrentFolder = nullptr;
    UILabel* lblError = nullptr;
    UIView* listBoxFolder = nullptr;
    UIView* btnAuthenticateBox = nullptr;
    UIView* btnBack = nullptr;
    QString m_lastNotice;
};

} // namespace zorv
