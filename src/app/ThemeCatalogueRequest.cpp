/*
 * Brings the theme catalogue up to date when online and moves on to the document list whatever the
 * outcome. load finishes at once when offline, otherwise from the reply's callback, and only an
 * accepted reply replaces the catalogue in ZorvModel.
 */
#include "app/ThemeCatalogueRequest.h"

#include "app/Zorv.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/Xml.h"
#include "platform/net/HttpClient.h"
#include "store/server/ValidateLogin.h"
#include "themes/ZorvThemesScreen.h"

namespace zorv {

ThemeCatalogueRequest::ThemeCatalogueRequest(Zorv& shell) : m_shell(shell) {}

void ThemeCatalogueRequest::load() {
    const ManageModel& model = ManageModel::instance();
    // Offline is not treated as a failure: the themes screen is still rebuilt, from the catalogue
    // already held.
    if (!model.isNetStatus) {
        finish(true);
        return;
    }
    HttpFields fields;
    if (ValidateLogin::instance().webEnable)
        fields.append({QStringLiteral("userId"), model.strUserId.value()});
    m_running = true;
    HttpClient::instance().postForm(
        QUrl(model.appBaseURL + STR_URL_GET_THEMES), fields,
        [this](const Result<HttpReply>& result) {
            m_running = false;
            const Result<QDomDocument> parsed =
                result.ok() ? Xml::parse(result.value().body, true)
                            : Result<QDomDocument>::fail(QStringLiteral("failed"));
            // A refusal (a status other than "0") is no catalogue either.
            const QDomElement root = parsed.value().documentElement();
            // A root without the attribute is accepted, as is status "0"; status "3" would be
            // refused.
            const QString status = root.attribute(QStringLiteral("status"));
            if (!parsed.ok() || root.isNull() ||
                (!status.isEmpty() && status != QLatin1String("0"))) {
                finish(false);
                return;
            }
            ZorvModel::instance().xmlInnAppOnlineThemes = root;
            finish(true);
        },
        this);
}

void ThemeCatalogueRequest::finish(bool rebuildThemes) {
    m_shell.showDocList();
    // After a failed request the catalogue is unchanged, so an existing themes screen is left as
    // it is.
    if (rebuildThemes) {
        if (ZorvThemesScreen* themes = m_shell.themes())
            themes->setThemeData();
    }
    m_shell.applyLocalization();
}

} // namespace zorv
