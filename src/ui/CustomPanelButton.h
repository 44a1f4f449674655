#pragma once

#include "ui/ItemsRemovable.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QPointer>
#include <QString>

namespace zorv {

class Event;

// The alert's push button: a grey or blue gradient face with a light rim and
// a pressed look, and a centred white caption. Its owner listens for the
// platform's click on it; its children take no presses.
class CustomPanelButton : public UIView, public ItemsRemovable {
    Q_OBJECT
public:
    struct Scheme {
        uint outerEdge;
        uint rim;
        uint faceTop;
        uint faceBottom;
        uint pressedTop;
        uint pressedBottom;
    };
    static constexpr Scheme GREY{0x0F1011, 0x747678, 0x45474A, 0x27282B, 0x4C4C4D, 0x37383A};
    static constexpr Scheme BLUE{0x0F1011, 0x85C7E5, 0x0688C7, 0x0766B3, 0x0766B3, 0x065595};

    explicit CustomPanelButton(QGraphicsItem* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    bool isBlueButton() const { return m_isBlueButton; }
    // Set before the button is first drawn.
    void setIsBlueButton(bool blue);
    bool isPressed() const { return m_pressed; }

    UILabel* labelDisplay() const { return m_labelDisplay; }
    // The face colours now drawn (top, bottom): for tests and skins.
    std::pair<uint, uint> faceColors() const;

    // Removes the button's listeners and children.
    void removeAllItems() override;

protected:
    void sizeChanged() override;

private:
    void redraw();
    void onPress(Event& e);
    void onRelease(Event& e);

    double m_unit;
    QString m_label;
    bool m_isBlueButton = false;
    bool m_pressed = false;
    QPointer<UILabel> m_labelDisplay;
};

} // namespace zorv
