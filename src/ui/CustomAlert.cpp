/*
 * Builds a message box on top of CustomPanel, sizes it to its text and reports which button closed
 * it. show collects the settings, hands the alert to the popup layer and then calls initialize,
 * which creates the children and runs the first layout. A click takes the alert out of the layer
 * and then dispatches the close event. The static s_last points to the alert shown last and is
 * what positionAlert and removeAlert act on, so an earlier alert that is still open is not reached
 * through them.
 */
#include "ui/CustomAlert.h"

#include "model/QZConstants.h"
#include "model/QZEventConstants.h"
#include "model/QZStyleFactory.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

#include <QFontMetricsF>
#include <cmath>

namespace zorv {

namespace {
// One row for each possible button. The name becomes the button's object name, and flagOfName
// turns it back into the flag after a click, so names have to be unique and must not be changed on
// the button.
struct ButtonKind {
    uint flag;
    const char* label;
    const char* name;
    bool blue;
};
// Always in this order, whatever the order of the bits.
constexpr ButtonKind kButtons[] = {
    {CustomAlert::OK, "Ok", "OK", true},
    {CustomAlert::YES, "Yes", "YES", true},
    {CustomAlert::NO, "No", "NO", false},
    {CustomAlert::CANCEL, "Cancel", "CANCEL", false},
};
// Masks out the other bits when show checks whether the caller asked for a button at all.
constexpr uint kButtonBits =
    CustomAlert::OK | CustomAlert::YES | CustomAlert::NO | CustomAlert::CANCEL;

uint flagOfName(const QString& name) {
    for (const ButtonKind& b : kButtons) {
        if (name == QLatin1String(b.name))
            return b.flag;
    }
    // 0 is the flag of no button, so a close event with detail 0 means the button could not be
    // identified.
    return 0;
}
} // namespace

CustomAlert::CustomAlert(QGraphicsItem* parent) : CustomPanel(parent), m_buttonGap(15 * unit()) {
    INT_WIDTH_OK = 40 * unit();
    INT_WIDTH_YES = 60 * unit();
    INT_WIDTH_NO = 40 * unit();
    INT_WIDTH_CANCEL = 80 * unit();
}

// The settings have to be in place before initialize: createChildren reads the button flags once
// and measures the message against the width set here. Calling setButtonFlags afterwards does not
// change the buttons already made.
CustomAlert* CustomAlert::show(const QString& text, const QString& title, uint flags,
                               QGraphicsObject* parent, CloseHandler closeHandler,
                               const QMetaObject* iconClass, uint /*defaultButtonFlag*/,
                               const QString& messageStyleName, const QString& titleStyleName) {
    const bool modal = !(flags & NONMODAL);
    if (!parent)
        parent = Stage::instance().application();
    auto* alert = new CustomAlert;
    s_last = alert;
    // Flags without a button bit, such as NONMODAL alone, leave the default OK in place, so the
    // box still has a button to close it.
    if (flags & kButtonBits)
        alert->m_buttonFlags = flags;
    alert->setText(text);
    alert->setTitle(title);
    alert->setIconClass(iconClass);
    if (closeHandler)
        EventDispatcher::instance().addEventListener(alert, QZEventConstants::EVENT_CLOSE, alert,
                                                     QStringLiteral("closeHandler"),
                                                     std::move(closeHandler));
    alert->setSize(300 * alert->unit(), 90 * alert->unit());
    if (!titleStyleName.isEmpty())
        alert->setStyleNameTitle(titleStyleName);
    if (!messageStyleName.isEmpty())
        alert->setStyleNameMessage(messageStyleName);
    PopUpManager::instance().addPopUp(alert, parent, modal);
    alert->initialize(); // also when the layer is not on a stage yet
    positionAlert();
    return alert;
}

CustomAlert* CustomAlert::lastAlert() {
    return s_last;
}

void CustomAlert::positionAlert() {
    // s_last can still point to an alert that has already left the layer, hence the isPopUp test
    // before centring.
    if (s_last && PopUpManager::instance().isPopUp(s_last))
        PopUpManager::instance().centerPopUp(s_last);
}

// Closes without dispatching a close event, so the close handler is not told. s_last is not reset
// here; it becomes null when the alert is destroyed.
void CustomAlert::removeAlert() {
    if (!s_last)
        return;
    s_last->removeEvents();
    s_last->removeButtonListeners();
    PopUpManager::instance().removePopUp(s_last);
}

uint CustomAlert::detailOf(const Event& closeEvent) {
    return closeEvent.data.value(QStringLiteral("detail")).toUInt();
}

QList<CustomPanelButton*> CustomAlert::buttons() const {
    QList<CustomPanelButton*> list;
    for (const auto& b : m_buttons) {
        if (b)
            list.append(b);
    }
    return list;
}

// The order matters: the base call makes the title and the drag strip, the loop then completes the
// buttons and m_rowWidth, and only after that is the message made. applyText triggers a layout at
// once, which needs all of these.
void CustomAlert::createChildren() {
    CustomPanel::createChildren();
    const double u = unit();
    for (const ButtonKind& kind : kButtons) {
        if (!(m_buttonFlags & kind.flag))
            continue;
        auto* button = new CustomPanelButton(this);
        button->setLabel(QString::fromLatin1(kind.label));
        button->setSize(60 * u, QZConstants::INT_BUTTON_HEIGHT);
        button->setIsBlueButton(kind.blue);
        button->setObjectName(QString::fromLatin1(kind.name));
        m_buttons.append(button);
        double nominal = INT_WIDTH_OK;
        if (kind.flag == YES)
            nominal = INT_WIDTH_YES;
        else if (kind.flag == NO)
            nominal = INT_WIDTH_NO;
        else if (kind.flag == CANCEL)
            nominal = INT_WIDTH_CANCEL;
        // Adds the nominal width, not the 60u the button is drawn with, plus one gap per button.
        // With a unit of 1, Yes and No give 60 + 15 + 40 + 15 = 130.
        m_rowWidth += nominal + m_buttonGap;
    }
    // The wrap width is fixed here from the alert's current width: 300u less the two default
    // paddings of 12u leaves 276u. That is why show sets the size before it calls initialize.
    m_message = QZDisplayUtils::addChild(
        this, QZDisplayUtils::createLabel(QString(), QZStyleFactory::STYLE_WHITE_CONTENT,
                                          width() - paddingLeft() - paddingRight(), 0));
    m_message->setAcceptedMouseButtons(Qt::NoButton);
    m_message->setStyle(QStringLiteral("color"), 0xFFFFFF);
    m_message->setStyle(QStringLiteral("fontSize"), 12 * u);
    if (!m_styleNameTitle.isEmpty())
        titleDisplay()->setStyleName(m_styleNameTitle);
    if (!m_styleNameMessage.isEmpty())
        m_message->setStyleName(m_styleNameMessage);
    applyText();
    addEvents();
    addButtonListeners();
}

void CustomAlert::setText(const QString& text) {
    m_text = text;
    if (m_message)
        applyText();
}

void CustomAlert::applyText() {
    m_message->setHeight(0);
    m_message->setText(m_text);
    // The height of the text wrapped at the label's fixed width.
    const QFontMetricsF metrics(m_message->font());
    // Measures in a box of practically unlimited height so that no line is cut off. An empty text
    // takes no height, which moves the buttons up to one gap below the message's top.
    const double wrapped =
        m_text.isEmpty()
            ? 0
            : metrics
                  .boundingRect(QRectF(0, 0, m_message->width(), 1e6),
                                int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), m_text)
                  .height();
    m_message->setHeight(std::ceil(wrapped));
    invalidateLayout();
}

void CustomAlert::setStyleNameTitle(const QString& name) {
    m_styleNameTitle = name;
    if (titleDisplay())
        titleDisplay()->setStyleName(name);
}

// A new style can change the font, so the wrapped height is measured again and the rows below move
// with it.
void CustomAlert::setStyleNameMessage(const QString& name) {
    m_styleNameMessage = name;
    if (m_message) {
        m_message->setStyleName(name);
        applyText();
    }
}

void CustomAlert::layoutChildren() {
    CustomPanel::layoutChildren();
    if (!m_message)
        return; // the panel's own pass, before the alert's children exist
    const double u = unit();
    m_message->setPos(paddingLeft(), headerHeight() + paddingTop());
    const double buttonY = m_message->y() + m_message->height() + gap();
    // In a 300 wide alert with a row width of 130 the first button starts at 85. The next one
    // follows at 160, since x advances by the drawn width of 60 and the gap of 15.
    double x = std::floor((width() - m_rowWidth) / 2);
    double bottom = buttonY;
    for (const auto& button : m_buttons) {
        if (!button)
            continue;
        button->setPos(x, buttonY);
        x += button->width() + m_buttonGap;
        bottom = std::max(bottom, buttonY + button->height());
    }
    const double required = bottom + 12 * u;
    // The alert grows to fit but does not shrink again when a shorter text is set. The nested
    // layout started by setHeight finds the height sufficient, which ends the recursion. Centring
    // follows because the old position was meant for the smaller height.
    if (height() < required) {
        setHeight(required); // lays out again
        if (s_last == this)
            positionAlert();
        else if (PopUpManager::instance().isPopUp(this))
            PopUpManager::instance().centerPopUp(this);
    }
}

void CustomAlert::addButtonListeners() {
    for (const auto& button : m_buttons) {
        if (button)
            EventDispatcher::instance().addEventListener(button, PlatformEvents::CLICK, this,
                                                         &CustomAlert::onButtonClick);
    }
}

void CustomAlert::removeButtonListeners() {
    for (const auto& button : m_buttons) {
        if (button)
            EventDispatcher::instance().removeEventListener(button, PlatformEvents::CLICK, this,
                                                            &CustomAlert::onButtonClick);
    }
}

void CustomAlert::onButtonClick(Event& e) {
    // One alert reports at most one click; a second click that arrives while it is closing is
    // dropped.
    if (m_closed)
        return;
    m_closed = true;
    QObject* button = e.currentTarget();
    const uint detail = button ? flagOfName(button->objectName()) : 0;
    setVisible(false);
    UIEvent close(QZEventConstants::EVENT_CLOSE, false, false,
                  {{QStringLiteral("detail"), detail}});
    // The listeners go first, then the popup, then the event is sent, so a close handler can open
    // another alert without this one in the layer. The alert still dispatches after removePopUp,
    // so that call must not destroy it immediately.
    removeEvents();
    removeButtonListeners();
    PopUpManager::instance().removePopUp(this);
    EventDispatcher::instance().dispatchEvent(this, close);
}

} // namespace zorv
