#include "platform/OnDemandModule.h"

#include "platform/PlatformLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <memory>

namespace zorv {

namespace {
QHash<QString, std::shared_ptr<QLibrary>>& loaded() {
    static QHash<QString, std::shared_ptr<QLibrary>> libraries;
    return libraries;
}
} // namespace

QString OnDemandModule::filePath(const char* name) {
    if (!QCoreApplication::instance())
        return {};
    const QString file = QStringLiteral("libzorv_%1.so").arg(QLatin1String(name));
    const QDir binary(QCoreApplication::applicationDirPath());
    // Installed: the library folder beside the binary's.
    QStringList folders{
        binary.filePath(QStringLiteral("../") + QStringLiteral(ZORV_MODULE_INSTALL_DIR))};
    // In a build tree (the one folder above the binary that holds CMake's
    // cache): its module folder. The binary names no build folder of its own.
    QDir up = binary;
    for (int level = 0; level < 6; ++level) {
        if (up.exists(QStringLiteral("CMakeCache.txt"))) {
            folders << up.filePath(QStringLiteral(ZORV_MODULE_BUILD_FOLDER));
            break;
        }
        if (!up.cdUp())
            break;
    }
    for (const QString& folder : folders) {
        const QFileInfo info(folder + QLatin1Char('/') + file);
        if (info.isFile())
            return info.canonicalFilePath();
    }
    return {};
}

bool OnDemandModule::isPresent(const char* name) {
    return isLoaded(name) || !filePath(name).isEmpty();
}

bool OnDemandModule::isLoaded(const char* name) {
    const auto it = loaded().constFind(QLatin1String(name));
    return it != loaded().constEnd() && (*it)->isLoaded();
}

void* OnDemandModule::resolve(const char* name, const char* symbol) {
    auto& libraries = loaded();
    auto it = libraries.find(QLatin1String(name));
    if (it == libraries.end()) {
        // A failed load is not tried again in the same run.
        auto library = std::make_shared<QLibrary>(filePath(name));
        if (library->fileName().isEmpty())
            qCWarning(lcPlatform) << "module" << name << "is not installed";
        else if (!library->load())
            qCWarning(lcPlatform).noquote() << "module" << name << "-" << library->errorString();
        it = libraries.insert(QLatin1String(name), library);
    }
    if (!(*it)->isLoaded())
        return nullptr;
    return reinterpret_cast<void*>((*it)->resolve(symbol));
}

} // namespace zorv
