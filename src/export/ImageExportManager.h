#pragma once

#include "platform/EventName.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QXmlStreamWriter;

namespace zorv {

class SnapshotSpool;

// Writes the PPTX of an export: a PresentationML package built on the
// skeleton the app carries, with one slide per snapshot showing the snapshot
// as its stretched background. The JPEG bytes go into the package unchanged.
// Answers with "pptxExportComplete" {ba} (or {path} when written to a file)
// or, when the package cannot be made, "pptxExportFailed" {message}; both are
// dispatched on the writer itself. A writer serves one export.
class ImageExportManager : public QObject, private EventNameTable {
    Q_OBJECT
public:
    // Slide n gets the id id + n.
    static constexpr int id = 255;
    inline static const QString STR_DEFAULT_IMAGE_NAME = QStringLiteral("image");
    inline static const QString STR_SLIDE_LAYOUT = QStringLiteral("slideLayout6.xml");
    inline static const EventName EVENT_EXPORT_FAILED = name(u"pptxExportFailed");
    // Where the skeleton parts are carried, each under its part name.
    inline static const QString clsPptxTemplate = QStringLiteral(":/export/pptx/skeleton/");

    explicit ImageExportManager(QObject* parent = nullptr);

    // Builds from the model's snapshot list; the event may arrive before this
    // returns, so listen first.
    void init();
    void init(const QList<QByteArray>& snapshots);
    // From a spool into the file at `path`: the pictures are copied from the
    // spool's file into the package, never all held in memory.
    void init(SnapshotSpool& spool, const QString& path);

    // Reads the skeleton from another folder (tests, other editions).
    void setTemplateFolder(const QString& folder) { strTemplateFolder = folder; }

    // The finished file after a successful build.
    const QByteArray& bytes() const { return baPptFile; }

    // The skeleton's part names in their stored order.
    static QStringList skeletonParts();

private:
    struct ZipEntry {
        QString name;
        QByteArray data;
        bool deflate = true;
        // A part read from a file instead: `size` bytes from `offset` of `file`.
        QString file;
        qint64 offset = 0;
        qint64 size = 0;
    };

    void start();
    Result<void> openSkeleton();
    // The parts that list every slide, once all are in.
    void addPresentationParts();
    void slideManager(const QByteArray& snapshot);
    void addZipEntry(const QString& name, const QByteArray& data, bool deflate = true);
    void addPictureEntry(ZipEntry entry);
    QByteArray slideXml() const;
    // Inside a slide's relationships rId1 is always its picture, rId2 its layout.
    QByteArray slideRelationshipXml(int imageNumber) const;
    QByteArray relationshipXml() const;
    QByteArray presentationXml() const;
    QByteArray contentTypeXml() const;
    // Into memory (baPptFile) when `path` is empty, else into the file.
    Result<void> storePptxFile(const QString& path);
    void finish(const QString& error, const QString& path = {});

    int intSlideCount = 0;
    int intImageCount = 0;
    QList<ZipEntry> zipPptxTemplate;
    QByteArray baPptFile;
    QString strTemplateFolder = clsPptxTemplate;
};

} // namespace zorv
