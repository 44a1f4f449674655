/*
 * Keeps one popup at a time and turns each way it can end into one path. An answer, a close
 * notice, a press outside, Back or a newly opened popup all reach drop, which detaches the popup
 * and removes it from PopUpManager. An answered popup then goes to the answer handler, any other
 * to its dismissed hook.
 */
#include "app/PopupSlot.h"

#include "model/EventConstants.h"
#include "model/QZEventConstants.h"
#include "platform/EventDispatcher.h"
#include "platform/popup/PopUpManager.h"
#include "ui/UIView.h"

namespace zorv {

namespace {
const QString kKey = QStringLiteral("popupSlot");
}

PopupSlot::PopupSlot(QObject* parent) : QObject(parent) {}

PopupSlot::~PopupSlot() {
    unlisten();
}

void PopupSlot::open(std::unique_ptr<UIView> made, QObject* owner, double width, Hooks hooks) {
    // A null popup leaves the one in the slot open.
    if (!made)
        return;
    // Must come before m_hooks is replaced, so that the earlier popup's own hooks run.
    close();
    UIView* popup = made.release(); // the popup manager's from here on
    PopUpManager::instance().addPopUp(popup, owner, true);
    m_popup = popup;
    m_hooks = std::move(hooks);
    auto& d = EventDispatcher::instance();
    d.addEventListener(popup, EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE, this,
                       &PopupSlot::onAnswer);
    d.addEventListener(popup, QZEventConstants::EVENT_CLOSE, this, &PopupSlot::onClose);
    d.addEventListener(popup, PopUpManager::MOUSE_DOWN_OUTSIDE, this, &PopupSlot::onOutside);
    d.addEventListener(popup, EventConstants::EVENT_PROGRESS_BAR_UPDATE, this, kKey,
                       [this](Event& e) {
                           if (m_progress)
                               m_progress(e);
                       });
    // The width comes before placement, because centring reads it.
    popup->setWidth(width);
    if (m_place)
        m_place();
}

void PopupSlot::place(double shellWidth, double shellHeight, double offsetY) {
    if (!m_popup)
        return;
    // A popup 400 wide and 600 high on a shell of 1000 x 800 with offsetY 50 lands at (300, 150).
    m_popup->setPos((shellWidth - m_popup->width()) / 2,
                    offsetY + (shellHeight - m_popup->height()) / 2);
}

// Needs m_popup still set, hence its place in drop before the pointer is cleared.
void PopupSlot::unlisten() {
    EventDispatcher::instance().removeAllListenersBetween(this, m_popup);
}

void PopupSlot::drop(bool answered) {
    UIView* popup = m_popup;
    if (!popup)
        return;
    // Hooks leave the slot before one runs, so a nested close cannot run them twice.
    Hooks hooks = std::move(m_hooks);
    m_hooks = {};
    if (hooks.closePopup)
        hooks.closePopup();
    unlisten();
    m_popup = nullptr;
    PopUpManager::instance().removePopUp(popup);
    if (!answered && hooks.dismissed)
        hooks.dismissed();
}

void PopupSlot::close() {
    drop(false);
}

bool PopupSlot::closeOnEscape() {
    if (!m_popup)
        return false;
    if (!(m_busy && m_busy()))
        close();
    // True even while busy: Back is used up though the popup stays.
    return true;
}

void PopupSlot::onAnswer(Event& e) {
    if (!m_popup)
        return;
    const QString type = e.data.value(QStringLiteral("type")).toString();
    const QVariantMap data = e.data;
    // Read before drop, which empties the hooks.
    const CallBack callBack = m_hooks.funcCallBack ? m_hooks.funcCallBack() : CallBack();
    const QVariantList args = m_hooks.arrCallBackArgs ? m_hooks.arrCallBackArgs() : QVariantList();
    drop(true);
    if (m_answer)
        m_answer(type, data, callBack, args);
}

void PopupSlot::onClose(Event& e) {
    if (m_popup)
        close();
}

void PopupSlot::onOutside(Event& e) {
    if (!m_popup)
        return;
    if (!(m_busy && m_busy()))
        close();
}

} // namespace zorv
