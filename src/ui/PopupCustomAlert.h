#pragma once

#include "ui/ItemsRemovable.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"
#include "ui/panels/CallBack.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>

namespace zorv {

class Event;

// The modal yes/no question. Its owner creates it through the popup manager,
// sets type (which sets the texts and the height), optionally funcCallBack
// and arrCallBackArgs, then its width, and listens for "popUpFileNameChange"
// (data type, option true for Yes / false for No, funcCallBack,
// arrCallBackArgs). Yes, or Enter anywhere on the stage, answers true; No
// answers false. The question never closes itself: the owner calls
// closePopup() and removes it from the popup manager.
class PopupCustomAlert : public UIView, public ItemsRemovable {
    Q_OBJECT
public:
    inline static const QString STR_TYPE_SAVE_DOC = QStringLiteral("saveDoc");
    inline static const QString STR_TYPE_DELETE_DOC = QStringLiteral("deleteDocAlert");
    inline static const QString STR_TYPE_DELETE_SLIDE = QStringLiteral("deleteSlideAlert");
    inline static const QString STR_TYPE_DEMOTE_SLIDE = QStringLiteral("demoteSlideAlert");
    inline static const QString STR_TYPE_INTERNATIONAL_LANG = QStringLiteral("forgienLanguage");
    inline static const QString STR_TYPE_APP_EXIT = QStringLiteral("appExit");
    // A server save refused for the session: sign in again?
    inline static const QString STR_TYPE_SESSION_ENDED = QStringLiteral("sessionEnded");
    inline static const QString STR_TYPE_SIGNED_IN_ELSEWHERE = QStringLiteral("signedInElsewhere");

    // Answer handler of ask(): the option and the question's pending action.
    using AnswerHandler =
        std::function<void(bool option, const CallBack& funcCallBack, const QVariantList& args)>;

    explicit PopupCustomAlert(QGraphicsItem* parent = nullptr);

    // Asks a question in one call: a modal popup owned by owner, of the type,
    // with the pending action, the given width (0: the full stage width on
    // phones, else the smaller stage side less 2 x INT_PAD_40, 4 x on iOS),
    // its own height, centred. On an answer the question is closed and
    // removed, then onAnswer runs; a press outside it closes it and runs
    // nothing. Returns the question (dismiss() closes it without an answer).
    static PopupCustomAlert* ask(QObject* owner, const QString& type, AnswerHandler onAnswer,
                                 CallBack funcCallBack = {}, QVariantList arrCallBackArgs = {},
                                 double width = 0);
    // The popup width the shell gives its questions on this device.
    static double defaultWidth();
    // closePopup() and removal from the popup manager.
    void dismiss();

    // The question's type ("type" is taken by the display item's own kind).
    QString popupType() const { return m_type; }
    void setType(const QString& type);

    CallBack funcCallBack;
    QVariantList arrCallBackArgs;

    // Removes the key, Yes and No listeners and every child.
    void closePopup();
    void removeAllItems() override { closePopup(); }

    UILabel* titleDisplay() const { return m_title; }
    UILabel* messageDisplay() const { return m_message; }
    UIButton* yesButton() const { return m_yes; }
    UIButton* noButton() const { return m_no; }
    bool listensForKeys() const { return bool(m_keyTarget); }
    // Answers as Yes (true) or No (false) would; an owner that takes the
    // keys while the question is up answers through it.
    void answer(bool option);

protected:
    void addedToStage() override;
    void removedFromStage() override;
    void sizeChanged() override;

private:
    double titleHeight() const;
    double buttonY() const;
    double messageY() const;
    void listenForKeys(QObject* stage);
    void stopListeningForKeys();
    void onYes(Event& e);
    void onNo(Event& e);
    void onKey(Event& e);

    QString m_type;
    bool m_closed = false;
    double m_messageHeight;
    QPointer<UILabel> m_title;
    QPointer<UIButton> m_yes;
    QPointer<UIButton> m_no;
    QPointer<UILabel> m_message;
    QPointer<QObject> m_keyTarget;
};

} // namespace zorv
