#pragma once

#include "model/DataHelper.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "ui/SpriteButton.h"
#include "ui/UIButton.h"

#include <QGraphicsItem>
#include <QList>

namespace zorv::test {

// The shipped tips, as the app loads them at start.
inline void loadShippedTips() {
    DataHelper::xmlTooltips =
        Xml::parseFile(Paths::instance().appFile(QStringLiteral("assets/xml/en.xml")))
            .value()
            .documentElement();
}

// The shown buttons under root that show only an icon: on a desktop their tip
// is all that says what they do.
inline QList<QGraphicsObject*> iconOnlyButtons(const QGraphicsItem* root) {
    QList<QGraphicsObject*> out;
    for (QGraphicsItem* child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (auto* s = dynamic_cast<SpriteButton*>(child); s && s->label().isEmpty())
            out << s;
        else if (auto* u = dynamic_cast<UIButton*>(child);
                 u && u->label().isEmpty() && u->iconDisplay())
            out << u;
        out << iconOnlyButtons(child);
    }
    return out;
}

} // namespace zorv::test
