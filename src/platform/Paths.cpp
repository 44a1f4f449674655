/*
 * Works out the folders the app reads and writes, and the files below them. A folder held by the
 * object comes first, then an environment variable, then a default. Relative names go through
 * resolveUnder, which refuses those that would lead outside the folder; appFile and storageFile
 * turn a refusal into an empty string.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zorv {

namespace {
QString fromEnv(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}
} // namespace

Paths& Paths::instance() {
    static Paths paths;
    return paths;
}

QStringList Paths::appFolderCandidates() const {
    // A folder set on the object or in the environment is the sole candidate, so the installed
    // folders are not searched as well.
    if (!m_app.isEmpty())
        return {m_app};
    const QString env = fromEnv("ZORV_APP_DIR");
    if (!env.isEmpty())
        return {env};
    const QString binary = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(binary + QStringLiteral("/../share/zorv")), binary};
}

QString Paths::appFolder() const {
    const QStringList candidates = appFolderCandidates();
    for (const QString& folder : candidates)
        if (holdsAppResources(folder))
            return folder;
    // When no candidate holds the resources, the last one is returned all the same: the binary's
    // own folder by default. Callers get a path, not an error.
    return candidates.last();
}

bool Paths::holdsAppResources(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/assets/xml/labels.xml")).isFile() &&
           QFileInfo(folder + QStringLiteral("/config/config.xml")).isFile() &&
           QFileInfo(folder + QStringLiteral("/projectResources")).isDir();
}

QString Paths::storageFolder() const {
    QString folder = m_storage;
    if (folder.isEmpty())
        folder = fromEnv("ZORV_STORAGE_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The storage folder is created whenever it is asked for, so a first run can write to it;
    // documentsFolder creates nothing.
    QDir().mkpath(folder);
    return folder;
}

QString Paths::documentsFolder() const {
    QString folder = m_documents;
    if (folder.isEmpty())
        folder = fromEnv("ZORV_DOCUMENTS_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QString Paths::appFile(const QString& relative) const {
    return resolveUnder(appFolder(), relative).value_or(QString());
}

QString Paths::storageFile(const QString& relative) const {
    return resolveUnder(storageFolder(), relative).value_or(QString());
}

bool Paths::isSafeRelativeName(const QString& relative) {
    if (relative.isEmpty() || relative.contains(QLatin1Char('\\')) || relative.contains(QChar(0)))
        return false;
    if (relative.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(relative))
        return false;
    // Refuses drive names such as "C:file", which have no leading slash.
    if (relative.size() >= 2 && relative.at(1) == QLatin1Char(':'))
        return false;
    const auto parts = relative.split(QLatin1Char('/'));
    for (const QString& p : parts) {
        // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it would
        // stay inside.
        if (p == QLatin1String(".."))
            return false;
    }
    return true;
}

std::optional<QString> Paths::resolveUnder(const QString& root, const QString& relative) {
    if (!isSafeRelativeName(relative))
        return std::nullopt;
    const QString base = QDir::cleanPath(root);
    const QString full = QDir::cleanPath(base + QLatin1Char('/') + relative);
    // The slash after base matters: with base "/data/app", a bare prefix test would also accept
    // "/data/app2/x". The name "." resolves to the folder itself and is allowed.
    if (full != base && !full.startsWith(base + QLatin1Char('/')))
        return std::nullopt;
    return full;
}

} // namespace zorv
