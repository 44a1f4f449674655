#pragma once

#include <QByteArray>
#include <QString>

namespace zorv::test {

// The social provider part of the loopback document server: the provider
// page it serves itself, which sends the browser on to the end address
// "dummyRedirect.do...&authCreds=<record>", and how the confirmation
// "authUser.do" answers. What a test can make the provider do:
struct SocialProvider {
    bool facebookTail = false;       // the end address ends in "#_=_"
    bool providerFails = false;      // the record's status is "1"
    QString failureMsg;              // the record's msg when it fails
    bool withoutCreds = false;       // an end address without "&authCreds="
    bool foreignEnd = false;         // the page sends the browser to another host
    bool refuseConfirmation = false; // "authUser.do" answers status "1"
    QString recordUser;              // the user named in the end address (default: the account)
    QString confirmAs;               // the user the confirmation names (default: the account)
    bool holdPage = false;           // the page waits for its Continue link to be followed
    bool byRedirect = false;         // the provider answers with an HTTP redirect instead of a page

    // The start reply: the provider page's address as the root's first child.
    static QByteArray startReply(const QString& baseUrl, const QString& provider);
    // The credentials record as the end address carries it.
    static QString record(bool ok, const QString& msg, const QString& user, const QString& id,
                          const QString& key);
    QString endAddress(const QString& baseUrl, const QString& record) const;
    // A page that sends the browser on to the address, at once unless held.
    static QByteArray page(const QString& endAddress, bool hold = false);
    // The address a provider page sends on to, read back from the page.
    static QString sendsOnTo(const QByteArray& page);
};

} // namespace zorv::test
