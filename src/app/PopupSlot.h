#pragma once

#include "ui/UIView.h"
#include "ui/panels/CallBack.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace zorv {

class Event;

// The shell's one modal popup: a popup of the popup manager owned by the
// screen container. It hears the popup's answer ("popUpFileNameChange"), its
// "close", a press outside it and its busy overlay requests; it keeps the
// popup centred on the shell, following the application's vertical offset.
class PopupSlot : public QObject {
    Q_OBJECT
public:
    // How the slot reaches the popup's own operations.
    struct Hooks {
        std::function<void()> closePopup;
        std::function<CallBack()> funcCallBack;
        std::function<QVariantList()> arrCallBackArgs;
        // Runs when the popup goes without having answered.
        std::function<void()> dismissed;
    };
    // The answer: its type and data, with the popup's own pending action.
    using AnswerHandler =
        std::function<void(const QString& type, const QVariantMap& data,
                           const CallBack& funcCallBack, const QVariantList& arrCallBackArgs)>;

    explicit PopupSlot(QObject* parent = nullptr);
    ~PopupSlot() override;

    void setAnswerHandler(AnswerHandler handler) { m_answer = std::move(handler); }
    void setProgressHandler(std::function<void(Event&)> handler) {
        m_progress = std::move(handler);
    }
    // While it answers true, a press outside and the Back key leave the popup open.
    void setBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }
    void setPlacement(std::function<void()> place) { m_place = std::move(place); }

    // Shows the popup modally, owned by owner, at the width (its own height),
    // and takes it into the slot; a popup already in the slot is closed first.
    void open(std::unique_ptr<UIView> popup, QObject* owner, double width, Hooks hooks);
    // The popup's closePopup(), the listeners off, out of the popup manager.
    void close();
    // Back: closes unless busy. True when a popup was in the slot.
    bool closeOnEscape();

    UIView* popup() const { return m_popup; }
    bool isOpen() const { return m_popup != nullptr; }
    // Centres the popup on a shell of the size whose top stands at offsetY.
    void place(double shellWidth, double shellHeight, double offsetY);

private:
    void onAnswer(Event& e);
    void onClose(Event& e);
    void onOutside(Event& e);
    void unlisten();
    void drop(bool answered);

    QPointer<UIView> m_popup;
    Hooks m_hooks;
    AnswerHandler m_answer;
    std::function<void(Event&)> m_progress;
    std::function<bool()> m_busy;
    std::function<void()> m_place;
};

} // namespace zorv
