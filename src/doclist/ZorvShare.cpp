/*
 * Builds the share popup, sends the request that makes the open document public or ends that, and
 * shows or removes the link rows when a successful reply arrives. The main button picks shareDoc()
 * or unShareDoc() by m_public; both go through send(), and onResult() leads to the change of
 * state. m_link doubles as the sign that the shared rows exist, for building them as well as for
 * layout. layout() sets the popup's own height, and m_closed ends all of this for good.
 */
#include "doclist/ZorvShare.h"

#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/StyleUtils.h"
#include "platform/EventDispatcher.h"
#include "platform/browser/SystemBrowser.h"
#include "platform/net/UrlEncoding.h"
#include "store/server/ShareConstants.h"
#include "store/server/ShareOptionsConstants.h"
#include "store/server/ValidateResponse.h"
#include "ui/Graphics.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zorv {

namespace {
constexpr uint kBorderColor = 0x333333;
constexpr uint kLineColor = 0xE1E4E8;
constexpr uint kStopColor = 0xFD694B;
constexpr uint kCopyColor = 0x484848;
constexpr uint kFacebookColor = 0x3A5999;
constexpr uint kTwitterColor = 0x19B5E9;
const QString kCheckThisOut = QStringLiteral("Check this out ");
const QString kProduct = QStringLiteral("zorv");

QString label(const char* key) {
    return DataHelper::getUiLabel(QString::fromLatin1(key));
}

UILabel* makeLabel(QGraphicsItem* parent, const QString& text) {
    auto* l = new UILabel(parent);
    l->setStyleName(StyleUtils::STYLE_GRAY_14);
    l->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    l->setText(text);
    return l;
}

// Used both to set a fill and to clear it in enterNotShared(), so a key added here is undone there
// too. The text colour is not in the list and is cleared separately.
const QStringList kFillKeys = {QStringLiteral("backgroundColor"), QStringLiteral("rollOverColor"),
                               QStringLiteral("downColor")};

// One fill in every state, with white text.
void fillButton(UIButton* b, uint background) {
    for (const QString& key : kFillKeys)
        b->setStyle(key, background);
    b->setStyle(QStringLiteral("color"), 0xFFFFFFu);
}

UIButton* makeButton(QGraphicsItem* parent, const QString& text, uint background) {
    auto* b = new UIButton(false, parent);
    b->setStyleName(QStringLiteral("menuSelectionButtonSkin"));
    fillButton(b, background);
    b->setLabel(text);
    return b;
}
} // namespace

ZorvShare::ZorvShare(QGraphicsItem* parent) : ZorvSharePopup(parent) {
    m_title = new UILabel(this);
    m_title->setStyleName(QStringLiteral("inputPopTitleStyle"));
    m_title->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    m_title->setText(label("share"));
    m_status = makeLabel(this, label("shareinfo"));
    m_status->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_main = new UIButton(false, this);
    m_main->setStyleName(QStringLiteral("menuSelectionButtonSkin"));
    m_main->setLabel(label("doshare"));
    m_main->setToolTip(DataHelper::getToolTipText(QStringLiteral("share"), QStringLiteral("menu")));
    EventDispatcher::instance().addEventListener(
        m_main, PlatformEvents::CLICK, this, QStringLiteral("main"),
        [this](Event&) { m_public ? unShareDoc() : shareDoc(); });
    // Comes last because layout() places the children made above. The height of 0 is only a start;
    // layout() replaces it with what the rows need.
    setSize(AppScaleValue::INT_PAD_20 * 20, 0);
}

ZorvShare::~ZorvShare() = default;

QString ZorvShare::publicLink() {
    // Read from the model at each call, so the link follows the current document. The id is
    // encoded because it becomes a query value: "a b" turns into "a%20b".
    const ManageModel& model = ManageModel::instance();
    return model.appBaseURL + ManageConstants::STR_URL_OPEN_WEB_DOCUMENT +
           QStringLiteral("?docId=") + UrlEncoding::encode(model.strDocId);
}

QUrl ZorvShare::facebookShareUrl(const QString& link) {
    // The text is already percent-encoded, so strict parsing is used: QUrl then rejects a
    // malformed address instead of trying to correct it.
    return QUrl(UrlEncoding::withQuery(ShareOptionsConstants::facebookAddress() +
                                           QStringLiteral("/sharer.php"),
                                       {{QStringLiteral("t"), kCheckThisOut},
                                        {QStringLiteral("u"), link},
                                        {QStringLiteral("t"), kProduct}}),
                QUrl::StrictMode);
}

QUrl ZorvShare::twitterShareUrl(const QString& link) {
    // One value whose blanks are written as "+": the encoded link has none.
    const QString status = UrlEncoding::encode(kCheckThisOut + link + QLatin1Char(' ') + kProduct)
                               .replace(QLatin1String("%20"), QLatin1String("+"));
    return QUrl(ShareOptionsConstants::twitterAddress() + QStringLiteral("/home/?status=") + status,
                QUrl::StrictMode);
}

DataController::FormFields ZorvShare::getParams(bool publicDoc) {
    return {{QStringLiteral("docId"), ManageModel::instance().strDocId},
            {QStringLiteral("v"), DataController::timeStampText()},
            {QStringLiteral("publicDoc"), publicDoc}};
}

void ZorvShare::shareDoc() {
    send(true);
}

void ZorvShare::unShareDoc() {
    send(false);
}

// The request is made a child of the popup, which is how closePopup() finds those still pending.
// The wanted state travels with the request, so a reply is matched to what was asked and not to
// the value m_public has by then.
void ZorvShare::send(bool publicDoc) {
    if (m_closed)
        return;
    // A fresh request per tap: the button stays usable while one is under way.
    DataController::request(
        DataController::address(ShareConstants::STR_URL_UPDATE_DOC_PERMISSIONS),
        getParams(publicDoc),
        [self = QPointer<ZorvShare>(this), publicDoc](const QVariantMap& result) {
            // The reply may come after the popup is destroyed, so the callback holds a guarded
            // pointer.
            if (self)
                self->onResult(publicDoc, result);
        },
        this);
}

void ZorvShare::onResult(bool publicDoc, const QVariantMap& result) {
    // A failed reply leaves label, colours and rows as they were, so the button still offers the
    // same action.
    if (m_closed || !ValidateResponse::isSuccess(result))
        return;
    publicDoc ? enterShared() : enterNotShared();
}

void ZorvShare::enterShared() {
    m_public = true;
    m_main->setLabel(label("unshare"));
    fillButton(m_main, kStopColor);
    m_status->setText(label("unshareinfo"));
    // The rows must exist before layout(), which places them and adds their height only when
    // m_link is set.
    buildSharedRows();
    layout();
}

void ZorvShare::enterNotShared() {
    m_public = false;
    // Clearing the overrides, instead of setting other colours, lets the button's skin decide its
    // look again.
    for (const QString& key : kFillKeys)
        m_main->clearStyle(key);
    m_main->clearStyle(QStringLiteral("color"));
    m_main->setLabel(label("doshare"));
    m_status->setText(label("shareinfo"));
    removeSharedRows();
    layout();
}

void ZorvShare::buildSharedRows() {
    // Two quick taps can both ask to share, and both replies then arrive here. The second finds
    // the rows built and adds no second set.
    if (m_link)
        return;
    auto& d = EventDispatcher::instance();
    m_linkInfo = makeLabel(this, label("linkinfo"));
    m_link = new SpriteTextFeild(this);
    m_link->setStyleName(StyleUtils::STYLE_GRAY_14);
    m_link->setMaxChar(2048); // room for an edit, bounded
    m_link->setText(publicLink());
    m_copy = makeButton(this, label("copy"), kCopyColor);
    m_shareVia = makeLabel(this, label("sharevia"));
    m_facebook = makeButton(this, QStringLiteral("Facebook"), kFacebookColor);
    m_twitter = makeButton(this, QStringLiteral("Twitter"), kTwitterColor);
    d.addEventListener(m_copy, PlatformEvents::CLICK, this, QStringLiteral("copy"),
                       [this](Event&) { copyLink(); });
    d.addEventListener(m_facebook, PlatformEvents::CLICK, this, QStringLiteral("facebook"),
                       [this](Event&) { shareOnFacebook(); });
    d.addEventListener(m_twitter, PlatformEvents::CLICK, this, QStringLiteral("twitter"),
                       [this](Event&) { shareOnTwitter(); });
}

void ZorvShare::removeSharedRows() {
    // The casts bring six different types to one base so that a single loop can handle them. Null
    // entries pass through: the cast below yields null and deleting null does nothing, so this
    // also works when no rows were built.
    for (QGraphicsItem* item :
         {static_cast<QGraphicsItem*>(m_linkInfo.data()),
          static_cast<QGraphicsItem*>(m_link.data()), static_cast<QGraphicsItem*>(m_copy.data()),
          static_cast<QGraphicsItem*>(m_shareVia.data()),
          static_cast<QGraphicsItem*>(m_facebook.data()),
          static_cast<QGraphicsItem*>(m_twitter.data())}) {
        // Listeners are kept by QObject, which is another base of these items than QGraphicsItem,
        // hence the dynamic cast across.
        if (auto* object = dynamic_cast<QObject*>(item))
            EventDispatcher::instance().removeAllListenersOn(object);
        // Deleting the object empties its QPointer. m_link then reads as null, which tells
        // layout() and the next buildSharedRows() that the rows are gone.
        delete item;
    }
}

// The link field is the user's to edit; what is copied and shared is always
// the public link itself.
void ZorvShare::copyLink() {
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(publicLink());
}

void ZorvShare::shareOnFacebook() {
    SystemBrowser::instance().openUrl(facebookShareUrl(publicLink()));
}

void ZorvShare::shareOnTwitter() {
    SystemBrowser::instance().openUrl(twitterShareUrl(publicLink()));
}

void ZorvShare::closePopup() {
    if (m_closed)
        return;
    // Set first, so that replies, size changes and a second close stop at their guards while the
    // teardown runs.
    m_closed = true;
    auto& d = EventDispatcher::instance();
    d.removeAllListenersOf(this);
    // Pending requests are owned by the popup; dropping them ignores late replies.
    for (DataController* request : findChildren<DataController*>(Qt::FindDirectChildrenOnly))
        delete request;
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
}

void ZorvShare::sizeChanged() {
    layout();
}

void ZorvShare::layout() {
    // m_laying breaks a loop: setHeight() below changes the size, which can lead through
    // sizeChanged() back into this method.
    if (m_closed || m_laying || !m_main)
        return;
    m_laying = true;
    const double pad10 = AppScaleValue::INT_PAD_10;
    const double pad20 = AppScaleValue::INT_PAD_20;
    const double rowH = AppScaleValue::INT_NORMAL_BUTTON_HEIGHT;
    const double w = width();
    // Clamped because a narrow popup would give a negative width: 30 wide with pads of 20 would
    // come to -10.
    const double inner = std::max(0.0, w - 2 * pad20);

    m_title->setPos(pad10, pad10);
    m_title->setSize(std::max(0.0, w - 2 * pad10), AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);
    const double titleLine = m_title->y() + m_title->height() + AppScaleValue::INT_PAD_5;
    m_status->setPos(pad20, titleLine + pad10);
    m_status->setSize(inner, rowH);
    m_main->setPos(pad20, m_status->y() + rowH + pad10);
    m_main->setSize(inner, rowH);
    double bottom = m_main->y() + rowH + pad20;
    // A negative value stands for no shared section; the drawing below tests for it before adding
    // the second line.
    double sharedLine = -1;
    if (m_link) {
        sharedLine = bottom;
        m_linkInfo->setPos(pad20, sharedLine + pad10);
        m_linkInfo->setSize(inner, rowH);
        // The copy button is fixed to the right and the link field takes the rest. With a width of
        // 400 and pads of 10 and 20, the button is 80 wide at x 300 and the field runs from 20 to
        // 290.
        const double copyW = 4 * pad20;
        const double fieldY = m_linkInfo->y() + rowH;
        m_copy->setPos(w - pad20 - copyW, fieldY);
        m_copy->setSize(copyW, rowH);
        m_link->setPos(pad20, fieldY);
        m_link->setSize(std::max(0.0, m_copy->x() - pad10 - pad20), rowH);
        m_shareVia->setPos(pad20, fieldY + rowH + pad10);
        m_shareVia->setSize(inner, rowH);
        const double buttonsY = m_shareVia->y() + rowH;
        // The two share buttons split the full width without side pads, and their lower edge
        // becomes the bottom of the popup.
        m_facebook->setPos(0, buttonsY);
        m_facebook->setSize(w / 2, rowH);
        m_twitter->setPos(w / 2, buttonsY);
        m_twitter->setSize(w / 2, rowH);
        bottom = buttonsY + rowH;
    }
    // Skipped when the height already fits, so repeating a settled layout causes no further size
    // change.
    if (height() != bottom)
        setHeight(bottom);

    Graphics& g = graphics();
    // Border and lines depend on the final height and on the state, so they are drawn anew after
    // the rows are placed.
    g.clear();
    g.lineStyle(1, kBorderColor, 1);
    g.beginFill(0xFFFFFF, 1);
    g.drawRect(0, 0, w, bottom);
    g.endFill();
    g.lineStyle(1, kLineColor, 1);
    g.moveTo(pad10, titleLine);
    g.lineTo(w - pad10, titleLine);
    if (sharedLine >= 0) {
        g.moveTo(pad10, sharedLine);
        g.lineTo(w - pad10, sharedLine);
    }
    g.lineStyle();
    m_laying = false;
}

} // namespace zorv
