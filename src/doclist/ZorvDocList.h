#pragma once

#include "doclist/DocumentListItemRender.h"
#include "doclist/ZorvDocListScreen.h"
#include "store/server/DocumentListController.h"
#include "ui/TouchList.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QVariantMap>

namespace zorv {

class AIRWebController;
class DocumentActions;
class Event;
class UIEvent;
class ViewName;

// The home screen: a top bar (product label, Create, Sort, Help, the account
// buttons Login and Logout, the Local files / Online files switch) over a
// drag-scrolled list of document rows, from the documents folder or from the
// server, and the actions on them. It reports to the shell through events
// only (see ZorvDocListScreen).
class ZorvDocList : public ZorvDocListScreen {
    Q_OBJECT
public:
    explicit ZorvDocList(AIRWebController* store, QGraphicsItem* parent = nullptr);
    ~ZorvDocList() override;

    void init(bool online = false) override;
    void updateWebOptions() override;
    void applyLocalization() override;
    bool hasPopUp() const override { return !m_popup.isNull(); }
    void closePopup() override;
    void clear() override;

    // Test and layout access.
    QList<DocumentListItemRender*> rows() const;
    DocumentListItemRender* selectedRow() const;
    void selectRow(DocumentListItemRender* row);
    QGraphicsObject* popup() const { return m_popup; }
    QGraphicsObject* emptyLogo() const;
    bool sortFlag() const { return m_sortDesc; }
    UIButton* createButton() const { return m_create; }
    UIButton* sortButton() const { return m_sort; }
    UIButton* helpButton() const { return m_help; }
    UIButton* loginButton() const { return m_login; }
    UIButton* logoutButton() const { return m_logout; }
    UIButton* localToggle() const { return m_local; }
    UIButton* onlineToggle() const { return m_online; }
    TouchList* list() const { return m_list; }

    // The actions, as the buttons run them.
    void createDoc();
    void sortRows();
    void rowAction(const QString& code);

protected:
    void sizeChanged() override;
    void addedToStage() override;

private:
    void buildTopBar();
    void layout();
    void layoutAccountButtons();
    void drawBands();
    double listTop() const;
    void localLoad();
    void onlineLoad();
    void localListLoaded(UIEvent& e);
    void onlineListLoaded(UIEvent& e);
    // The rows of a listing's "documents", the list then counted as shown.
    void showDocuments(const QDomElement& root);
    void showRows(const QList<QDomElement>& documents);
    void placeRows();
    void emptyCheck();
    void removeLogo();

    void openPopup(QGraphicsObject* popup, double height);
    void placePopup();
    void popupAnswer(Event& e);
    void openNamePrompt(const ViewName& type);

    void deleteDoc();
    void duplicateDoc(const QString& name);
    void uploadDoc(const QString& name);
    void downloadDoc(const QString& name);
    void failureRule(const QVariantMap& result);
    void logout();

    void showBusy(bool show);
    void requestView(const ViewName& screen);
    void openDoc(const QString& type, bool newDoc);

    void onLocalToggle();
    void onOnlineToggle();
    void onLogin();
    void onRowButton(Event& e);

    QPointer<AIRWebController> m_store;
    DocumentActions* m_actions = nullptr;
    QPointer<DocumentListController> m_requester;
    bool m_sortDesc = false;
    bool m_listShown = false;
    bool m_cleared = false;

    QPointer<UILabel> m_product;
    QPointer<UIButton> m_create;
    QPointer<UIButton> m_sort;
    QPointer<UIButton> m_help;
    QPointer<UIButton> m_login;
    QPointer<UIButton> m_logout;
    QPointer<UIButton> m_local;
    QPointer<UIButton> m_online;
    QPointer<TouchList> m_list;
    QPointer<UIView> m_column;
    QList<QPointer<DocumentListItemRender>> m_rows;
    QPointer<UIButton> m_logo;
    QPointer<QGraphicsObject> m_popup;
};

} // namespace zorv
