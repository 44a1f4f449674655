/*
 * Reads and edits the open presentation's XML held by ZorvModel, and styles text documents from a
 * theme entry. QDomElement copies share their node, so changing a local element here changes the
 * tree it came from. Styling goes from the theme through titleOf and sequenceAt into makeFormat,
 * and from there to formatRange and alignAll. applyNormalStyle leaves its format on the document
 * as a property; applyHighLightStyle reads it when it is given no theme, so in that case
 * applyNormalStyle has to run first.
 */
#include "model/DataHelper.h"

#include "model/Constants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/AtomicFile.h"
#include "platform/Xml.h"

#include <QDir>
#include <QLocale>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace zorv {

namespace {

// Takes either a theme entry or a title element itself. In an entry the first title at any depth
// is used; without one the result is a null element, whose attributes read as empty.
QDomElement titleOf(const QDomElement& theme) {
    if (theme.isNull())
        return {};
    if (theme.tagName() == QLatin1String("title"))
        return theme;
    return theme.elementsByTagName(QStringLiteral("title")).item(0).toElement();
}

// Counts child elements whatever their tag, from 0, so position 1 is the second child. A position
// past the end or below zero gives a null element; makeFormat then takes the alignment from the
// title.
QDomElement sequenceAt(const QDomElement& title, int position) {
    const QDomElement sequences = title.firstChildElement(QStringLiteral("sequences"));
    int index = 0;
    for (QDomElement e = sequences.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (index++ == position)
            return e;
    }
    return {};
}

// Case and outer spaces do not matter: " Center " gives AlignHCenter. An empty or unknown value
// gives no result instead of left, so alignAll can leave the document's alignment as it is.
std::optional<Qt::Alignment> alignment(const QString& textAlign) {
    const QString a = textAlign.trimmed().toLower();
    if (a == QLatin1String("left"))
        return Qt::AlignLeft;
    if (a == QLatin1String("right"))
        return Qt::AlignRight;
    if (a == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (a == QLatin1String("justify"))
        return Qt::AlignJustify;
    return std::nullopt;
}

DataHelper::ThemeTextFormat makeFormat(const QString& family, int size, const QDomElement& title,
                                       const QDomElement& sequence, const QString& colorKey) {
    // Sets only what the theme supplies, so applyNormalStyle can ask the format which properties
    // it has and keep the document's own font values for the rest.
    DataHelper::ThemeTextFormat f;
    if (!family.isEmpty())
        f.charFormat.setFontFamilies({family});
    // A size of zero or less sets no pixel size. A point in a theme with fontSize 4 gets 4 - 6 =
    // -2 and ends up here.
    if (size > 0)
        f.charFormat.setProperty(QTextFormat::FontPixelSize, size);
    if (const auto color = Xml::color(sequence, colorKey))
        f.charFormat.setForeground(*color);
    // The sequence's own textAlign wins, and the title's is read only when that one is empty or
    // absent. An unknown value in the sequence does not fall back to the title.
    const QString align = sequence.attribute(QStringLiteral("textAlign"));
    const auto a =
        alignment(align.isEmpty() ? title.attribute(QStringLiteral("textAlign")) : align);
    if (a) {
        f.alignment = *a;
        f.hasAlignment = true;
    }
    return f;
}

void alignAll(QTextDocument* doc, const DataHelper::ThemeTextFormat& f) {
    if (!f.hasAlignment)
        return;
    // The default option covers blocks that carry no alignment of their own, and the merge below
    // sets it on the blocks already there. Merging keeps their other block properties, such as
    // margins and indents.
    QTextOption option = doc->defaultTextOption();
    option.setAlignment(f.alignment);
    doc->setDefaultTextOption(option);
    QTextCursor cursor(doc);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(f.alignment);
    cursor.mergeBlockFormat(block);
}

// Replaces the character format of the range outright instead of merging: a property missing from
// format is cleared there, and the document's default font shows through. The range must lie
// within the document.
void formatRange(QTextDocument* doc, int start, int length, const QTextCharFormat& format) {
    QTextCursor cursor(doc);
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

// The element belongs to doc but is not attached anywhere yet; the caller appends it.
QDomElement makeFile(QDomDocument& doc, const QString& type, const QString& path) {
    QDomElement file = doc.createElement(QStringLiteral("file"));
    file.setAttribute(QStringLiteral("type"), type);
    file.setAttribute(QStringLiteral("path"), path);
    return file;
}

} // namespace

// Holds the same two entries that getDocManifextTempate builds as a tree, so a change to one list
// has to be made in the other for them to agree.
const QString DataHelper::strTemplateManifest =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<manifest><file type=\"text/xml\" path=\"content.xml\"/>"
                   "<file type=\"text/xml\" path=\"meta.xml\"/></manifest>");

const QString DataHelper::strTemplateMeta =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<metadocument><pathmeta>"
                   "<initialcreator>i1 i2</initialcreator>"
                   "<creationdate>2010-07-07T16:54:19.29</creationdate>"
                   "<editingduration>PT00H01M22S</editingduration>"
                   "<editingcycles>2</editingcycles>"
                   "<date>2010-07-07T16:55:35.78</date>"
                   "<creator>i1 i2</creator>"
                   "</pathmeta></metadocument>");

DataHelper& DataHelper::instance() {
    static DataHelper helper;
    return helper;
}

// ---- Templates and manifest ------------------------------------------------

XmlTree DataHelper::getDocContentTemplate() const {
    QDomDocument doc;
    QDomElement slides = doc.createElement(QStringLiteral("slides"));
    slides.setAttribute(QStringLiteral("theme"), Constants::STR_DEFAULT_THEME_NAME);
    doc.appendChild(slides);
    auto addSlide = [&](const QString& type, const QString& title) {
        QDomElement slide = doc.createElement(QStringLiteral("slide"));
        slide.setAttribute(QStringLiteral("type"), type);
        QDomElement t = doc.createElement(QStringLiteral("title"));
        // The title element is added even when there is no text for it, so each of the three
        // content slides has an empty title.
        if (!title.isEmpty())
            t.appendChild(doc.createTextNode(title));
        slide.appendChild(t);
        slides.appendChild(slide);
    };
    addSlide(Constants::STR_SLIDE_TYPE_TOP, QStringLiteral("Open your presentation memorably"));
    for (int i = 0; i < 3; ++i)
        addSlide(Constants::STR_SLIDE_TYPE_CONTENT, QString());
    addSlide(Constants::STR_SLIDE_TYPE_END, QStringLiteral("End with a clear call-to-action "));
    return slides;
}

XmlTree DataHelper::getDocManifextTempate() const {
    QDomDocument doc;
    QDomElement manifest = doc.createElement(QStringLiteral("manifest"));
    doc.appendChild(manifest);
    manifest.appendChild(makeFile(doc, QStringLiteral("text/xml"), QStringLiteral("content.xml")));
    manifest.appendChild(makeFile(doc, QStringLiteral("text/xml"), QStringLiteral("meta.xml")));
    return manifest;
}

void DataHelper::addManifestEntry(const QString& type, const QString& path,
                                  const QString& mediatype) {
    QDomElement manifest = ZorvModel::instance().xmlDocManifest;
    if (manifest.isNull())
        return;
    // The entry is created by the manifest's own document, so it belongs to the tree it is
    // appended to.
    QDomDocument doc = manifest.ownerDocument();
    QDomElement file = makeFile(doc, type, path);
    file.setAttribute(QStringLiteral("action"), Constants::ACTION_TYPE_APPEND);
    if (!mediatype.isEmpty())
        file.setAttribute(QStringLiteral("mediatype"), mediatype);
    manifest.appendChild(file);
}

// Hands out each cached picture once. The loaded flag and the removed mediatype both record this,
// so a second call with nothing added in between returns an empty list.
QVariantMap DataHelper::processManifestData() {
    ZorvModel& model = ZorvModel::instance();
    QVariantList imageData;
    // Without a manifest the template stands in, and it lists no pictures.
    const QDomElement manifest = model.xmlDocManifest;
    for (QDomElement file = manifest.firstChildElement(QStringLiteral("file")); !file.isNull();
         file = file.nextSiblingElement(QStringLiteral("file"))) {
        if (file.attribute(QStringLiteral("type")) != Constants::STR_MANIFEST_IMAGE ||
            file.attribute(QStringLiteral("mediatype")) != Constants::STR_MANIFEST_TYPE_EXTERNAL)
            continue;
        const QString path = file.attribute(QStringLiteral("path"));
        // A picture that is not in the cache yet, or has no pixels, is passed over with its
        // mediatype intact, so a later call can still hand it out. A second entry with the same
        // path is passed over too, as loaded is set by then.
        auto it = model.arrAllImages.find(path);
        if (it == model.arrAllImages.end() || it->loaded || it->bmpd.isNull())
            continue;
        it->loaded = true;
        imageData.append(QVariantMap{{QStringLiteral("fileName"), path},
                                     {QStringLiteral("data"), QVariant(it->bmpd)}});
        // Without mediatype the entry no longer matches the filter above. Removing an attribute
        // leaves the sibling chain alone, so the loop can go on from this element.
        file.removeAttribute(QStringLiteral("mediatype"));
    }
    return {{QStringLiteral("imageData"), imageData}};
}

// True means the picture is not shared: it has no use or just one. What is counted is image
// elements, so the same path twice on a single slide already gives 2 and false.
bool DataHelper::checkImageReusage(const QString& path) const {
    const QDomElement content = ZorvModel::instance().xmlDocContent;
    int count = 0;
    for (QDomElement slide = content.firstChildElement(QStringLiteral("slide")); !slide.isNull();
         slide = slide.nextSiblingElement(QStringLiteral("slide"))) {
        for (QDomElement image = slide.firstChildElement(Constants::ASSET_TYPE_IMAGE);
             !image.isNull(); image = image.nextSiblingElement(Constants::ASSET_TYPE_IMAGE)) {
            if (image.firstChildElement(QStringLiteral("path")).text() == path)
                ++count;
        }
    }
    return count <= 1;
}

// ---- Themes and charts -----------------------------------------------------

QString DataHelper::getCurrentTheme() const {
    const QDomElement content = ZorvModel::instance().xmlDocContent;
    // A null string stands for no presentation or no theme attribute; getCurrentThemeXml tests for
    // it and goes straight to the default theme.
    if (content.isNull() || !content.hasAttribute(QStringLiteral("theme")))
        return {};
    return content.attribute(QStringLiteral("theme"));
}

QDomElement DataHelper::getCurrentThemeXml() const {
    ZorvModel& model = ZorvModel::instance();
    if (model.xmlAppThemes.isNull())
        return {};
    // Matches on the module attribute, the value updateTheme stores as the presentation's theme.
    // The search covers themes at any depth, so category elements around them do not matter, and
    // the first match wins.
    auto find = [&](const QString& module) -> QDomElement {
        const QDomNodeList themes = model.xmlAppThemes.elementsByTagName(QStringLiteral("theme"));
        for (int i = 0; i < themes.count(); ++i) {
            const QDomElement e = themes.item(i).toElement();
            if (e.attribute(QStringLiteral("module")) == module)
                return e;
        }
        return {};
    };
    const QString current = getCurrentTheme();
    if (!current.isNull()) {
        const QDomElement entry = find(current);
        if (!entry.isNull())
            return entry;
    }
    // A theme not installed here plays in the default theme, but the content
    // keeps its name: saving must not lose a choice made on another device.
    return find(Constants::STR_DEFAULT_THEME_NAME);
}

void DataHelper::updateTheme(const QDomElement& themeEntry) {
    QDomElement content = ZorvModel::instance().xmlDocContent;
    if (content.isNull())
        return;
    // An entry without themeBgColor writes an empty value here, so the colour of the previous
    // theme does not stay behind.
    content.setAttribute(QStringLiteral("theme"), themeEntry.attribute(QStringLiteral("module")));
    content.setAttribute(QStringLiteral("themeBgColor"),
                         themeEntry.attribute(QStringLiteral("themeBgColor")));
}

bool DataHelper::updateXmlThemeList(const QDomElement& catalogue, const QString& themeId) {
    QDomElement entry;
    const QDomNodeList themes = catalogue.elementsByTagName(QStringLiteral("theme"));
    for (int i = 0; i < themes.count() && entry.isNull(); ++i) {
        const QDomElement e = themes.item(i).toElement();
        if (e.attribute(QStringLiteral("id")) == themeId)
            entry = e;
    }
    if (entry.isNull())
        return false;
    // The mark is set before the import below so that the installed copy carries it. The element
    // is shared with the caller's catalogue, so it shows there as well.
    entry.setAttribute(QStringLiteral("purchased"), QStringLiteral("true"));
    const QString id = entry.attribute(QStringLiteral("id"));

    ZorvModel& model = ZorvModel::instance();
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("themes"));
    doc.appendChild(root);
    QDomElement category = doc.createElement(QStringLiteral("c1"));
    category.setAttribute(QStringLiteral("name"), QStringLiteral("My Themes"));
    root.appendChild(category);
    // importNode makes a deep copy owned by the new document. Appending the original would move it
    // out of the caller's catalogue, and the installed themes below are copied for the same
    // reason, as the old list must survive a failed write.
    category.appendChild(doc.importNode(entry, true));
    // The remaining themes keep their order behind the new one: with A, B and C installed,
    // downloading B gives B, A, C.
    const QDomElement installed = model.xmlAppThemes.firstChildElement(QStringLiteral("c1"));
    for (QDomElement e = installed.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // A theme downloaded again replaces its old entry instead of standing twice.
        if (e.attribute(QStringLiteral("id")) != id)
            category.appendChild(doc.importNode(e, true));
    }

    // No separator is added here or before the file name below, so the folder constant has to
    // bring both.
    const QString folder =
        ManageModel::instance().appStorageDirectory.path() + Constants::LOCAL_RESOURCES_FOLDER_NAME;
    QDir().mkpath(folder);
    if (AtomicFile::write(folder + QStringLiteral("ThemeList.xml"), Xml::toCompactBytes(root))
            .failed())
        return false;
    // The list in memory follows the file only once the file is in place.
    model.xmlAppThemes = root;
    return true;
}

QDomElement DataHelper::getXmlCharts(double factor, QDomDocument doc) const {
    // Creating the item in the presentation's document lets it be inserted there without an
    // import. doc is passed by value, so choosing another one here does not touch the caller's
    // variable.
    if (doc.isNull())
        doc = ZorvModel::instance().xmlDocContent.ownerDocument();
    if (doc.isNull())
        doc = QDomDocument();
    auto coordinate = [] {
        // The draw lies from 0 up to but not including 80 and is then raised to at least 20. A
        // draw of 0.5 gives 40, while 0.1 gives 8 and becomes 20, so about a quarter of the
        // results are exactly 20.
        const double r = QRandomGenerator::global()->generateDouble() * 80;
        return QString::number(std::max(20.0, r), 'g', QLocale::FloatingPointShortest);
    };
    QDomElement chart = doc.createElement(QStringLiteral("chart"));
    chart.setAttribute(QStringLiteral("name"), QString());
    chart.setAttribute(QStringLiteral("caption"), QStringLiteral("caption"));
    // Truncates toward zero instead of rounding: a factor of 0.99 gives 19.8 and is stored as
    // "19".
    chart.setAttribute(QStringLiteral("value"), QString::number(qint64(std::trunc(factor * 20))));
    chart.setAttribute(QStringLiteral("color"), QStringLiteral("0xB8CF36"));
    chart.setAttribute(QStringLiteral("xValue"), coordinate());
    chart.setAttribute(QStringLiteral("yValue"), coordinate());
    return chart;
}

// ---- Labels and tooltips ---------------------------------------------------

QString DataHelper::getUiLabel(const QString& key) {
    const QDomElement labels = ZorvModel::instance().xmlLabel;
    if (labels.isNull())
        return QStringLiteral("Error");
    const QDomElement label = labels.firstChildElement(key);
    if (label.isNull())
        return {};
    const QString text = label.text().trimmed();
    // Turns a null text into an empty one, so that null keeps its single meaning of a key the
    // table does not hold.
    return text.isNull() ? QStringLiteral("") : text;
}

QString DataHelper::getToolTipText(const QString& key, const QString& group) {
    if (xmlTooltips.isNull())
        return {};
    QString head, body;
    // Repeated groups and repeated keys are all read and their texts joined with nothing between
    // them: heads "A" and "B" become "AB".
    for (QDomElement g = xmlTooltips.firstChildElement(group); !g.isNull();
         g = g.nextSiblingElement(group)) {
        for (QDomElement e = g.firstChildElement(key); !e.isNull(); e = e.nextSiblingElement(key)) {
            head += e.attribute(QStringLiteral("head"));
            body += e.attribute(QStringLiteral("body"));
        }
    }
    // The line break is put in only when there are two parts to separate. With neither part the
    // result is empty but not null, since null tells the caller that the table is not loaded.
    if (!head.isEmpty() && !body.isEmpty())
        return head + QLatin1Char('\n') + body;
    if (!head.isEmpty())
        return head;
    return body.isNull() ? QStringLiteral("") : body;
}

// ---- Slide queries ---------------------------------------------------------

bool DataHelper::checkHasAssets(const QDomElement& slide) const {
    return !slide.firstChildElement(Constants::ASSET_TYPE_IMAGE).isNull() ||
           !slide.firstChildElement(Constants::ASSET_TYPE_CHARTS).isNull() ||
           !slide.firstChildElement(Constants::ASSET_TYPE_TABLE).isNull();
}

int DataHelper::getNumberOfPoints(const QDomElement& slide) const {
    const QDomElement points = slide.firstChildElement(Constants::ASSET_TYPE_POINTS);
    int count = 0;
    // Counts every child element of the list, whatever its tag. A slide without a list has a null
    // element here, so the loop does not run and the result is 0.
    for (QDomElement e = points.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ++count;
    return count;
}

QString DataHelper::getSlideAssetIconName(const QDomElement& slide) const {
    // The order of the tests decides for a slide with several graphics: an image comes before a
    // table, and a table before a chart.
    if (!slide.firstChildElement(Constants::ASSET_TYPE_IMAGE).isNull())
        return QStringLiteral("ico_imageselected");
    if (!slide.firstChildElement(Constants::ASSET_TYPE_TABLE).isNull())
        return QStringLiteral("ico_tableselected");
    const QDomElement charts = slide.firstChildElement(Constants::ASSET_TYPE_CHARTS);
    if (!charts.isNull()) {
        if (charts.attribute(QStringLiteral("chartType")) == Constants::CHART_TYPE_NON_DATA)
            return QStringLiteral("ico_diagramsselected");
        return QStringLiteral("ico_chartselected");
    }
    return QStringLiteral("ico_graphics_add");
}

// ---- Highlight styling -----------------------------------------------------

QList<DataHelper::TextRun> DataHelper::splitHighlightRuns(const QString& text) {
    QList<TextRun> runs;
    // The markers alternate between opening and closing, so the odd parts are the highlighted
    // ones: "a!!b!!c" gives a, highlighted b, c. "!!x" gives an empty part and then x, and
    // dropping that empty part would move x to an even place. A marker that is never closed
    // highlights the rest of the text.
    const QStringList parts = text.split(HIGHLIGHT_MARKER);
    for (int i = 0; i < parts.size(); ++i)
        runs.append({parts[i], i % 2 == 1});
    return runs;
}

DataHelper::ThemeTextFormat DataHelper::normalFormat(const QDomElement& theme, int position,
                                                     bool isPoint) {
    const QDomElement title = titleOf(theme);
    // The size comes from the title element for points too, less the fixed reduction: fontSize 30
    // gives 30 pixels for a title and 24 for a point.
    int size = Xml::integer(title, QStringLiteral("fontSize"));
    if (isPoint)
        size -= POINT_SIZE_REDUCTION;
    return makeFormat(ZorvModel::instance().normalFont, size, title, sequenceAt(title, position),
                      QStringLiteral("normalColor"));
}

DataHelper::ThemeTextFormat DataHelper::highlightFormat(const QDomElement& theme, int position,
                                                        bool isPoint) {
    const QDomElement title = titleOf(theme);
    // Only the size is read from the highlight child. The colour comes from the same sequence as
    // the normal one under another key, and the alignment from the same attributes as in
    // normalFormat.
    int size = Xml::integer(title.firstChildElement(QStringLiteral("highlight")),
                            QStringLiteral("fontSize"));
    if (isPoint)
        size -= POINT_SIZE_REDUCTION;
    return makeFormat(ZorvModel::instance().highLightFont, size, title, sequenceAt(title, position),
                      QStringLiteral("highLightColor"));
}

// A document that never had the property gives an empty format, which formatRange applies as no
// formatting at all. field must not be null.
QTextCharFormat DataHelper::defaultFormat(const QTextDocument* field) {
    return field->property(DataHelper::DEFAULT_FORMAT_PROPERTY).value<QTextCharFormat>();
}

DataHelper::StyleResult DataHelper::applyNormalStyle(const QDomElement& theme, QTextDocument* field,
                                                     int position, bool isPoint) const {
    StyleResult result;
    // Set before the early return, so the caller gets the right font mode even when there is no
    // text to style.
    result.useEmbeddedFonts = !ManageModel::instance().objTheme.boolUniversalFont;
    if (!field || field->isEmpty())
        return result;
    const ThemeTextFormat format = normalFormat(theme, position, isPoint);
    // Kept on the document itself so that a later applyHighLightStyle without a theme can go back
    // to it.
    field->setProperty(DataHelper::DEFAULT_FORMAT_PROPERTY, QVariant::fromValue(format.charFormat));
    // Starts from the present default font and changes just the family and pixel size the theme
    // supplies, so its other settings stay.
    QFont font = field->defaultFont();
    if (!format.charFormat.fontFamilies().toStringList().isEmpty())
        font.setFamilies(format.charFormat.fontFamilies().toStringList());
    if (format.charFormat.hasProperty(QTextFormat::FontPixelSize))
        font.setPixelSize(format.charFormat.intProperty(QTextFormat::FontPixelSize));
    field->setDefaultFont(font);
    // characterCount includes the closing paragraph separator, which cannot be selected past:
    // "abc" counts 4, and the range is 0 to 3.
    formatRange(field, 0, field->characterCount() - 1, format.charFormat);
    alignAll(field, format);
    result.applied = true;
    // Read after the formatting, because font and size decide how lines wrap and how tall the text
    // is.
    result.textHeight = field->size().height();
    return result;
}

DataHelper::StyleResult DataHelper::applyHighLightStyle(const QDomElement& theme,
                                                        QTextDocument* field, int position,
                                                        bool isPoint) const {
    StyleResult result;
    result.useEmbeddedFonts = !ManageModel::instance().objTheme.boolUniversalFont;
    if (!field || field->isEmpty())
        return result;
    // The runs have to be taken from the text before setPlainText below, which replaces it with
    // one that has no markers. On a second call no markers are left, so the whole text is a single
    // normal run.
    const QList<TextRun> runs = splitHighlightRuns(field->toPlainText());
    ThemeTextFormat normal, highlight;
    if (theme.isNull()) {
        // With both formats the same, the markers are removed and nothing stands out.
        normal.charFormat = highlight.charFormat = defaultFormat(field);
    } else {
        normal = normalFormat(theme, position, isPoint);
        highlight = highlightFormat(theme, position, isPoint);
    }
    QString joined;
    for (const TextRun& run : runs)
        joined += run.text;
    field->setPlainText(joined);
    // Tracks the position in the joined text, without the markers. For "a!!bc!!d" the text is
    // "abcd" and the ranges are 0 to 1, 1 to 3 and 3 to 4. A line break is one character in the
    // string and one position in the document, so the lengths agree.
    int at = 0;
    for (const TextRun& run : runs) {
        if (run.text.isEmpty())
            continue;
        formatRange(field, at, int(run.text.size()),
                    run.isHighlight ? highlight.charFormat : normal.charFormat);
        at += int(run.text.size());
    }
    // Alignment applies to whole blocks, not to runs, and both formats read it from the same
    // attributes, so the normal one is enough.
    if (!theme.isNull())
        alignAll(field, normal);
    result.applied = true;
    result.textHeight = field->size().height();
    return result;
}

} // namespace zorv
