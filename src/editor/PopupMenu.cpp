#include "editor/PopupMenu.h"

#include "model/Constants.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"

namespace zorv {

PopupMenu::PopupMenu(QGraphicsItem* parent) : UIView(parent) {
    auto make = [this](const QString& label, const QString& name) {
        auto* b = new SpriteButton(this);
        b->setLabel(label);
        b->setObjectName(name);
        EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this,
                                                     &PopupMenu::onTap);
        return b;
    };
    btnFont = make(QStringLiteral("Universal font"), MENU_FONT);
    btnExport = make(QStringLiteral("Export"), Constants::STR_VIEW_DOC_EXPORT);
    btnShare = make(QStringLiteral("Share"), Constants::STR_VIEW_SHARE);
    // Only a presentation on the server can be shared; decided once, its place stays empty.
    btnShare->setVisible(!ManageModel::instance().strDocId.isEmpty());
    btnHelp = make(QStringLiteral("Help"), Constants::STR_VIEW_HELP);
    setSize(260, 220);
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::sizeChanged() {
    auto& g = graphics();
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, width(), height());
    g.endFill();
    const double h = height() / 4;
    double y = 0;
    for (SpriteButton* b : {btnFont, btnExport, btnShare, btnHelp}) {
        if (!b)
            continue;
        b->setSize(width(), h);
        b->setPos(0, y);
        y += h;
    }
}

void PopupMenu::onTap(Event& e) {
    if (auto* b = qobject_cast<SpriteButton*>(e.currentTarget()))
        choose(b->objectName());
}

void PopupMenu::choose(const QString& menu) {
    if (menu == MENU_FONT) {
        auto& theme = ManageModel::instance().objTheme;
        theme.setUniversalMode(!theme.boolUniversalFont);
    }
    auto& d = EventDispatcher::instance();
    QPointer<PopupMenu> self(this);
    d.dispatchEvent(this, UIEvent(EVENT_ANSWER, false, false, {{QStringLiteral("menu"), menu}}));
    if (self)
        d.dispatchEvent(this, UIEvent(QStringLiteral("close"), false));
}

void PopupMenu::closePopup() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

} // namespace zorv
