#pragma once

#include "store/package/PackageFileEntry.h"
#include "ui/panels/CallBack.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace zorv {

class Event;
class Zorv;

// Saving the open presentation: the name prompt first when it has no name,
// then the parts handed to the store under the overlay "Saving..."; on
// success the notice "savesuccess", the flags and the pending action (what
// was waiting for the save, such as leaving for the document list); on
// failure the failure's notice and the presentation stays changed.
class SaveFlow : public QObject {
    Q_OBJECT
public:
    explicit SaveFlow(Zorv& shell);
    ~SaveFlow() override;

    // saveDocData: with an optional pending action and its arguments.
    void save(CallBack pending = {}, QVariantList args = {});
    // The package file entries of a save, in order (content, meta,
    // manifest, and the preview when the themes screen holds a thumbnail).
    // Marks the manifest's new pictures handed over and returns them in
    // pictures.
    QList<PackageFileEntry> buildEntries(QList<PackageFileEntry>& pictures);

    bool hasPending() const { return bool(m_pending); }
    bool isSaving() const { return m_saving; }
    // A name that needs the prompt first.
    static bool needsName(const QString& name);

private:
    void onComplete(Event& e);
    void onFailed(Event& e);
    // The notice of a save the server refused, with the server's reason.
    static QString refusedText(const QString& serverMessage);
    void stopListening();
    void forget();
    // The success notice's text when the presentation was saved under
    // another name than its own; empty otherwise.
    QString savedAsMessage(const QVariantMap& report) const;

    Zorv& m_shell;
    CallBack m_pending;
    QVariantList m_args;
    bool m_saving = false;
    QString m_askedName;
};

} // namespace zorv
