#pragma once

#include <QString>
#include <optional>

namespace zorv {

// The files of one installed theme, under "projectResources/template/<module>/"
// of the storage folder (or of another resources root, for the package copy).
class ThemeFolder {
public:
    // None when the module is not a plain name of letters and digits.
    static std::optional<ThemeFolder> forModule(const QString& module);
    static std::optional<ThemeFolder> forModule(const QString& module,
                                                const QString& resourcesRoot);

    QString module() const { return m_module; }
    QString path() const { return m_path; }
    QString styleFile() const;      // theme.xml
    QString textEffectFile() const; // textEffect.xml
    QString headerModule() const;   // header.zam
    QString endModule() const;      // end.zam
    QString thumbnail() const;      // <module>.jpg
    QString thumbnail2x() const;    // <module>@2x.jpg

private:
    QString m_module;
    QString m_path;
};

} // namespace zorv
