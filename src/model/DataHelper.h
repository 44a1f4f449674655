#pragma once

#include "model/XmlTree.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QVariantMap>

class QTextDocument;

namespace zorv {

// Operations on the open presentation's XML (templates, manifest, theme
// lookup, chart items) and on its texts (labels, tooltips, slide queries,
// "!!" highlight styling). The presentation itself lives in ZorvModel.
class DataHelper {
public:
    // The property of a text document that holds its field's own format, so
    // highlight styling can go back to it.
    static constexpr const char* DEFAULT_FORMAT_PROPERTY = "zorvDefaultFormat";

    static DataHelper& instance();
    DataHelper(const DataHelper&) = delete;
    DataHelper& operator=(const DataHelper&) = delete;

    // ---- Templates and manifest ------------------------------------------

    // Texts with the XML declaration in front.
    static const QString strTemplateManifest;
    static const QString strTemplateMeta;

    // A new tree each time: root `slides` (theme "marvel") with five slides.
    XmlTree getDocContentTemplate() const;
    // A new tree each time: `manifest` with the content.xml and meta.xml entries.
    XmlTree getDocManifextTempate() const;

    // Appends a `file` entry (type, path, action "append", mediatype when not
    // empty) to ZorvModel::xmlDocManifest.
    void addManifestEntry(const QString& type, const QString& path, const QString& mediatype);
    // {"imageData": list of {"fileName": path, "data": QImage}}: the pictures
    // not yet handed to a save; marks them handed (cache `loaded`, manifest
    // entry loses `mediatype`).
    QVariantMap processManifestData();
    // True when no more than one slide shows the picture.
    bool checkImageReusage(const QString& path) const;

    // ---- Themes and charts -----------------------------------------------

    // The `theme` of the open presentation's root; null when none.
    QString getCurrentTheme() const;
    // The installed entry of the presentation's theme, falling back to the
    // entry of "marvel" (the content keeps its theme name); null when the
    // installed list is not loaded or holds neither.
    QDomElement getCurrentThemeXml() const;
    // Sets the presentation's `theme` and `themeBgColor` from a catalogue entry.
    void updateTheme(const QDomElement& themeEntry);
    // Marks the catalogue's entry purchased, puts a copy at the head of a new
    // installed list (one category c1 "My Themes", an older entry of the same
    // id dropped) and writes it atomically to "projectResources/ThemeList.xml"
    // in the storage folder. False when the catalogue has no such entry or the
    // file could not be written; then the installed list stays as it was.
    bool updateXmlThemeList(const QDomElement& catalogue, const QString& themeId);
    // A sample `chart` item of a new data chart, made in doc (default: the
    // open presentation's document, else a new one).
    QDomElement getXmlCharts(double factor, QDomDocument doc = QDomDocument()) const;

    // ---- Labels and tooltips ---------------------------------------------

    // The tooltip table "assets/xml/en.xml" (root element; null until loaded).
    inline static XmlTree xmlTooltips;

    // The label of a key in ZorvModel::xmlLabel; "Error" while the table is
    // not loaded; null for a key the table does not hold.
    static QString getUiLabel(const QString& key);
    // The tooltip of a key in a group; null while the table is not loaded;
    // empty for an unknown group or key.
    static QString getToolTipText(const QString& key, const QString& group);

    // ---- Slide queries ---------------------------------------------------

    bool checkHasAssets(const QDomElement& slide) const;
    bool hasAssets(const QDomElement& slide) const { return checkHasAssets(slide); }
    int getNumberOfPoints(const QDomElement& slide) const;
    // The icon symbol name of the slide's graphic; the icon itself is made by
    // the UI's IconParser from this name.
    QString getSlideAssetIconName(const QDomElement& slide) const;

    // ---- Highlight styling -----------------------------------------------

    inline static const QString HIGHLIGHT_MARKER = QStringLiteral("!!");
    // Points are drawn this many pixels smaller than titles.
    inline static constexpr int POINT_SIZE_REDUCTION = 6;

    struct TextRun {
        QString text;
        bool isHighlight = false;
    };
    // The text split at every "!!"; runs at odd places are highlighted. Empty
    // runs are kept (they still count as places).
    static QList<TextRun> splitHighlightRuns(const QString& text);

    struct ThemeTextFormat {
        QTextCharFormat charFormat;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool hasAlignment = false;
    };
    // The theme's normal and highlight formats for the sequence at position.
    static ThemeTextFormat normalFormat(const QDomElement& theme, int position, bool isPoint);
    static ThemeTextFormat highlightFormat(const QDomElement& theme, int position, bool isPoint);

    struct StyleResult {
        bool applied = false;         // false for an empty text
        double textHeight = 0;        // the field's height becomes the larger of this and its own
        bool useEmbeddedFonts = true; // false in the universal font mode
    };
    // Gives the document's whole text the normal format, which also becomes
    // its default format.
    StyleResult applyNormalStyle(const QDomElement& theme, QTextDocument* field, int position,
                                 bool isPoint = false) const;
    // Removes the markers and formats the runs; without a theme (null
    // element) both formats are the document's default format.
    StyleResult applyHighLightStyle(const QDomElement& theme, QTextDocument* field,
                                    int position = 0, bool isPoint = false) const;
    // The default format a document was given by applyNormalStyle.
    static QTextCharFormat defaultFormat(const QTextDocument* field);

private:
    DataHelper() = default;
};

} // namespace zorv
