/*
 * Maps a module name to the paths of that theme's files. An object comes only from forModule,
 * which tests the name and resolves the folder below a resources root; the accessors then just
 * join strings. None of this looks at the disk for the files themselves, so callers must check
 * that a file exists before relying on it.
 */
#include "themes/ThemeFolder.h"

#include "model/Constants.h"
#include "platform/Paths.h"
#include "render/module/ModuleLoader.h"
#include "themes/TextEffectFile.h"
#include "themes/ThemeEntry.h"
#include "themes/ThemeStyleFile.h"

namespace zorv {

std::optional<ThemeFolder> ThemeFolder::forModule(const QString& module) {
    return forModule(module,
                     Paths::instance().storageFolder() + Constants::LOCAL_RESOURCES_FOLDER_NAME);
}

std::optional<ThemeFolder> ThemeFolder::forModule(const QString& module,
                                                  const QString& resourcesRoot) {
    // Tested before the name becomes part of a path, so a name such as "../x" never reaches the
    // resolver.
    if (!ThemeEntry::isValidModuleName(module))
        return std::nullopt;
    const auto path = Paths::resolveUnder(resourcesRoot, QStringLiteral("template/") + module);
    if (!path)
        return std::nullopt;
    ThemeFolder f;
    f.m_module = module;
    f.m_path = *path;
    return f;
}

QString ThemeFolder::styleFile() const {
    return m_path + QLatin1Char('/') + ThemeStyleFile::FILE_NAME;
}
QString ThemeFolder::textEffectFile() const {
    return m_path + QLatin1Char('/') + TextEffectFile::FILE_NAME;
}
QString ThemeFolder::headerModule() const {
    return m_path + QStringLiteral("/header") + ModuleLoader::MODULE_EXTENSION;
}
QString ThemeFolder::endModule() const {
    return m_path + QStringLiteral("/end") + ModuleLoader::MODULE_EXTENSION;
}
QString ThemeFolder::thumbnail() const {
    // The picture is named after its folder: module "Abc" gives "Abc/Abc.jpg" below the template
    // folder.
    return m_path + QLatin1Char('/') + m_module + QStringLiteral(".jpg");
}
QString ThemeFolder::thumbnail2x() const {
    return m_path + QLatin1Char('/') + m_module + QStringLiteral("@2x.jpg");
}

} // namespace zorv
