#pragma once

#include "doclist/FileOptionPopup.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QPointer>
#include <QString>

namespace zorv {

class Event;

// The modal name prompt: a title, one name field (letters, digits, "_" and
// blanks, at most 40 characters typed) with a check-mark button, and a help
// line, which also says why typing was not taken or an empty name refused.
// Its type ("createWithName", "Duplicate", "uploadFile", "downLoadFile") sets
// the texts. Accept (check mark or Enter) answers "popUpFileNameChange"
// {type, fileName, funcCallBack, arrCallBackArgs}; a name a package in the
// documents folder already has is refused for "createWithName" and
// "Duplicate". Escape, or a press inside released outside, raises "close".
// The owner closes it.
class PopupFileOption : public FileOptionPopup {
    Q_OBJECT
public:
    static constexpr int INT_MAX_NAME_CHARS = 40;

    explicit PopupFileOption(QGraphicsItem* parent = nullptr);
    ~PopupFileOption() override;

    QString popupType() const override { return m_type; }
    void setPopupType(const QString& type) override;
    // The typed text, without a package extension.
    QString fileName() const;
    // Starts the field with a name (its package extension left out).
    void setFileName(const QString& name);
    void closePopup() override;

    // Accept as the check mark does.
    void accept();

    SpriteTextFeild* nameField() const { return m_field; }
    UILabel* titleDisplay() const { return m_title; }
    UILabel* helpDisplay() const { return m_help; }
    UIButton* checkButton() const { return m_check; }

protected:
    void sizeChanged() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    void layout();
    void listenForKeys();
    void stopListeningForKeys();
    void onKey(Event& e);
    void onReleaseOutside(Event& e);
    void onRefused(Event& e);
    static bool packageExists(const QString& name);

    QString m_type;
    bool m_closed = false;
    QPointer<UILabel> m_title;
    QPointer<SpriteTextFeild> m_field;
    QPointer<UIButton> m_check;
    QPointer<UILabel> m_help;
    QPointer<QObject> m_keyTarget;
};

} // namespace zorv
