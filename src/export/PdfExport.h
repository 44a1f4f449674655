#pragma once

#include "platform/EventName.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace zorv {

class SnapshotSpool;

// Writes the PDF of an export: one page per snapshot, each page covered by
// its JPEG, embedded as DCT data without decoding. Answers with
// "pdfExportComplete" {ba} (or {path} when written to a file) or, when the
// document cannot be made, "pdfExportFailed" {message}; both are dispatched
// on the writer itself.
class PdfExport : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_EXPORT_COMPLETE = name(u"pdfExportComplete");
    inline static const EventName EVENT_EXPORT_FAILED = name(u"pdfExportFailed");
    static constexpr int INT_PICTURE_WIDTH = 1024;
    static constexpr int INT_PICTURE_HEIGHT = 768;

    explicit PdfExport(QObject* parent = nullptr);

    // Builds from the model's snapshot list at the device's density.
    void createPDF();
    void createPDF(const QList<QByteArray>& snapshots, double dpi);
    // From a spool into the file at `path` at the device's density, the
    // snapshots read back one at a time.
    void createPDF(SnapshotSpool& spool, const QString& path);

    // Points per picture pixel divisor: whole dpi / 72, never below 1.
    static int divisor(double dpi);
    // The finished document; empty with the reason in `error` on failure. An
    // empty list gives one blank page, so the file still opens everywhere.
    static QByteArray build(const QList<QByteArray>& snapshots, double dpi,
                            QString* error = nullptr);
    // The same document written to `path`.
    static Result<void> write(SnapshotSpool& spool, double dpi, const QString& path);

private:
    void savePDF(const QByteArray& bytes, const QString& error);
};

} // namespace zorv
