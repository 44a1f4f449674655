/*
 * Builds a PPTX package with one picture per slide, taken either from byte arrays in memory or
 * from spans of a spool file. Both ways run through the same steps: reset, load the template
 * parts, add the pictures, add the parts that list the slides, store, report. Until the store step
 * nothing is archived; the steps only collect entries in zipPptxTemplate, and the two counters
 * give slides and pictures their numbers. The outcome leaves as an event, holding the bytes, the
 * path or an error message.
 */
#include "export/ImageExportManager.h"

#include "export/ExportLog.h"
#include "export/SnapshotSpool.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>
#include <initializer_list>
#include <utility>
#include <zip.h>

namespace zorv {

namespace {

// Namespace names are identifiers that readers compare as text, so they must stay exact to the
// character.
const QString NS_A = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString NS_R =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString NS_P = QStringLiteral("http://schemas.openxmlformats.org/presentationml/2006/main");
const QString NS_PACKAGE_RELS =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString NS_CONTENT_TYPES =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");

// relType("image") gives NS_R followed by "/image".
QString relType(const char* kind) {
    return NS_R + QLatin1Char('/') + QLatin1String(kind);
}

const QString CT_PML =
    QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.");
// Built from CT_PML during static initialisation, so it has to stay below it in this file.
const QString CT_SLIDE = CT_PML + QStringLiteral("slide+xml");

using Attrs = std::initializer_list<std::pair<const char*, QString>>;

// Each open() needs its own close(). More attributes may follow until the next element or text is
// written, which presentationXml() uses for its namespaces and saveSubsetFonts.
void open(QXmlStreamWriter& w, const char* name, Attrs attrs = {}) {
    w.writeStartElement(QLatin1String(name));
    for (const auto& [key, value] : attrs)
        w.writeAttribute(QLatin1String(key), value);
}

// Takes no close(): one written after it would end the parent element instead.
void empty(QXmlStreamWriter& w, const char* name, Attrs attrs = {}) {
    w.writeEmptyElement(QLatin1String(name));
    for (const auto& [key, value] : attrs)
        w.writeAttribute(QLatin1String(key), value);
}

void close(QXmlStreamWriter& w) {
    w.writeEndElement();
}

// Runs body between the start and end of a standalone XML document and returns the bytes.
template <class Body> QByteArray writeXml(Body body) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return out;
}

// The element names carry their prefixes as plain text, so the prefixes are declared by hand. Call
// this right after opening the root element, while it still accepts attributes.
void declarePresentationNamespaces(QXmlStreamWriter& w) {
    w.writeAttribute(QStringLiteral("xmlns:a"), NS_A);
    w.writeAttribute(QStringLiteral("xmlns:r"), NS_R);
    w.writeAttribute(QStringLiteral("xmlns:p"), NS_P);
}

// Ids count within one .rels part only: rId1 is the picture for a slide but the slide master for
// the presentation.
QString rId(int n) {
    return QStringLiteral("rId") + QString::number(n);
}

// The slide shows its picture as the background, ahead of the shape tree.
void updatedBgImageXml(QXmlStreamWriter& w, const QString& embed) {
    // The embed value is a relationship id from the slide's own .rels part, not a file name. The
    // stretch with a plain fillRect fills the whole slide, so a picture of another shape is
    // distorted to fit.
    open(w, "p:bg");
    open(w, "p:bgPr");
    open(w, "a:blipFill", {{"dpi", "0"}, {"rotWithShape", "1"}});
    empty(w, "a:blip", {{"r:embed", embed}});
    empty(w, "a:srcRect");
    open(w, "a:stretch");
    empty(w, "a:fillRect");
    close(w); // a:stretch
    close(w); // a:blipFill
    empty(w, "a:effectLst");
    close(w); // p:bgPr
    close(w); // p:bg
}

// One paragraph; an empty text is written as a single space.
void txtAdder(QXmlStreamWriter& w, const QString& text) {
    open(w, "a:p");
    open(w, "a:r");
    w.writeTextElement(QStringLiteral("a:t"), text.isEmpty() ? QStringLiteral(" ") : text);
    close(w); // a:r
    empty(w, "a:endParaRPr", {{"lang", "en-US"}});
    close(w); // a:p
}

// Writes a placeholder shape. Its empty p:spPr leaves position and size to the layout's
// placeholder, and shapeId must differ from the other ids on the slide.
void slideMaker(QXmlStreamWriter& w, const QString& title, const QString& shapeId,
                const QString& name, const QString& placeholder) {
    open(w, "p:sp");
    open(w, "p:nvSpPr");
    empty(w, "p:cNvPr", {{"id", shapeId}, {"name", name}});
    open(w, "p:cNvSpPr");
    empty(w, "a:spLocks", {{"noGrp", "1"}});
    close(w); // p:cNvSpPr
    open(w, "p:nvPr");
    empty(w, "p:ph", {{"type", placeholder}});
    close(w); // p:nvPr
    close(w); // p:nvSpPr
    empty(w, "p:spPr");
    open(w, "p:txBody");
    empty(w, "a:bodyPr");
    empty(w, "a:lstStyle");
    txtAdder(w, title);
    close(w); // p:txBody
    close(w); // p:sp
}

// The target is relative to the folder of the part that owns the .rels file, which is why slides
// point to "../media/".
void relationship(QXmlStreamWriter& w, const QString& id, const QString& type,
                  const QString& target) {
    empty(w, "Relationship", {{"Id", id}, {"Type", type}, {"Target", target}});
}

// Copies the archive that libzip built in memory out of its buffer source.
bool readSource(zip_source_t* source, QByteArray* out) {
    if (zip_source_open(source) < 0)
        return false;
    // The size comes from seeking to the end and asking for the position, then the source is
    // rewound for the read. Each step runs only if the one before succeeded, and a size of -1
    // marks a failure.
    bool ok = zip_source_seek(source, 0, SEEK_END) == 0;
    const zip_int64_t size = ok ? zip_source_tell(source) : -1;
    ok = ok && size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0;
    if (ok) {
        out->resize(static_cast<qsizetype>(size));
        // Fewer bytes than asked for count as failure. The output has been resized by then, so the
        // caller must clear it.
        ok = zip_source_read(source, out->data(), static_cast<zip_uint64_t>(size)) == size;
    }
    zip_source_close(source);
    return ok;
}

} // namespace

ImageExportManager::ImageExportManager(QObject* parent) : QObject(parent) {}

// Each path serves twice, as the file below the template folder and as the name in the archive.
// The list has 9 fixed parts, 11 layouts and 11 layout relationship parts, 31 in all. The count of
// 11 must match the loop in contentTypeXml().
QStringList ImageExportManager::skeletonParts() {
    QStringList parts{QStringLiteral("_rels/.rels"),
                      QStringLiteral("docProps/app.xml"),
                      QStringLiteral("docProps/core.xml"),
                      QStringLiteral("ppt/presProps.xml"),
                      QStringLiteral("ppt/viewProps.xml"),
                      QStringLiteral("ppt/tableStyles.xml"),
                      QStringLiteral("ppt/theme/theme1.xml"),
                      QStringLiteral("ppt/slideMasters/slideMaster1.xml"),
                      QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels")};
    for (int i = 1; i <= 11; ++i)
        parts.append(QStringLiteral("ppt/slideLayouts/slideLayout%1.xml").arg(i));
    for (int i = 1; i <= 11; ++i)
        parts.append(QStringLiteral("ppt/slideLayouts/_rels/slideLayout%1.xml.rels").arg(i));
    return parts;
}

void ImageExportManager::init() {
    init(ZorvModel::instance().arrAllSnapShots);
}

void ImageExportManager::start() {
    // Another init on the same writer starts over rather than numbering on.
    intSlideCount = 0;
    // The picture counter is read before it is raised and the slide counter after, so starting at
    // 1 and 0 gives both the number 1 for the first picture.
    intImageCount = 1;
    // finish() takes non-empty bytes as success, so bytes left from an earlier run would hide a
    // failure.
    baPptFile.clear();
}

// Builds the package in memory. An empty list still gives a package, with no slides in it.
void ImageExportManager::init(const QList<QByteArray>& snapshots) {
    start();
    Result<void> built = openSkeleton();
    if (built.ok()) {
        for (const QByteArray& snapshot : snapshots)
            slideManager(snapshot);
        addPresentationParts();
        // The empty path selects the in-memory target, which fills baPptFile.
        built = storePptxFile({});
    }
    finish(built.error());
}

// Builds the package straight into a file. The entries hold only the spool's file name, an offset
// and a size, so the pictures are not loaded here, and the spool file must stay unchanged until
// storePptxFile() returns.
void ImageExportManager::init(SnapshotSpool& spool, const QString& path) {
    start();
    Result<void> built = spool.ok() ? openSkeleton() : Result<void>::fail(spool.error());
    if (built.ok()) {
        for (int i = 0; i < spool.count(); ++i) {
            const SnapshotSpool::Span span = spool.span(i);
            ZipEntry picture;
            picture.file = spool.fileName();
            picture.offset = span.offset;
            picture.size = span.size;
            addPictureEntry(std::move(picture));
        }
        addPresentationParts();
        built = storePptxFile(path);
        // A failed store removes whatever stands at path. When the spool or the template fails,
        // this is not reached and path is left alone.
        if (built.failed())
            QFile::remove(path);
    }
    // start() emptied baPptFile, so here the path alone tells finish() that the export worked.
    finish(built.error(), built.ok() ? path : QString());
}

// Drops the entries of the previous run, then reads the template parts into memory. The first part
// that cannot be opened ends the export with its name in the message.
Result<void> ImageExportManager::openSkeleton() {
    zipPptxTemplate.clear();
    for (const QString& part : skeletonParts()) {
        QFile file(QDir(strTemplateFolder).filePath(part));
        if (!file.open(QIODevice::ReadOnly))
            return Result<void>::fail(
                QStringLiteral("The presentation template part %1 is missing").arg(part));
        addZipEntry(part, file.readAll());
    }
    return {};
}

// All three parts are built from intSlideCount as it stands now. A picture added afterwards would
// have its slide in the archive, but no part would list it.
void ImageExportManager::addPresentationParts() {
    addZipEntry(QStringLiteral("ppt/_rels/presentation.xml.rels"), relationshipXml());
    addZipEntry(QStringLiteral("ppt/presentation.xml"), presentationXml());
    addZipEntry(QStringLiteral("[Content_Types].xml"), contentTypeXml());
}

void ImageExportManager::slideManager(const QByteArray& snapshot) {
    ZipEntry picture;
    picture.data = snapshot;
    addPictureEntry(std::move(picture));
}

// The caller supplies the bytes or the file span; name and compression are set here. The first
// picture becomes media number 1 with slide1.xml and slide1.xml.rels, the second gets number 2 in
// all three.
void ImageExportManager::addPictureEntry(ZipEntry picture) {
    ++intSlideCount;
    const int n = intSlideCount;
    const int imageNumber = intImageCount++;
    // Deflate would win back under a tenth of a JPEG's size at ten times the
    // build time, so pictures are stored as they are.
    picture.name =
        QStringLiteral("ppt/media/%1%2.jpeg").arg(STR_DEFAULT_IMAGE_NAME).arg(imageNumber);
    picture.deflate = false;
    zipPptxTemplate.append(std::move(picture));
    addZipEntry(QStringLiteral("ppt/slides/slide%1.xml").arg(n), slideXml());
    addZipEntry(QStringLiteral("ppt/slides/_rels/slide%1.xml.rels").arg(n),
                slideRelationshipXml(imageNumber));
}

// Names must be unique within a run: zip_file_add() is called without its overwrite flag, so a
// repeated name makes the whole export fail.
void ImageExportManager::addZipEntry(const QString& name, const QByteArray& data, bool deflate) {
    ZipEntry entry;
    entry.name = name;
    entry.data = data;
    entry.deflate = deflate;
    zipPptxTemplate.append(std::move(entry));
}

// The XML is the same for every slide. It names its picture only as rId1, and the slide's own
// .rels part decides which file that is.
QByteArray ImageExportManager::slideXml() const {
    return writeXml([](QXmlStreamWriter& w) {
        open(w, "p:sld");
        declarePresentationNamespaces(w);
        open(w, "p:cSld");
        updatedBgImageXml(w, rId(1));
        open(w, "p:spTree");
        open(w, "p:nvGrpSpPr");
        // The root group takes id 1, so the title shape below is given 2.
        empty(w, "p:cNvPr", {{"id", "1"}, {"name", ""}});
        empty(w, "p:cNvGrpSpPr");
        empty(w, "p:nvPr");
        close(w); // p:nvGrpSpPr
        open(w, "p:grpSpPr");
        open(w, "a:xfrm");
        empty(w, "a:off", {{"x", "0"}, {"y", "0"}});
        empty(w, "a:ext", {{"cx", "0"}, {"cy", "0"}});
        empty(w, "a:chOff", {{"x", "0"}, {"y", "0"}});
        empty(w, "a:chExt", {{"cx", "0"}, {"cy", "0"}});
        close(w); // a:xfrm
        close(w); // p:grpSpPr
        slideMaker(w, QString(), QStringLiteral("2"), QStringLiteral("Title 1"),
                   QStringLiteral("ctrTitle"));
        close(w); // p:spTree
        close(w); // p:cSld
        // Keeps the colour mapping of the slide master.
        open(w, "p:clrMapOvr");
        empty(w, "a:masterClrMapping");
        close(w); // p:clrMapOvr
        close(w); // p:sld
    });
}

QByteArray ImageExportManager::slideRelationshipXml(int imageNumber) const {
    return writeXml([imageNumber](QXmlStreamWriter& w) {
        open(w, "Relationships", {{"xmlns", NS_PACKAGE_RELS}});
        // Must stay rId1, the id that slideXml() embeds as the background.
        relationship(
            w, rId(1), relType("image"),
            QStringLiteral("../media/%1%2.jpeg").arg(STR_DEFAULT_IMAGE_NAME).arg(imageNumber));
        // The slide XML never mentions rId2; a reader finds the layout through the relationship
        // type.
        relationship(w, rId(2), relType("slideLayout"),
                     QStringLiteral("../slideLayouts/") + STR_SLIDE_LAYOUT);
        close(w);
    });
}

// The master is rId1, slides follow from rId2, and the four shared parts come after the last
// slide. With 3 slides these are rId2 to rId4, then rId5 presProps, rId6 viewProps, rId7 theme and
// rId8 tableStyles.
QByteArray ImageExportManager::relationshipXml() const {
    const int count = intSlideCount;
    return writeXml([count](QXmlStreamWriter& w) {
        open(w, "Relationships", {{"xmlns", NS_PACKAGE_RELS}});
        relationship(w, rId(1), relType("slideMaster"),
                     QStringLiteral("slideMasters/slideMaster1.xml"));
        for (int n = 1; n <= count; ++n)
            relationship(w, rId(n + 1), relType("slide"),
                         QStringLiteral("slides/slide%1.xml").arg(n));
        relationship(w, rId(count + 2), relType("presProps"), QStringLiteral("presProps.xml"));
        relationship(w, rId(count + 3), relType("viewProps"), QStringLiteral("viewProps.xml"));
        relationship(w, rId(count + 4), relType("theme"), QStringLiteral("theme/theme1.xml"));
        relationship(w, rId(count + 5), relType("tableStyles"), QStringLiteral("tableStyles.xml"));
        close(w);
    });
}

QByteArray ImageExportManager::presentationXml() const {
    const int count = intSlideCount;
    return writeXml([count](QXmlStreamWriter& w) {
        open(w, "p:presentation");
        declarePresentationNamespaces(w);
        w.writeAttribute(QStringLiteral("saveSubsetFonts"), QStringLiteral("1"));
        open(w, "p:sldMasterIdLst");
        empty(w, "p:sldMasterId", {{"id", "2147483648"}, {"r:id", rId(1)}});
        close(w);
        open(w, "p:sldIdLst");
        // The r:id has to repeat the numbering of relationshipXml(): slide 3 is rId4, because the
        // master holds rId1. Adding n keeps the numeric ids distinct as well.
        for (int n = 1; n <= count; ++n)
            empty(w, "p:sldId", {{"id", QString::number(id + n)}, {"r:id", rId(n + 1)}});
        close(w);
        // 9144000 to 6858000 is 4 to 3, in line with the type; the notes page has the two sides
        // swapped.
        empty(w, "p:sldSz", {{"cx", "9144000"}, {"cy", "6858000"}, {"type", "screen4x3"}});
        empty(w, "p:notesSz", {{"cx", "6858000"}, {"cy", "9144000"}});
        open(w, "p:defaultTextStyle");
        open(w, "a:defPPr");
        empty(w, "a:defRPr", {{"lang", "en-US"}});
        close(w); // a:defPPr
        // Each level is indented by a further 457200: level 1 gets 0, level 2 gets 457200 and
        // level 9 gets 3657600.
        for (int level = 1; level <= 9; ++level) {
            // Kept in a variable because open() reads the name through constData().
            const QByteArray name = "a:lvl" + QByteArray::number(level) + "pPr";
            open(w, name.constData(),
                 {{"marL", QString::number(457200 * (level - 1))},
                  {"algn", "l"},
                  {"defTabSz", "914400"},
                  {"rtl", "0"},
                  {"eaLnBrk", "1"},
                  {"latinLnBrk", "0"},
                  {"hangingPunct", "1"}});
            open(w, "a:defRPr", {{"sz", "1800"}, {"kern", "1200"}});
            open(w, "a:solidFill");
            empty(w, "a:schemeClr", {{"val", "tx1"}});
            close(w); // a:solidFill
            empty(w, "a:latin", {{"typeface", "+mn-lt"}});
            empty(w, "a:ea", {{"typeface", "+mn-ea"}});
            empty(w, "a:cs", {{"typeface", "+mn-cs"}});
            close(w); // a:defRPr
            close(w); // a:lvlNpPr
        }
        close(w); // p:defaultTextStyle
        close(w); // p:presentation
    });
}

// A part gets its type from an Override with its name or else from the Default for its extension.
// Pictures and .rels parts rely on the Default.
QByteArray ImageExportManager::contentTypeXml() const {
    const int count = intSlideCount;
    return writeXml([count](QXmlStreamWriter& w) {
        open(w, "Types", {{"xmlns", NS_CONTENT_TYPES}});
        const auto fallback = [&w](const char* extension, const QString& type) {
            empty(w, "Default", {{"Extension", QLatin1String(extension)}, {"ContentType", type}});
        };
        // Part names begin with a slash here, unlike the entry names in the archive.
        const auto part = [&w](const QString& name, const QString& type) {
            empty(w, "Override", {{"PartName", name}, {"ContentType", type}});
        };
        fallback("jpeg", QStringLiteral("image/jpeg"));
        fallback("rels",
                 QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        // This type is generic, so an XML part that needs a specific one must also have a part()
        // line below.
        fallback("xml", QStringLiteral("application/xml"));
        fallback("xlsx", QStringLiteral(
                             "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
        part(QStringLiteral("/ppt/presentation.xml"),
             CT_PML + QStringLiteral("presentation.main+xml"));
        part(QStringLiteral("/ppt/slideMasters/slideMaster1.xml"),
             CT_PML + QStringLiteral("slideMaster+xml"));
        part(QStringLiteral("/ppt/presProps.xml"), CT_PML + QStringLiteral("presProps+xml"));
        part(QStringLiteral("/ppt/viewProps.xml"), CT_PML + QStringLiteral("viewProps+xml"));
        part(QStringLiteral("/ppt/theme/theme1.xml"),
             QStringLiteral("application/vnd.openxmlformats-officedocument.theme+xml"));
        part(QStringLiteral("/ppt/tableStyles.xml"), CT_PML + QStringLiteral("tableStyles+xml"));
        for (int i = 1; i <= 11; ++i)
            part(QStringLiteral("/ppt/slideLayouts/slideLayout%1.xml").arg(i),
                 CT_PML + QStringLiteral("slideLayout+xml"));
        part(QStringLiteral("/docProps/core.xml"),
             QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
        part(QStringLiteral("/docProps/app.xml"),
             QStringLiteral(
                 "application/vnd.openxmlformats-officedocument.extended-properties+xml"));
        // One Override per slide, with the same numbers that addPictureEntry() gave the files.
        for (int n = 1; n <= count; ++n)
            part(QStringLiteral("/ppt/slides/slide%1.xml").arg(n), CT_SLIDE);
        close(w);
    });
}

// Writes the collected entries to path, or into baPptFile when path is empty. In the second case
// target is set, and the later steps use it to tell the two apart.
Result<void> ImageExportManager::storePptxFile(const QString& path) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    const auto failWith = [](zip_error_t* cause) {
        return Result<void>::fail(QStringLiteral("The PPTX package could not be written: %1")
                                      .arg(QString::fromUtf8(zip_error_strerror(cause))));
    };
    zip_source_t* target = nullptr;
    zip_t* archive = nullptr;
    if (path.isEmpty()) {
        target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
        if (target) {
            // On success the archive takes over the source and would release it on closing, so an
            // extra reference is kept for reading the result back. On failure the source still
            // belongs to this method and is freed.
            archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
            if (!archive)
                zip_source_free(target);
            else
                zip_source_keep(target);
        }
    } else {
        // libzip writes beside the file and renames it into place at the end.
        int code = 0;
        // zip_open() reports a plain code, which is turned into a zip_error_t so that both ways of
        // opening share failWith(). Truncation makes an existing file count as an empty archive.
        archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!archive)
            zip_error_init_with_code(&zipError, code);
    }
    if (!archive) {
        // The message is copied before zip_error_fini(), which may free the text it comes from.
        const Result<void> result = failWith(&zipError);
        zip_error_fini(&zipError);
        return result;
    }
    zip_error_fini(&zipError);
    // For failures once the archive is open. The error text belongs to the archive, so it is
    // copied before zip_discard() frees it; then the extra reference on target is released.
    const auto discard = [&] {
        const Result<void> result = failWith(zip_get_error(archive));
        zip_discard(archive);
        if (target)
            zip_source_free(target);
        return result;
    };

    for (const ZipEntry& entry : std::as_const(zipPptxTemplate)) {
        // The entries' bytes stay alive in zipPptxTemplate until the archive
        // is closed; a part from a file is read from it only then.
        zip_source_t* source =
            entry.file.isEmpty()
                ? zip_source_buffer(archive, entry.data.constData(),
                                    static_cast<zip_uint64_t>(entry.data.size()), 0)
                : zip_source_file(archive, QFile::encodeName(entry.file).constData(),
                                  static_cast<zip_uint64_t>(entry.offset), entry.size);
        // Once added, the source belongs to the archive; if adding fails it is still ours to free.
        // The -1 lets a source that could not be made share the same failure branch.
        const zip_int64_t index = source ? zip_file_add(archive, entry.name.toUtf8().constData(),
                                                        source, ZIP_FL_ENC_UTF_8)
                                         : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            return discard();
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // Reading, compressing and writing happen in this call, so an unreadable spool or a full disk
    // shows up here. After a failure the archive is still open and has to be discarded.
    if (zip_close(archive) < 0)
        return discard();
    if (!target)
        return {};
    // The archive is gone by now, and target is readable only through the reference kept above.
    const bool read = readSource(target, &baPptFile);
    zip_source_free(target);
    if (!read) {
        // A partly filled array would pass for a finished package in finish().
        baPptFile.clear();
        return Result<void>::fail(
            QStringLiteral("The PPTX package could not be read back from memory"));
    }
    return {};
}

// Reports the outcome of a run by one event. Success is judged by having bytes or a path, not by
// the error text, which is ignored when either is there.
void ImageExportManager::finish(const QString& error, const QString& path) {
    if (baPptFile.isEmpty() && path.isEmpty()) {
        qCWarning(lcExport, "%s", qPrintable(error));
        EventDispatcher::instance().dispatchEvent(
            this, UIEvent(EVENT_EXPORT_FAILED, false, false, {{QStringLiteral("message"), error}}));
        return;
    }
    // The result has the key "ba" for a package in memory or "path" for one on disk, not both.
    const QVariantMap result = path.isEmpty() ? QVariantMap{{QStringLiteral("ba"), baPptFile}}
                                              : QVariantMap{{QStringLiteral("path"), path}};
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EventConstants::EVENT_PPT_EXPORT_PARSING_COMPLETE, false, false, result));
}

} // namespace zorv
