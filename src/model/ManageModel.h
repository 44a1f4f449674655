#pragma once

#include "model/FontState.h"
#include "model/KeptText.h"
#include "model/StorageFolder.h"

#include <QString>
#include <QStringList>

namespace zorv {

// App-wide settings, the open presentation's identity, the signed-in user and
// server session, and the folders. A plain data holder: every part reads and
// writes the fields directly; it sends no events.
class ManageModel {
public:
    static ManageModel& instance();
    ManageModel(const ManageModel&) = delete;
    ManageModel& operator=(const ManageModel&) = delete;

    QString strAppType;
    QStringList arrDocFileExtensions;
    // May carry the package extension; validateDocName removes it.
    QString strDocName;
    // Null or empty for a presentation kept only on the device.
    QString strDocId;
    QString strUserName;
    // Assigning null or the empty text keeps the stored id; signOut() empties it.
    KeptText strUserId;
    QString strSessionId;
    bool isNetStatus = false;
    bool isIOSVersion = false;
    // Ends with "/"; every server request is this address followed by the endpoint.
    QString appBaseURL;
    // Assigning the empty text means the platform's storage folder.
    StorageFolder appStorageDirectory;
    QString strAndroidDocsDirectoryName;
    double appScaleFactor = 1;
    FontState objTheme;

    // The documents folder holding the packages and exported files: the
    // device's documents folder on iOS, else its sub-folder
    // strAndroidDocsDirectoryName. Created when missing; a failure to create it
    // is left to the caller's later write.
    QString docsStorageDirectory() const;

    // The name without one package extension ("Plan.zorv" -> "Plan").
    QString validateDocName(const QString& name) const;
    // The package extension, equal to strAppType ("zorv").
    QString appFileExtension() const { return strAppType; }

    // The one-time pass of sign-in: n, "\n", secret, "\n\n\n", the time in ms,
    // "\n\n", user, RSA-encrypted (PKCS #1 v1.5) under the key given by the
    // hexadecimal modulus and exponent, as lower-case hex. Empty when the key
    // is not usable (not hexadecimal, too small).
    static QString encPass(const QString& n, const QString& secret, const QString& user,
                           const QString& modulus, const QString& exponent);
    // The same with the time given (ms since 1970).
    static QString encPass(const QString& n, const QString& secret, const QString& user,
                           const QString& modulus, const QString& exponent, qint64 timeMs);
    // The plain text that encPass encrypts.
    static QString passText(const QString& n, const QString& secret, const QString& user,
                            qint64 timeMs);
    // Encrypts the UTF-8 bytes of text block by block; empty on an unusable key.
    static QString encryptKey(const QString& text, const QString& modulus, const QString& exponent);

    // Forgets the open presentation's name and id.
    void clear();
    // Sign-out: empties the user name, user id and session id.
    void signOut();

private:
    ManageModel() = default;
};

} // namespace zorv
