/*
 * Applies a bar state as opacity and thumb visibility, and makes the skin object for a class name;
 * a state other than "normal" dims the bar, and an unknown class name gives null.
 */
#include "ui/ScrollBarSkin.h"

#include "ui/HScrollBarSkin.h"
#include "ui/UIScrollBar.h"
#include "ui/VScrollBarSkin.h"

namespace zorv {

void ScrollBarSkin::applyState(UIScrollBar& bar, const QString& state) const {
    const bool normal = state == QLatin1String("normal");
    bar.setOpacity(normal ? 1.0 : 0.5);
    if (UIButton* thumb = bar.thumb())
        thumb->setVisible(state != QLatin1String("inactive"));
}

std::unique_ptr<ScrollBarSkin> ScrollBarSkin::create(const QString& cls) {
    if (cls == QLatin1String("HScrollBarSkin"))
        return std::make_unique<HScrollBarSkin>();
    if (cls == QLatin1String("VScrollBarSkin"))
        return std::make_unique<VScrollBarSkin>();
    return nullptr;
}

} // namespace zorv
