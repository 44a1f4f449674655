/*
 * Shows four choices in a two-by-two grid under a small pointer and reports the one tapped. Each
 * button's object name is its answer: onTap() passes it to choose(), which sends EVENT_ANSWER and
 * then a close event. The popup doesn't remove itself from the screen; whoever opened it does that
 * on the close event.
 */
#include "editor/PopupMenu.h"

#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"

#include <QPainterPath>

namespace zorv {

PopupMenu::PopupMenu(QGraphicsItem* parent) : UIView(parent) {
    const double mbh = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    const double itemH = mbh + AppScaleValue::INT_PAD_40;
    auto make = [this, itemH](const QString& label, const QString& icon, const QString& name,
                              double w) {
        auto* b = new SpriteButton(this);
        b->setStyleName(QStringLiteral("iconToogleButtonSkin"));
        b->setStyle(QStringLiteral("color"), 0x333333u);
        b->setStyle(QStringLiteral("selectionAlpha"), 0);
        if (auto i = IconParser::instance().getIcon(icon))
            b->setIcon(std::move(i));
        b->setLabel(label);
        b->setObjectName(name);
        b->setSize(w, itemH);
        EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this,
                                                     &PopupMenu::onTap);
        return b;
    };
    // One width for all, room for the longest label on one line: the icons
    // of a row stand level.
    const double otherW = itemH + AppScaleValue::INT_PAD_20;
    m_fontButton = make(STR_FONT_LABEL, QStringLiteral("ico_language_off"), MENU_FONT, otherW);
    m_exportButton = make(QStringLiteral("Export"), QStringLiteral("ico_export"),
                          Constants::STR_VIEW_DOC_EXPORT, otherW);
    m_helpButton =
        make(QStringLiteral("Help"), QStringLiteral("ico_help"), Constants::STR_VIEW_HELP, otherW);
    m_shareButton = make(QStringLiteral("Share"), QStringLiteral("ico_share"),
                         Constants::STR_VIEW_SHARE, otherW);
    // Only a presentation on the server can be shared; decided once, its place stays empty.
    m_shareButton->setVisible(!ManageModel::instance().strDocId.isEmpty());
    // Sized last, because the change of size is what places the buttons, and sizeChanged() needs
    // them to exist.
    setSize(13 * AppScaleValue::INT_PAD_20, 11 * AppScaleValue::INT_PAD_20);
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::sizeChanged() {
    const double w = width();
    const double h = height();
    const double p10 = AppScaleValue::INT_PAD_10;
    auto& g = graphics();
    g.clear();
    g.lineStyle();
    g.beginFill(0xFFFFFF);
    // A pointer up at the More button above a rounded body.
    const double tip = 2 * AppScaleValue::INT_PAD_30;
    const double half = (AppScaleValue::INT_PAD_20 + AppScaleValue::INT_PAD_4) / 2;
    QPainterPath pointer;
    pointer.moveTo(tip, 0);
    pointer.lineTo(tip + half, p10);
    pointer.lineTo(tip - half, p10);
    pointer.closeSubpath();
    g.drawPath(pointer);
    g.drawRoundRect(0, p10, w, std::max(0.0, h - p10), AppScaleValue::INT_PAD_5);
    g.endFill();
    // A size set before the buttons are made draws only the background.
    if (!m_fontButton)
        return;
    const double fw = m_fontButton->width();
    const double fh = m_fontButton->height();
    // Centres the two columns with a gap between them. With a width of 260, buttons of 100 and
    // pads worth their numbers, left is 20 and right is 140, which leaves 20 free on either side.
    const double left = p10 + (w - 2 * fw - AppScaleValue::INT_PAD_40) / 2;
    const double right = left + fw + AppScaleValue::INT_PAD_20;
    const double top = AppScaleValue::INT_PAD_30 + (h - 2 * fh - 2 * AppScaleValue::INT_PAD_20) / 2;
    const double bottom = top + fh + p10;
    m_fontButton->setPos(left, top);
    m_exportButton->setPos(right, top);
    m_helpButton->setPos(left, bottom);
    m_shareButton->setPos(right, bottom);
}

void PopupMenu::onTap(Event& e) {
    if (auto* b = qobject_cast<SpriteButton*>(e.currentTarget()))
        choose(b->objectName());
}

void PopupMenu::choose(const QString& menu) {
    if (menu == MENU_FONT) {
        // The font mode is switched before the answer is sent, so listeners already find the new
        // mode in the theme.
        auto& theme = ManageModel::instance().objTheme;
        theme.setUniversalMode(!theme.boolUniversalFont);
    }
    auto& d = EventDispatcher::instance();
    // A listener may destroy the popup while handling the answer. The QPointer is then null and
    // the close event is skipped.
    QPointer<PopupMenu> self(this);
    d.dispatchEvent(this, UIEvent(EVENT_ANSWER, false, false, {{QStringLiteral("menu"), menu}}));
    if (self)
        d.dispatchEvent(this, UIEvent(QZEventConstants::EVENT_CLOSE, false));
}

// Only detaches the listeners. EditorTopMenu::closePopup() calls this before it hands the popup to
// PopUpManager for removal.
void PopupMenu::closePopup() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

} // namespace zorv
