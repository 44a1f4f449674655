/*
 * Runs one theme download as a chain of callbacks: start asks for a key, keyResult turns it into a
 * pass and requests the bundle, and bundleReply checks, installs and registers it. The id and
 * entry given to start are held as members because the later steps need them. A running flag spans
 * the whole chain and is cleared on every way out. Failures go through one function that clears
 * the flag, hides the overlay and shows a notice.
 */
#include "themes/ThemeDownload.h"

#include "model/AppSettings.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/net/HttpClient.h"
#include "store/server/DataController.h"
#include "store/server/ValidateResponse.h"
#include "themes/ThemeBundle.h"
#include "themes/ThemeEntry.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemesLog.h"
#include "ui/UserAlertsController.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

namespace zorv {

ThemeDownload::ThemeDownload(QObject* parent) : QObject(parent) {}

void ThemeDownload::progress(bool show, const QString& message) {
    // The callback is optional; without one the download runs with no overlay.
    if (onProgress)
        onProgress(show, message);
}

void ThemeDownload::fail(const QString& title, const QString& message) {
    m_running = false;
    progress(false);
    UserAlertsController::instance().addNewTip(title, message);
}

void ThemeDownload::start(const QString& themeId, const QDomElement& entry) {
    // A second call during a download is ignored, so the id and entry of the running one are not
    // overwritten.
    if (m_running)
        return;
    m_themeId = themeId;
    m_entry = entry;
    m_running = true;
    progress(true, STR_DOWNLOADING);
    // The module name is checked before any request goes out. The flag and overlay are already set
    // by then, and fail undoes both.
    if (!ThemeEntry::isValidModuleName(entry.attribute(QStringLiteral("module")))) {
        fail(STR_FAILED, STR_FAILED);
        return;
    }
    DataController::request(
        DataController::address(ManageConstants::STR_URL_AUTHKEY,
                                {{QStringLiteral("cet"), DataController::timeStampText()}}),
        {}, [this](const QVariantMap& result) { keyResult(result); }, this);
}

void ThemeDownload::keyResult(const QVariantMap& result) {
    const QDomElement reply = ValidateResponse::xmlResult(result);
    const QString n = Xml::child(reply, QStringLiteral("n")).text();
    const QString pm = Xml::child(reply, QStringLiteral("pm")).text();
    const QString pe = Xml::child(reply, QStringLiteral("pe")).text();
    // An unsuccessful reply, a missing field and an empty result from encPass all end up as an
    // empty pass, so the one test below covers them.
    const QString pass =
        ValidateResponse::isSuccess(result) && !n.isEmpty() && !pm.isEmpty() && !pe.isEmpty()
            ? ManageModel::encPass(n, m_themeId, AppSettings::instance().themeDownloadAccount(), pm,
                                   pe)
            : QString();
    if (pass.isEmpty()) {
        fail(STR_KEY_FAILED, STR_KEY_FAILED);
        return;
    }
    const QUrl url(DataController::address(
        STR_URL_DOWNLOAD_BUNDLE, {{QStringLiteral("bundleId"), m_themeId},
                                  {QStringLiteral("pass"), pass},
                                  {QStringLiteral("n"), n},
                                  {QStringLiteral("device"), QStringLiteral("android")}}));
    HttpOptions options;
    // The limit is 256 times 1,048,576, or 268,435,456 bytes.
    options.maxBytes = INT_MAX_BUNDLE_BYTES;
    HttpClient::instance().get(
        url, [this](const Result<HttpReply>& r) { bundleReply(r.ok(), r.value().body); }, this,
        options);
}

void ThemeDownload::bundleReply(bool answered, const QByteArray& body) {
    if (!answered) {
        fail(STR_BUNDLE_FAILED_TITLE, STR_FAILED);
        return;
    }
    // A refusal is an XML reply with status "1"; parsing is tried only on
    // what does not start like a zip.
    if (!body.startsWith("PK")) {
        // A body that does not parse, or has another status, is not refused here; it goes on to
        // the size check and the unpacker.
        const Result<QDomDocument> parsed = Xml::parse(body, true);
        if (parsed.ok() && parsed.value().documentElement().attribute(QStringLiteral("status")) ==
                               QLatin1String("1")) {
            fail(STR_FAILED, STR_FAILED);
            return;
        }
    }
    // An empty body stops here too, since anything under 10 bytes is refused.
    if (body.size() < INT_MIN_BUNDLE_BYTES) {
        fail(STR_FAILED, STR_FAILED);
        return;
    }
    const QString templateFolder =
        Paths::instance().storageFolder() + Constants::LOCAL_TEMPLATE_PATH;
    const auto installed = ThemeBundle::install(body, templateFolder);
    if (installed.failed()) {
        qCDebug(lcThemes).noquote() << "theme download:" << installed.error();
        fail(STR_FAILED, STR_FAILED);
        return;
    }
    if (!installed.value().skipped.isEmpty())
        qCDebug(lcThemes).noquote()
            << "theme download: skipped" << installed.value().skipped.join(", ");

    const QString bundle = m_entry.attribute(QStringLiteral("bundle"));
    // Any value other than empty or "false" marks a bundle, the same rule as in ThemeEntry. A
    // bundle ends here with the overlay hidden: no list update, no onInstalled and no success
    // notice.
    if (!bundle.isEmpty() && bundle != QLatin1String("false")) {
        m_running = false;
        progress(false);
        return;
    }
    // An ordinary theme is listed only when its folder can be played.
    const auto folder = ThemeFolder::forModule(m_entry.attribute(QStringLiteral("module")));
    // Both the style file and the header module must exist as files before the theme is listed.
    if (!folder || !QFileInfo(folder->styleFile()).isFile() ||
        !QFileInfo(folder->headerModule()).isFile()) {
        fail(STR_FAILED, STR_FAILED);
        return;
    }
    DataHelper& helper = DataHelper::instance();
    // The list comes first: if it cannot be updated, the presentation's theme is not changed.
    if (!helper.updateXmlThemeList(ZorvModel::instance().xmlInnAppOnlineThemes, m_themeId)) {
        fail(STR_FAILED, STR_FAILED);
        return;
    }
    helper.updateTheme(m_entry);
    // Cleared before the callback, so code called from onInstalled sees the download as finished
    // and may start another. The overlay is left for that callback to hide.
    m_running = false;
    if (onInstalled)
        onInstalled();
    UserAlertsController::instance().addNewTip(STR_SUCCESS, STR_SUCCESS);
}

} // namespace zorv
