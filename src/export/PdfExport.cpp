#include "export/PdfExport.h"

#include "export/ExportLog.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/EventDispatcher.h"

#include <algorithm>
#include <cmath>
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
    if (error->code == HPDF_OK) {
        error->code = code;
        error->detail = detail;
    }
}

QString describe(const HaruError& error, const QString& step) {
    if (error.code == HPDF_OK)
        return QStringLiteral("PDF writer failed while %1").arg(step);
    return QStringLiteral("PDF writer failed while %1 (libharu error 0x%2, detail %3)")
        .arg(step)
        .arg(QString::number(error.code, 16).toUpper())
        .arg(error.detail);
}

struct DocFree {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using DocPtr = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree>;

} // namespace

PdfExport::PdfExport(QObject* parent) : QObject(parent) {}

int PdfExport::divisor(double dpi) {
    const int whole = std::isfinite(dpi) && dpi > 0 ? static_cast<int>(dpi) : 0;
    return std::max(1, whole / 72);
}

QByteArray PdfExport::build(const QList<QByteArray>& snapshots, double dpi, QString* error) {
    HaruError haru;
    DocPtr pdfExport(HPDF_New(onHaruError, &haru));
    auto fail = [&](const QString& step) {
        if (haru.code == HPDF_OK && pdfExport) {
            haru.code = HPDF_GetError(pdfExport.get());
            haru.detail = HPDF_GetErrorDetail(pdfExport.get());
        }
        if (error)
            *error = describe(haru, step);
        return QByteArray();
    };
    if (!pdfExport)
        return fail(QStringLiteral("creating the document"));
    HPDF_Doc doc = pdfExport.get();
    // Page content streams are deflated; the pictures keep their own DCT data.
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_SetPageLayout(doc, HPDF_PAGE_LAYOUT_SINGLE);
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "Zorv");
    if (haru.code != HPDF_OK)
        return fail(QStringLiteral("setting up the document"));

    // addPdfPages: every page is the picture's size divided by k, in points.
    const int k = divisor(dpi);
    const HPDF_REAL width = HPDF_REAL(INT_PICTURE_WIDTH) / HPDF_REAL(k);
    const HPDF_REAL height = HPDF_REAL(INT_PICTURE_HEIGHT) / HPDF_REAL(k);
    HPDF_Page firstPage = nullptr;
    const qsizetype pageCount = std::max<qsizetype>(1, snapshots.size());
    for (qsizetype i = 0; i < pageCount; ++i) {
        HPDF_Page page = HPDF_AddPage(doc);
        if (!page || HPDF_Page_SetWidth(page, width) != HPDF_OK ||
            HPDF_Page_SetHeight(page, height) != HPDF_OK)
            return fail(QStringLiteral("adding page %1").arg(i + 1));
        if (!firstPage)
            firstPage = page;
        if (i >= snapshots.size())
            break;
        const QByteArray& baImage = snapshots.at(i);
        HPDF_Image image =
            HPDF_LoadJpegImageFromMem(doc, reinterpret_cast<const HPDF_BYTE*>(baImage.constData()),
                                      static_cast<HPDF_UINT>(baImage.size()));
        if (!image)
            return fail(QStringLiteral("reading picture %1 as JPEG").arg(i + 1));
        if (HPDF_Page_DrawImage(page, image, 0, 0, width, height) != HPDF_OK)
            return fail(QStringLiteral("drawing picture %1").arg(i + 1));
    }

    HPDF_Destination fit = HPDF_Page_CreateDestination(firstPage);
    if (!fit || HPDF_Destination_SetFit(fit) != HPDF_OK || HPDF_SetOpenAction(doc, fit) != HPDF_OK)
        return fail(QStringLiteral("setting the open action"));

    if (HPDF_SaveToStream(doc) != HPDF_OK)
        return fail(QStringLiteral("saving"));
    QByteArray bytes(static_cast<qsizetype>(HPDF_GetStreamSize(doc)), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        HPDF_UINT32 chunk = static_cast<HPDF_UINT32>(bytes.size() - done);
        const HPDF_STATUS status =
            HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(bytes.data() + done), &chunk);
        done += chunk;
        if (status == HPDF_STREAM_EOF || chunk == 0)
            break;
        if (status != HPDF_OK)
            return fail(QStringLiteral("reading the saved document"));
    }
    if (done != bytes.size())
        return fail(QStringLiteral("reading the saved document"));
    return bytes;
}

void PdfExport::createPDF() {
    createPDF(ZorvModel::instance().arrAllSnapShots, DeviceProfile::instance().dpi());
}

void PdfExport::createPDF(const QList<QByteArray>& snapshots, double dpi) {
    QString error;
    const QByteArray bytes = build(snapshots, dpi, &error);
    savePDF(bytes, error);
}

void PdfExport::savePDF(const QByteArray& bytes, const QString& error) {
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
