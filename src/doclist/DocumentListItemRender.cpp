/*
 * Draws one row of the document list: a card with the document's name and date and, while
 * selected, a line of option buttons. setData fills the row from an XML element whose id decides
 * between a server document and a local one; that choice sets the date format and whether the last
 * button uploads or downloads. Selecting builds the buttons and deselecting removes them. A press
 * or a button click first writes the row's document into the shared ManageModel, and a click then
 * dispatches an event with the option's code, so listeners can read the document from the model.
 */
#include "doclist/DocumentListItemRender.h"

#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/StringUtils.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Tween.h"
#include "store/DateText.h"
#include "store/server/ValidateLogin.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/ViewRetirement.h"

#include <QLocale>

namespace zorv {

namespace {

QString listTip(const char* key) {
    return DataHelper::getToolTipText(QString::fromLatin1(key), QStringLiteral("doclist"));
}

// One entry of the button table: what the button shows, the code its event carries and the key of
// its tooltip.
struct OptionButton {
    const char* label;
    const char* icon;
    QString code;
    const char* tip; // its key among the list's tips
};

const QString kProperties = QStringLiteral("properties");
const QString kLastModified = QStringLiteral("lastmodified");
const QString kButtonSkin = QStringLiteral("docListButtonSkin");
constexpr uint kNameColor = 0x333333;
constexpr uint kDateColor = 0x8A8F96;
constexpr uint kCardColor = 0xFFFFFF;
constexpr uint kCardBorder = 0xE1E4E8;

// The attribute wins over the child element. With neither, the text is empty.
QString lastModifiedOf(const QDomElement& props) {
    if (props.hasAttribute(kLastModified))
        return props.attribute(kLastModified);
    // Server replies may carry it as a child element.
    return props.firstChildElement(kLastModified).text();
}

} // namespace

DocumentListItemRender::DocumentListItemRender(QGraphicsItem* parent) : UIView(parent) {
    m_name = new UILabel(this);
    m_name->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_22);
    m_name->setStyle(QStringLiteral("color"), kNameColor);
    m_name->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    m_name->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    // Labels take no mouse input, so a press on the text counts as a press on the row.
    m_name->setProperty("mouseEnabled", false);
    m_date = new UILabel(this);
    m_date->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);
    m_date->setStyle(QStringLiteral("color"), kDateColor);
    m_date->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    m_date->setProperty("mouseEnabled", false);
    EventDispatcher::instance().addEventListener(this, PlatformEvents::MOUSE_DOWN, this,
                                                 &DocumentListItemRender::onPress);
    setHeight(rowHeight());
}

DocumentListItemRender::~DocumentListItemRender() = default;

double DocumentListItemRender::rowHeight() {
    return AppScaleValue::INT_DOC_LIST_ITEMRENDER_HEIGHT;
}

// An id holding the text "null" counts as no id, just like an empty or absent one.
bool DocumentListItemRender::isServerRow() const {
    const QString id = m_data.attribute(QStringLiteral("id"));
    return !id.isEmpty() && id != QLatin1String("null");
}

QString DocumentListItemRender::docName() const {
    return ManageModel::instance().validateDocName(m_data.attribute(QStringLiteral("name")));
}

QString DocumentListItemRender::docId() const {
    return isServerRow() ? m_data.attribute(QStringLiteral("id")) : QString();
}

// The C locale keeps day and month names in English whatever the system language. The moment is
// turned into local time first, so 23:30 UTC shows as the next day one hour further east. Text
// that cannot be parsed gives an empty date.
QString DocumentListItemRender::localDateText(const QString& lastModified) {
    const auto moment = DateText::parse(lastModified);
    if (!moment)
        return {};
    return QLocale::c().toString(moment->toLocalTime(), QStringLiteral("ddd, d MMM yyyy"));
}

// Without a properties element the date is blank and the transfer button is left as it is.
// Otherwise existing buttons are kept and just the transfer button is adapted to the new data.
void DocumentListItemRender::setData(const QDomElement& data) {
    m_data = data;
    m_name->setText(docName());
    const QDomElement props = data.firstChildElement(kProperties);
    if (props.isNull()) {
        m_date->setText(QString());
    } else if (isServerRow()) {
        m_date->setText(StringUtils::formatGMTTime(lastModifiedOf(props)));
    } else {
        m_date->setText(localDateText(lastModifiedOf(props)));
    }
    if (props.isNull() == false)
        updateTransferButton();
}

void DocumentListItemRender::setSelected(bool selected) {
    m_selected = selected;
    setExpand(selected);
}

// Expanding removes the old buttons first, so selecting a row that is already selected does not
// add a second set.
void DocumentListItemRender::setExpand(bool expand) {
    if (expand) {
        m_name->setOpacity(1);
        m_date->setOpacity(1);
        removeButtons();
        createButtons();
        fadeLines(0.7);
    } else {
        removeButtons();
        layoutLines(); // the text takes the whole row again
        fadeLines(1);
    }
}

// Buttons are held by guarded pointers, so one destroyed elsewhere reads as null and is left out.
QList<UIButton*> DocumentListItemRender::buttons() const {
    QList<UIButton*> out;
    for (const auto& b : m_buttons)
        if (b)
            out << b.data();
    return out;
}

// The order matters: layoutLines gives the text its full width, and layoutButtons then just
// narrows it. The other way round, the text would run under the buttons.
void DocumentListItemRender::sizeChanged() {
    draw();
    layoutLines();
    layoutButtons();
}

void DocumentListItemRender::draw() {
    Graphics& g = graphics();
    g.clear();
    // The card starts a little below the row's top edge, which leaves a gap between neighbouring
    // rows.
    const double top = AppScaleValue::INT_PAD_5;
    g.lineStyle(1, kCardBorder, 1);
    g.beginFill(kCardColor, 1);
    g.drawRoundRect(0, top, width(), height() - top, AppScaleValue::INT_PAD_10,
                    AppScaleValue::INT_PAD_10);
    g.endFill();
}

void DocumentListItemRender::layoutLines() {
    const double pad = AppScaleValue::INT_PAD_10;
    const double nameH = AppScaleValue::INT_APP_FONT_SIZE_22 * 1.5;
    m_name->setPos(pad, pad + AppScaleValue::INT_PAD_5);
    m_name->setSize(std::max(0.0, width() - 2 * pad), nameH);
    m_date->setPos(pad, m_name->y() + nameH);
    m_date->setSize(std::max(0.0, width() - 2 * pad), AppScaleValue::INT_PAD_30);
}

void DocumentListItemRender::createButtons() {
    // The transfer button must stay last and the table must keep at least five entries, since
    // updateTransferButton finds it by that position. Its upload texts here are a starting state,
    // replaced for a server row.
    const OptionButton table[] = {
        {"Edit", "ico_doc_edit", Constants::STR_DOC_LIST_EDIT, "editdoc"},
        {"Duplicate", "ico_docduplicate", Constants::STR_DOC_LIST_DUPLICATE, "duplicatedoc"},
        {"Delete", "ico_docdelete", Constants::STR_DOC_LIST_DELETE, "deletedoc"},
        {"Play", "ico_docplay", Constants::STR_DOC_LIST_PLAY, "playdoc"},
        {"Upload", "ico_doc_upload", Constants::STR_DOC_LIST_UPLOAD_DOWNLOAD, "uploaddoc"},
    };
    const bool phone = ZorvModel::instance().isPhone;
    for (const OptionButton& entry : table) {
        auto* button = new UIButton(false, this); // owned by the row
        button->setStyleName(kButtonSkin);
        button->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("top"));
        button->setIcon(IconParser::instance().getIcon(QString::fromLatin1(entry.icon)));
        if (!phone)
            button->setLabel(QString::fromLatin1(entry.label));
        button->setToolTip(listTip(entry.tip));
        const double bh = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
        // A phone's button is narrow and shows just its icon; elsewhere it is three times as wide
        // to hold the label.
        button->setSize(phone ? bh : 3 * bh, AppScaleValue::INT_PAD_20 + 2 * bh);
        // The code is copied for the handler because the table is local and gone by the time of a
        // click.
        const QString code = entry.code;
        EventDispatcher::instance().addEventListener(
            button, PlatformEvents::CLICK, this, QStringLiteral("option"), [this, code](Event& e) {
                // Keeps a click on a button from also reaching the row and the views above it as a
                // click of their own.
                e.stopPropagation();
                onButton(code);
            });
        m_buttons << button;
    }
    updateTransferButton();
    layoutButtons();
}

void DocumentListItemRender::removeButtons() {
    // Each button is hidden at once, whenever its retirement ends. The cleared list then makes
    // updateTransferButton and layoutButtons return early.
    for (QPointer<UIButton>& b : m_buttons) {
        if (b)
            b->setVisible(false);
        ViewRetirement::retire(b, this);
    }
    m_buttons.clear();
}

// Runs when the buttons are made and when new data arrives; a collapsed row has none and returns
// here.
void DocumentListItemRender::updateTransferButton() {
    if (m_buttons.size() < 5 || !m_buttons.last())
        return;
    UIButton* transfer = m_buttons.last();
    const bool server = isServerRow();
    if (!ZorvModel::instance().isPhone)
        transfer->setLabel(server ? QStringLiteral("Download") : QStringLiteral("Upload"));
    transfer->setToolTip(listTip(server ? "downloaddoc" : "uploaddoc"));
    transfer->setIcon(IconParser::instance().getIcon(server ? QStringLiteral("ico_doc_download")
                                                            : QStringLiteral("ico_doc_upload")));
    // Needs both a signed-in user and a network connection. The button is hidden, not removed, so
    // it keeps its place in the line.
    transfer->setVisible(ValidateLogin::instance().webEnable &&
                         ManageModel::instance().isNetStatus);
}

void DocumentListItemRender::layoutButtons() {
    if (m_buttons.isEmpty())
        return;
    // The line is centred as if the transfer button were there whenever a
    // user is signed in, so the buttons do not jump when reachability changes.
    const int counted = ValidateLogin::instance().webEnable ? 5 : 4;
    const double w = m_buttons.first()->width();
    const double gap = AppScaleValue::INT_PAD_5;
    // With five buttons of 90 and gaps of 5 the total is 470. In a row 800 wide, not on a phone,
    // the line starts at 165, and a name starting at 10 may be at most 150 wide.
    const double total = counted * w + (counted - 1) * gap;
    // A phone's row is narrow: the buttons keep to its right end. On every
    // device the name and date give way before the buttons rather than run
    // under them.
    const bool phone = ZorvModel::instance().isPhone;
    double x = phone ? width() - AppScaleValue::INT_PAD_10 - total : (width() - total) / 2;
    const double textWidth = std::max(0.0, x - gap - m_name->x());
    // The minimum can only shorten the text; layoutLines is what gives the full width back.
    m_name->setWidth(std::min(m_name->width(), textWidth));
    m_date->setWidth(std::min(m_date->width(), textWidth));
    const double h = m_buttons.first()->height();
    const double y = (height() - h) / 2;
    for (const auto& b : m_buttons) {
        if (!b)
            continue;
        b->setPos(x, y);
        x += w + gap;
    }
}

// Running tweens are stopped first, or an earlier fade would go on changing the opacity set here.
void DocumentListItemRender::fadeLines(double alpha) {
    // Only the date gives way: a faded name reads as a disabled row.
    Tween::killTweensOf(m_name);
    Tween::killTweensOf(m_date);
    m_name->setOpacity(1);
    Tween::to(m_date, 0.2, {{QStringLiteral("alpha"), alpha}});
}

// The shared model then names this row's document. An empty id there marks it as a local one.
void DocumentListItemRender::makeCurrent() {
    ManageModel& model = ManageModel::instance();
    model.strDocName = docName();
    model.strDocId = docId();
}

void DocumentListItemRender::onPress(Event&) {
    makeCurrent();
}

void DocumentListItemRender::onButton(const QString& code) {
    fadeLines(1);
    // Set again although a press does the same, so the option applies to this row whatever was
    // current before. It has to come before the flag below, which reads the id, and before the
    // event, whose data holds no document.
    makeCurrent();
    if (code == Constants::STR_DOC_LIST_UPLOAD_DOWNLOAD)
        ZorvModel::instance().isWebEnabled = !ManageModel::instance().strDocId.isEmpty();
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EventConstants::EVENT_LIST_ITEM_BUTTON_SELECT, true, false,
                      {{QStringLiteral("type"), code}}));
}

} // namespace zorv
