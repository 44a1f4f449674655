#pragma once

#include "store/server/DataController.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <optional>

namespace zorv {

// Finds out whether the presentation in the working folder is a server
// presentation, asks the server for its details and the user's rights, and
// tells whether the server holds a newer version ("permissionLoaded" on this
// object: {result "Success", docId (absent for none), serverUpdate} or the
// failed result object). The details are kept in the working folder as
// "docInfo.xml".
class DocPermissionEnforcer : public DataController {
    Q_OBJECT
    struct Lock {};

public:
    inline static const QString FILE_DOC_INFO = QStringLiteral("docInfo.xml");
    inline static const QString KEY_DOC_ID = QStringLiteral("docId");
    inline static const QString KEY_SERVER_UPDATE = QStringLiteral("serverUpdate");

    static DocPermissionEnforcer& instance();
    explicit DocPermissionEnforcer(Lock) {}

    // Reports at once (within the call) when there is no id to ask about.
    void getDocumentPermissions(const std::optional<QString>& docId);
    // Forgets the details and sets every right false.
    void clear();

    bool isRead() const { return m_read; }
    bool isEdit() const { return m_edit; }
    bool isClone() const { return m_clone; }
    bool isPublic() const { return m_public; }
    bool isOwner() const { return m_owner; }
    // The details of the open presentation; null when none.
    QDomElement xmlDocInfo() const { return m_docInfo.documentElement(); }
    // The server's version stamp from the last successful answer.
    QString timestamp() const { return m_timestamp; }

    // Each right true exactly when its attribute is "true".
    void applyPermissions(const QDomElement& permissions);

    // The working folder the check reads and writes.
    static QString workingFolder();

protected:
    void report(const QVariantMap& result) override;

private:
    void answer(const QVariantMap& result, const QByteArray& replyText);
    void dispatchResult(const QVariantMap& data);
    static QString stampOf(const QDomElement& details);

    bool m_read = false, m_edit = false, m_clone = false, m_public = false, m_owner = false;
    QDomDocument m_docInfo;
    QString m_timestamp;
    QString m_id;
    bool m_online = false;
    bool m_waiting = false;
};

} // namespace zorv
