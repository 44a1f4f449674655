/*
 * Turns a list of JPEG snapshots into a PDF through libharu. The in-memory and the file route
 * share makeDocument, which gets the source of the pictures and the final save as callbacks, so
 * both lay out their pages alike. Library errors gather in a HaruError filled by the callback and
 * become a message naming the failed step. The createPDF overloads report the outcome as an event,
 * while build and write return it to the caller.
 */
#include "export/PdfExport.h"

#include "export/ExportLog.h"
#include "export/SnapshotSpool.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/EventDispatcher.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <hpdf.h>
#include <memory>

namespace zorv {

namespace {

struct HaruError {
    HPDF_STATUS code = HPDF_OK;
    HPDF_STATUS detail = 0;
};

// libharu reports through this callback and returns an error value from the
// failing call; the first error is kept and the build stops there.
void HPDF_STDCALL onHaruError(HPDF_STATUS code, HPDF_STATUS detail, void* data) {
    auto* error = static_cast<HaruError*>(data);
    // Only the first report is stored, so a follow-up error cannot cover its cause.
    if (error->code == HPDF_OK) {
        error->code = code;
        error->detail = detail;
    }
}

// The code is printed in hexadecimal and the detail in decimal: a code of 4119 reads 0x1017. With
// no code known, the message names the step alone.
QString describe(const HaruError& error, const QString& step) {
    if (error.code == HPDF_OK)
        return QStringLiteral("PDF writer failed while %1").arg(step);
    return QStringLiteral("PDF writer failed while %1 (libharu error 0x%2, detail %3)")
        .arg(step)
        .arg(QString::number(error.code, 16).toUpper())
        .arg(error.detail);
}

// Lets unique_ptr release the document on each return path; the deleter is not run for a null
// document.
struct DocFree {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using DocPtr = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree>;

using Snapshot = std::function<QByteArray(qsizetype)>;
using Save = std::function<bool(HPDF_Doc)>;

// The document of `count` snapshots, handed to `save` once every page is in.
Result<void> makeDocument(qsizetype count, const Snapshot& snapshot, double dpi, const Save& save) {
    // Declared before the document so that it is destroyed after it: libharu holds this address
    // for as long as the document exists.
    HaruError haru;
    DocPtr pdfExport(HPDF_New(onHaruError, &haru));
    // If the callback recorded nothing, the document itself is asked for its last error. The
    // pointer is tested because this also serves the case where no document was created.
    auto fail = [&](const QString& step) {
        if (haru.code == HPDF_OK && pdfExport) {
            haru.code = HPDF_GetError(pdfExport.get());
            haru.detail = HPDF_GetErrorDetail(pdfExport.get());
        }
        return Result<void>::fail(describe(haru, step));
    };
    if (!pdfExport)
        return fail(QStringLiteral("creating the document"));
    HPDF_Doc doc = pdfExport.get();
    // Page content streams are deflated; the pictures keep their own DCT data.
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_SetPageLayout(doc, HPDF_PAGE_LAYOUT_SINGLE);
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "Zorv");
    // The setup calls above are not checked one by one; an error in any of them has reached the
    // callback and shows here.
    if (haru.code != HPDF_OK)
        return fail(QStringLiteral("setting up the document"));

    // addPdfPages: every page is the picture's size divided by k, in points.
    const int k = PdfExport::divisor(dpi);
    // At 160 dpi k is 160 / 72 = 2, so the page is 512 by 384 points; at 72 dpi it is 1024 by 768.
    const HPDF_REAL width = HPDF_REAL(PdfExport::INT_PICTURE_WIDTH) / HPDF_REAL(k);
    const HPDF_REAL height = HPDF_REAL(PdfExport::INT_PICTURE_HEIGHT) / HPDF_REAL(k);
    HPDF_Page firstPage = nullptr;
    // With no snapshots the loop still runs once: it adds a blank page and leaves at the i >=
    // count test before asking for a picture.
    const qsizetype pageCount = std::max<qsizetype>(1, count);
    for (qsizetype i = 0; i < pageCount; ++i) {
        HPDF_Page page = HPDF_AddPage(doc);
        if (!page || HPDF_Page_SetWidth(page, width) != HPDF_OK ||
            HPDF_Page_SetHeight(page, height) != HPDF_OK)
            return fail(QStringLiteral("adding page %1").arg(i + 1));
        if (!firstPage)
            firstPage = page;
        if (i >= count)
            break;
        // The writer keeps its own copy; ours goes with this page.
        const QByteArray baImage = snapshot(i);
        HPDF_Image image =
            HPDF_LoadJpegImageFromMem(doc, reinterpret_cast<const HPDF_BYTE*>(baImage.constData()),
                                      static_cast<HPDF_UINT>(baImage.size()));
        if (!image)
            return fail(QStringLiteral("reading picture %1 as JPEG").arg(i + 1));
        // The picture is drawn from the page's lower left corner over its full size, so one of
        // other proportions is stretched.
        if (HPDF_Page_DrawImage(page, image, 0, 0, width, height) != HPDF_OK)
            return fail(QStringLiteral("drawing picture %1").arg(i + 1));
    }

    // Makes a reader open the file at the first page, fitted to the window. firstPage is set by
    // now because the loop adds at least one page.
    HPDF_Destination fit = HPDF_Page_CreateDestination(firstPage);
    if (!fit || HPDF_Destination_SetFit(fit) != HPDF_OK || HPDF_SetOpenAction(doc, fit) != HPDF_OK)
        return fail(QStringLiteral("setting the open action"));
    if (!save(doc))
        return fail(QStringLiteral("saving"));
    return {};
}

} // namespace

PdfExport::PdfExport(QObject* parent) : QObject(parent) {}

int PdfExport::divisor(double dpi) {
    // Not-a-number, infinity, zero and negative values count as 0 and end as divisor 1. The
    // fraction is cut off: 143.9 gives 143 / 72 = 1, and 144 gives 2.
    const int whole = std::isfinite(dpi) && dpi > 0 ? static_cast<int>(dpi) : 0;
    return std::max(1, whole / 72);
}

QByteArray PdfExport::build(const QList<QByteArray>& snapshots, double dpi, QString* error) {
    QByteArray bytes;
    // Has the library write into its own stream, then copies that stream into bytes piece by
    // piece.
    const auto read = [&](HPDF_Doc doc) {
        if (HPDF_SaveToStream(doc) != HPDF_OK)
            return false;
        bytes = QByteArray(static_cast<qsizetype>(HPDF_GetStreamSize(doc)), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < bytes.size()) {
            // chunk works both ways: it goes in as the room left and comes back as the number of
            // bytes delivered.
            HPDF_UINT32 chunk = static_cast<HPDF_UINT32>(bytes.size() - done);
            const HPDF_STATUS status =
                HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(bytes.data() + done), &chunk);
            done += chunk;
            // The end of the stream may be reported along with the last bytes, so it is tested
            // before other statuses are taken as errors. A chunk of 0 also stops the loop, which
            // would otherwise not advance.
            if (status == HPDF_STREAM_EOF || chunk == 0)
                break;
            if (status != HPDF_OK)
                return false;
        }
        // The buffer was created uninitialized, so a short read must count as a failure.
        return done == bytes.size();
    };
    const Result<void> made = makeDocument(
        snapshots.size(), [&snapshots](qsizetype i) { return snapshots.at(i); }, dpi, read);
    if (made.failed()) {
        if (error)
            *error = made.error();
        return {};
    }
    return bytes;
}

Result<void> PdfExport::write(SnapshotSpool& spool, double dpi, const QString& path) {
    // A spool with an error may lack snapshots, so no document is started from it.
    if (!spool.ok())
        return Result<void>::fail(spool.error());
    bool unread = false;
    // An empty array marks a snapshot the spool could not deliver. libharu would report it as a
    // bad JPEG; the flag lets the message below name the spool file instead.
    const auto snapshot = [&spool, &unread](qsizetype i) {
        const QByteArray bytes = spool.read(int(i));
        unread = unread || bytes.isEmpty();
        return bytes;
    };
    // Straight into the file: the document is never held a second time in memory.
    const QByteArray name = QFile::encodeName(path);
    // The lambda holds name by reference; this works because makeDocument calls save before it
    // returns.
    const Result<void> written = makeDocument(spool.count(), snapshot, dpi, [&name](HPDF_Doc doc) {
        return HPDF_SaveToFile(doc, name.constData()) == HPDF_OK;
    });
    if (written.failed() && unread)
        return Result<void>::fail(QStringLiteral("The snapshots could not be read back from %1")
                                      .arg(QDir::toNativeSeparators(spool.fileName())));
    return written;
}

void PdfExport::createPDF() {
    createPDF(ZorvModel::instance().arrAllSnapShots, DeviceProfile::instance().dpi());
}

void PdfExport::createPDF(const QList<QByteArray>& snapshots, double dpi) {
    QString error;
    const QByteArray bytes = build(snapshots, dpi, &error);
    savePDF(bytes, error);
}

void PdfExport::createPDF(SnapshotSpool& spool, const QString& path) {
    if (const Result<void> written = write(spool, DeviceProfile::instance().dpi(), path);
        written.failed()) {
        savePDF({}, written.error());
        return;
    }
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EVENT_EXPORT_COMPLETE, false, false, {{QStringLiteral("path"), path}}));
}

void PdfExport::savePDF(const QByteArray& bytes, const QString& error) {
    // Empty bytes, not the error text, decide that the export failed; createPDF for a spool relies
    // on this by passing an empty array.
    if (bytes.isEmpty()) {
        qCWarning(lcExport, "%s", qPrintable(error));
        EventDispatcher::instance().dispatchEvent(
            this, UIEvent(EVENT_EXPORT_FAILED, false, false, {{QStringLiteral("message"), error}}));
        return;
    }
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EVENT_EXPORT_COMPLETE, false, false, {{QStringLiteral("ba"), bytes}}));
}

} // namespace zorv
