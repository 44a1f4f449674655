/*
 * Finds the focused field among those that are enabled and in a scene, then moves the focus one
 * place in list order. It does not wrap: at either end it returns false and leaves the focus
 * alone.
 */
#include "ui/FieldTabOrder.h"

#include "platform/Event.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UITextField.h"

#include <QGraphicsScene>

namespace zorv {

bool FieldTabOrder::step(const Event& keyDown, const QList<SpriteTextFeild*>& fields) {
    const int key = keyDown.data.value(QStringLiteral("qtKey")).toInt();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return false;
    const bool back =
        key == Qt::Key_Backtab || keyDown.data.value(QStringLiteral("shiftKey")).toBool();
    QList<SpriteTextFeild*> open;
    for (SpriteTextFeild* f : fields)
        if (f && f->isEnabled() && f->scene())
            open << f;
    QGraphicsScene* scene = open.isEmpty() ? nullptr : open.first()->scene();
    QGraphicsItem* focus = scene ? scene->focusItem() : nullptr;
    int at = -1;
    for (int i = 0; i < open.size(); ++i)
        if (focus && (focus == open[i] || open[i]->isAncestorOf(focus)))
            at = i;
    const int next = at + (back ? -1 : 1);
    // Without the test on at, a forward step with no field focused would give 0 and jump to the
    // first field.
    if (at < 0 || next < 0 || next >= open.size())
        return false;
    // The focus goes to the text item inside the field, which is why the search above also accepts
    // descendants.
    scene->setFocusItem(open[next]->txtLabel(), Qt::TabFocusReason);
    return true;
}

} // namespace zorv
