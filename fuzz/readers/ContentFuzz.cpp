// Arbitrary bytes as a presentation's content.xml, read as the open does:
// parsed within the content's tree bounds, checked against the others, and
// content within them walked row by row through the outline reader. Looks
// for memory errors, undefined behaviour, hangs and content let through past
// its limits.
#include "FuzzApp.h"
#include "graphics/content/OutlineContent.h"
#include "model/ContentLimits.h"

#include <cstdint>

using namespace zorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensureApp();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<QDomDocument> parsed = ContentLimits::parseContent(QString::fromUtf8(bytes));
    if (!parsed.ok() || parsed.value().documentElement().isNull())
        return 0;
    const auto slides = OutlineContent::slides(parsed.value().documentElement());
    if (slides.size() > ContentLimits::kMaxSlides)
        fuzz::fail("more slides than the limit let through");
    for (const auto& row : OutlineContent::rows(parsed.value().documentElement())) {
        const QString text = row.isTitle() ? OutlineContent::title(row.slide)
                                           : OutlineContent::pointText(row.slide, row.pointIndex);
        if (text.size() > ContentLimits::kMaxTextChars)
            fuzz::fail("a text longer than the limit let through");
    }
    return 0;
}
