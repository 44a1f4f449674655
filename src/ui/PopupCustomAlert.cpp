/*
 * Shows a yes-or-no question as a popup and reports the answer as an event on itself. ask creates
 * it, sets type and width, centres it and listens for the answer; the buttons and the Enter key
 * end in answer, which dispatches the event without closing anything. The listener in ask then
 * dismisses the popup and hands the result to the caller. Closing sets m_closed, after which
 * setType, sizeChanged and addedToStage leave the children and the key listener alone.
 */
#include "ui/PopupCustomAlert.h"

#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZStyleFactory.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

#include <QGraphicsScene>
#include <algorithm>

namespace zorv {

namespace {
// One row per question type; the four char pointers are keys for DataHelper::getUiLabel, not the
// words shown.
struct QuestionTexts {
    const QString& type;
    const char* title;
    const char* message;
    const char* yes;
    const char* no;
};

const QuestionTexts* textsOf(const QString& type) {
    static const QuestionTexts table[] = {
        {PopupCustomAlert::STR_TYPE_SAVE_DOC, "savetitle", "savemessage", "save", "dontsave"},
        {PopupCustomAlert::STR_TYPE_DELETE_DOC, "deletezorvtitle", "deletzorvemessage", "delete",
         "cancel"},
        {PopupCustomAlert::STR_TYPE_DELETE_SLIDE, "deleteslidetitle", "deleteslidemessage",
         "delete", "cancel"},
        {PopupCustomAlert::STR_TYPE_DEMOTE_SLIDE, "demoteslidetitle", "demoteslidemessage",
         "demote", "cancel"},
        {PopupCustomAlert::STR_TYPE_INTERNATIONAL_LANG, "langtitle", "langlabel", "yes", "no"},
        {PopupCustomAlert::STR_TYPE_APP_EXIT, "exittitle", "exitlabel", "yes", "no"},
        {PopupCustomAlert::STR_TYPE_SESSION_ENDED, "sessionendedtitle", "sessionendedmessage",
         "signinagain", "notnow"},
        {PopupCustomAlert::STR_TYPE_SIGNED_IN_ELSEWHERE, "signedinelsewheretitle",
         "signedinelsewheremessage", "signinagain", "notnow"},
    };
    for (const QuestionTexts& t : table) {
        if (t.type == type)
            return &t;
    }
    // With an unlisted type setType leaves the texts unchanged and still sets the height.
    return nullptr;
}

QString label(const char* key) {
    return DataHelper::getUiLabel(QString::fromLatin1(key));
}
} // namespace

PopupCustomAlert::PopupCustomAlert(QGraphicsItem* parent)
    : UIView(parent), m_messageHeight(AppScaleValue::INT_PAD_20) {
    m_title = QZDisplayUtils::addChild(
        this, QZDisplayUtils::createLabel(QString(), QStringLiteral("inputPopTitleStyle"), 0,
                                          titleHeight()));
    // PointerBridge passes over items that accept no buttons, so a press on the title goes to what
    // lies behind it.
    m_title->setAcceptedMouseButtons(Qt::NoButton);
    m_title->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    m_title->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));

    m_yes = QZDisplayUtils::addChild(
        this,
        QZDisplayUtils::createButton(label("yes"), 0, AppScaleValue::INT_NORMAL_BUTTON_HEIGHT));
    m_yes->setStyleName(QStringLiteral("menuSelectionButtonSkin"));
    m_no = QZDisplayUtils::addChild(
        this,
        QZDisplayUtils::createButton(label("no"), 0, AppScaleValue::INT_NORMAL_BUTTON_HEIGHT));
    m_no->setStyleName(QStringLiteral("menuCancelButtonSkin"));

    m_message = QZDisplayUtils::addChild(
        this, QZDisplayUtils::createLabel(QString(), QZStyleFactory::STYLE_BLACK_CONTENT, 0,
                                          m_messageHeight));
    m_message->setAcceptedMouseButtons(Qt::NoButton);
    m_message->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_message->setStyle(QStringLiteral("color"), 0x848484);
    m_message->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);

    auto& d = EventDispatcher::instance();
    d.addEventListener(m_yes, PlatformEvents::CLICK, this, &PopupCustomAlert::onYes);
    d.addEventListener(m_no, PlatformEvents::CLICK, this, &PopupCustomAlert::onNo);
    // Keys are first heard on the stage's event target; addedToStage moves the listener to the
    // scene the popup is shown in.
    listenForKeys(Stage::instance().eventTarget());

    // Must follow the creation of the children: sizeChanged tests m_title alone, yet places the
    // buttons and the message too.
    setHeight(titleHeight() + AppScaleValue::INT_NORMAL_BUTTON_HEIGHT + AppScaleValue::INT_PAD_20);
}

double PopupCustomAlert::defaultWidth() {
    const Stage& stage = Stage::instance();
    if (ZorvModel::instance().isPhone)
        return stage.width();
    const int k = ManageModel::instance().isIOSVersion ? 4 : 2;
    // Based on the shorter side, so portrait and landscape give the same width; the margin is four
    // INT_PAD_40 when isIOSVersion is set, else two.
    return std::min(stage.width(), stage.height()) - k * AppScaleValue::INT_PAD_40;
}

PopupCustomAlert* PopupCustomAlert::ask(QObject* owner, const QString& type, AnswerHandler onAnswer,
                                        CallBack funcCallBack, QVariantList arrCallBackArgs,
                                        double width) {
    auto& manager = PopUpManager::instance();
    auto* question = manager.createPopUp<PopupCustomAlert>(owner, true);
    question->setType(type);
    question->funcCallBack = std::move(funcCallBack);
    question->arrCallBackArgs = std::move(arrCallBackArgs);
    // Zero or a negative width means the default. Type and width come before centring, because
    // they determine the size to centre.
    question->setWidth(width > 0 ? width : defaultWidth());
    manager.centerPopUp(question);
    auto& d = EventDispatcher::instance();
    d.addEventListener(question, EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE, question,
                       QStringLiteral("ask"), [question, onAnswer](Event& e) {
                           const bool option = e.data.value(QStringLiteral("option")).toBool();
                           // The callback and its arguments are read before dismiss and passed on,
                           // not run here: without onAnswer they are dropped.
                           const CallBack action = question->funcCallBack;
                           const QVariantList args = question->arrCallBackArgs;
                           question->dismiss();
                           if (onAnswer)
                               onAnswer(option, action, args);
                       });
    // A press outside closes the question without calling onAnswer, so the caller hears nothing,
    // whereas No reports false.
    d.addEventListener(question, PopUpManager::MOUSE_DOWN_OUTSIDE, question, QStringLiteral("ask"),
                       [question](Event&) { question->dismiss(); });
    return question;
}

void PopupCustomAlert::dismiss() {
    // The key listener sits on the stage or scene, not on this object, so
    // removeAllListenersOn(this) would miss it; closePopup takes it off.
    closePopup();
    EventDispatcher::instance().removeAllListenersOn(this);
    PopUpManager::instance().removePopUp(this);
}

double PopupCustomAlert::titleHeight() const {
    return AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_20;
}

double PopupCustomAlert::buttonY() const {
    return titleHeight() + AppScaleValue::INT_PAD_30;
}

// From the top come title, buttons and message, so the buttons stand above the text, with
// INT_PAD_30 between the blocks.
double PopupCustomAlert::messageY() const {
    return buttonY() + AppScaleValue::INT_NORMAL_BUTTON_HEIGHT + AppScaleValue::INT_PAD_30;
}

void PopupCustomAlert::setType(const QString& type) {
    m_type = type;
    if (m_closed)
        return;
    if (const QuestionTexts* t = textsOf(type)) {
        m_title->setText(label(t->title));
        m_message->setText(label(t->message));
        m_yes->setLabel(label(t->yes));
        m_no->setLabel(label(t->no));
    }
    m_messageHeight = AppScaleValue::INT_PAD_30 * 2;
    setHeight(messageY() + m_messageHeight + AppScaleValue::INT_PAD_30);
}

void PopupCustomAlert::sizeChanged() {
    if (m_closed || !m_title)
        return;
    const double w = width();
    const double x = AppScaleValue::INT_PAD_30 * 2;
    const double inner = w - 2 * x;
    m_title->setPos(x, 0);
    m_title->setSize(inner, titleHeight());

    const double buttonWidth = inner / 2;
    const double gap = AppScaleValue::INT_PAD_2;
    // The two buttons fill the inner width and the gap comes on top, so the row sticks out by half
    // a gap on each side: with w 600, x 60 and a gap of 4, inner is 480, each button 240 and rowX
    // (600 - 484) / 2 = 58.
    const double rowX = (w - (2 * buttonWidth + gap)) / 2;
    m_yes->setPos(rowX, buttonY());
    m_yes->setSize(buttonWidth, AppScaleValue::INT_NORMAL_BUTTON_HEIGHT);
    m_no->setPos(rowX + buttonWidth + gap, buttonY());
    m_no->setSize(buttonWidth, AppScaleValue::INT_NORMAL_BUTTON_HEIGHT);

    m_message->setPos(x, messageY());
    m_message->setSize(inner, m_messageHeight);

    Graphics& g = graphics();
    g.clear();
    g.lineStyle(1, 0x000000, 0.7);
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, w, height());
    g.endFill();
    g.lineStyle(1, 0xECECEC);
    g.moveTo(AppScaleValue::INT_PAD_20, titleHeight());
    g.lineTo(w - AppScaleValue::INT_PAD_20, titleHeight());
    g.lineStyle();
}

void PopupCustomAlert::addedToStage() {
    if (!m_closed)
        listenForKeys(scene());
}

void PopupCustomAlert::removedFromStage() {
    // A question that is not shown answers no key.
    stopListeningForKeys();
}

// Keeps one key target at a time, since listening on both the stage and the scene could answer a
// single Enter twice. A null or unchanged target leaves the present listener in place.
void PopupCustomAlert::listenForKeys(QObject* stage) {
    if (!stage || m_keyTarget == stage)
        return;
    stopListeningForKeys();
    m_keyTarget = stage;
    EventDispatcher::instance().addEventListener(stage, Stage::KEY_DOWN, this,
                                                 &PopupCustomAlert::onKey);
}

void PopupCustomAlert::stopListeningForKeys() {
    if (m_keyTarget)
        EventDispatcher::instance().removeEventListener(m_keyTarget, Stage::KEY_DOWN, this,
                                                        &PopupCustomAlert::onKey);
    m_keyTarget = nullptr;
}

void PopupCustomAlert::closePopup() {
    // Set before the children go, so that a size or type change during the removal does not touch
    // them.
    m_closed = true;
    stopListeningForKeys();
    auto& d = EventDispatcher::instance();
    if (m_yes)
        d.removeEventListener(m_yes, PlatformEvents::CLICK, this, &PopupCustomAlert::onYes);
    if (m_no)
        d.removeEventListener(m_no, PlatformEvents::CLICK, this, &PopupCustomAlert::onNo);
    QZDisplayUtils::removeAllItems(this);
}

// The event goes to the popup itself and does not bubble; the popup stays open until a listener
// dismisses it.
void PopupCustomAlert::answer(bool option) {
    UIEvent e(EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE, false, false,
              {{QStringLiteral("type"), m_type},
               {QStringLiteral("option"), option},
               {QStringLiteral("funcCallBack"), QVariant::fromValue(funcCallBack)},
               {QStringLiteral("arrCallBackArgs"), arrCallBackArgs}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void PopupCustomAlert::onYes(Event&) {
    answer(true);
}

void PopupCustomAlert::onNo(Event&) {
    answer(false);
}

// Enter means yes whatever the type, the delete questions included; other keys do nothing, so no
// key stands for No.
void PopupCustomAlert::onKey(Event& e) {
    if (e.data.value(QStringLiteral("keyCode")).toInt() == Stage::KEY_ENTER)
        answer(true);
}

} // namespace zorv
