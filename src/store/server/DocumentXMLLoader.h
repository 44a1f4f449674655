#pragma once

#include "store/package/PackageWorkingFolder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace zorv {

class DataController;
class UIEvent;

// Reads the registered package files of the open presentation from the
// working folder, or first downloads them from the server when its copy is
// newer. Reports "docXMLLoaded" on this object: {result "Success", xmlData:
// the texts keyed "/" + path + file name (a missing file has its key with no
// text; no xmlData when the server's archive held nothing)} or a failed
// result object.
class DocumentXMLLoader : public QObject {
    Q_OBJECT
    struct Lock {};

public:
    static DocumentXMLLoader& instance();
    explicit DocumentXMLLoader(Lock) {}

    // Reports within the call unless it downloads.
    void initLoad(const QString& docId, const QList<PackageDocumentFile>& files, bool serverUpdate);
    void cancel();

private:
    void downloaded(const QVariantMap& result);
    void dispatchResult(const QVariantMap& data);

    QList<PackageDocumentFile> m_files;
    QPointer<DataController> m_request;
};

} // namespace zorv
