#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace zorv {

// The file and server work behind the document list's actions, without any
// view: packages in the documents folder (copy, delete, the sample) and the
// server requests (delete, clone, upload, download). Server answers come
// back once through the callback as a result object (result, type, message,
// xmlResult); destroying the object cancels what is in flight silently.
class DocumentActions : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QVariantMap& result)>;

    inline static const QString STR_SAMPLE_FILE = QStringLiteral("Sample zorv.zorv");
    inline static const QString STR_URL_DELETE = QStringLiteral("deleteDocsX.do");
    inline static const QString STR_URL_CLONE = QStringLiteral("secureDocumentCloneDocX.do");
    inline static const QString STR_URL_IMPORT =
        QStringLiteral("secureDocumentNewDocImportAIRX.do");
    inline static const QString STR_URL_EXPORT = QStringLiteral("exportDoc.do");

    explicit DocumentActions(QObject* parent = nullptr);

    // The package of a name in the documents folder; "" when the name would
    // leave the folder.
    static QString packagePath(const QString& name);
    static bool packageExists(const QString& name);

    // Copies the app package's sample into the documents folder when it is
    // missing there. True when it copied.
    static bool copySampleWhenMissing();
    // Copies the package of name to newName; false when there is none to
    // copy or newName is taken (nothing is replaced).
    static bool duplicateLocal(const QString& name, const QString& newName);
    // Deletes the package of name; a package already gone is no failure.
    static bool deleteLocal(const QString& name);
    // Base64 of the standard alphabet with a line feed after every 76 characters.
    static QByteArray base64Lines(const QByteArray& data);
    // A free package name: name itself, else "name 2", "name 3", ...
    static QString freeName(const QString& name);

    void serverDelete(const QString& docId, Done done);
    void serverClone(const QString& docId, const QString& newName, Done done);
    // Fails with serverFailure at once (within the call) when the package is gone.
    void upload(const QString& name, const QString& newName, Done done);
    // Writes the reply into the documents folder as newName (or a free
    // variant of it, never replacing a package); result "Success" with
    // fileName, or "Fault" with type "serverFailure" and nothing written.
    void download(const QString& docId, const QString& newName, Done done);
};

} // namespace zorv
