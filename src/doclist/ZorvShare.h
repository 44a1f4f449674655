#pragma once

#include "doclist/ZorvSharePopup.h"
#include "store/server/DataController.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QUrl>

namespace zorv {

// The share settings of the open server presentation: publishes it under a
// public link (or stops that), copies the link and hands it to the share
// pages of Facebook and Twitter in the system browser. The popup starts not
// shared; only a successful reply changes its state. It raises no event.
class ZorvShare : public ZorvSharePopup {
    Q_OBJECT
public:
    explicit ZorvShare(QGraphicsItem* parent = nullptr);
    ~ZorvShare() override;

    bool isPublicDoc() const { return m_public; }

    void shareDoc();
    void unShareDoc();
    // The form fields of the sharing request.
    static DataController::FormFields getParams(bool publicDoc = true);
    void closePopup() override;

    // appBaseURL + "openWebDoc.do?docId=" + the server id.
    static QString publicLink();
    static QUrl facebookShareUrl(const QString& link);
    static QUrl twitterShareUrl(const QString& link);

    void copyLink();
    void shareOnFacebook();
    void shareOnTwitter();

    // For tests and the looks sheet.
    UIButton* mainButton() const { return m_main; }
    UILabel* statusLine() const { return m_status; }
    SpriteTextFeild* linkField() const { return m_link; }
    UIButton* copyButton() const { return m_copy; }
    UIButton* facebookButton() const { return m_facebook; }
    UIButton* twitterButton() const { return m_twitter; }

protected:
    void sizeChanged() override;

private:
    void send(bool publicDoc);
    void onResult(bool publicDoc, const QVariantMap& result);
    void enterShared();
    void enterNotShared();
    void buildSharedRows();
    void removeSharedRows();
    void layout();

    QPointer<UILabel> m_title;
    QPointer<UILabel> m_status;
    QPointer<UIButton> m_main;
    // The rows of the shared state.
    QPointer<UILabel> m_linkInfo;
    QPointer<SpriteTextFeild> m_link;
    QPointer<UIButton> m_copy;
    QPointer<UILabel> m_shareVia;
    QPointer<UIButton> m_facebook;
    QPointer<UIButton> m_twitter;
    bool m_public = false;
    bool m_closed = false;
    bool m_laying = false;
};

} // namespace zorv
