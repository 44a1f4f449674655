/*
 * Resolves a URI to a local path by its text alone, without checking that the file exists.
 */
#include "platform/native/DesktopPathContext.h"

#include "platform/native/NativeModuleNames.h"

#include <QUrl>

namespace zorv {

QVariant DesktopPathContext::call(const QString& functionName, const QVariantList& arguments) {
    if (functionName != NativeModuleNames::CALL_GET_PATH)
        return {};
    const QString uri = arguments.value(0).toString();
    // Tested first and anywhere in the text, so it wins over the file check below.
    if (uri.contains(QLatin1String("content://")))
        return QString();
    if (uri.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(uri).toLocalFile();
    return uri;
}

} // namespace zorv
