// The whole app on a desktop, driven through the scene. Play on a row of the
// document list: the show sets the theme's font as it starts, while the list
// is still on screen under the show's cross-fade, and the list must keep
// drawing in its own font until it is gone. The wheel scrolls the outline.
#include "ScreenDriver.h"
#include "app/Zorv.h"
#include "doclist/DocumentListItemRender.h"
#include "doclist/ZorvDocList.h"
#include "editor/ZorvEditor.h"
#include "model/ManageModel.h"
#include "ui/TouchList.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QCoreApplication>
#include <QGraphicsSceneWheelEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace zorv::test {

namespace {

void collectLabels(QGraphicsItem* item, QList<QPointer<UILabel>>& out) {
    for (QGraphicsItem* child : item->childItems()) {
        if (auto* object = child->toGraphicsObject())
            if (auto* label = qobject_cast<UILabel*>(object))
                out << label;
        collectLabels(child, out);
    }
}

// The buttons of the list's first row, selected as the list comes up.
QList<UIButton*> firstRowButtons(screens::ScreenDriver& d) {
    if (!d.until([&d] { return d.find<ZorvDocList>() && !d.overlayShown(); }))
        return {};
    d.settle(3000);
    auto* row = d.find<DocumentListItemRender>();
    return row ? row->buttons() : QList<UIButton*>{};
}

} // namespace

TEST(PlayFromTheList, TheListKeepsItsFontWhileTheShowComesIn) {
    screens::ScreenDriver d(QSize(1024, 768), false);
    const QList<UIButton*> buttons = firstRowButtons(d);
    ASSERT_EQ(buttons.size(), 5);

    QPointer<ZorvDocList> list = d.find<ZorvDocList>();
    QList<QPointer<UILabel>> labels;
    collectLabels(list, labels);
    ASSERT_FALSE(labels.isEmpty());
    QStringList families;
    for (const auto& l : labels)
        families << l->font().family();
    const QString appFont = ManageModel::instance().objTheme.universalFont;

    d.tap(buttons.at(3)); // Play
    bool switched = false;
    for (int step = 0; step < 200 && list && list->isVisible(); ++step) {
        d.settle(50);
        switched = switched || ManageModel::instance().objTheme.universalFont != appFont;
        for (int i = 0; list && i < labels.size(); ++i) {
            if (labels[i] && labels[i]->isVisible()) {
                ASSERT_EQ(labels[i]->font().family(), families[i])
                    << "step " << step << " " << qPrintable(labels[i]->text());
            }
        }
    }
    EXPECT_TRUE(switched); // the show did switch the font state meanwhile
    EXPECT_TRUE(!list || !list->isVisible());
}

// On a desktop the wheel over the editor's outline scrolls it, whatever row
// the pointer is over.
TEST(WheelOverTheOutline, ScrollsTheRows) {
    screens::ScreenDriver d(QSize(480, 800), true);
    const QList<UIButton*> buttons = firstRowButtons(d);
    ASSERT_FALSE(buttons.isEmpty());
    d.tap(buttons.first()); // Edit
    ASSERT_TRUE(d.until([&d] { return d.shell() && d.shell()->editor() && !d.overlayShown(); }));
    d.settle(2000);
    auto* editor = qobject_cast<ZorvEditor*>(d.shell()->editor());
    ASSERT_NE(editor, nullptr);
    TouchList* list = editor->list();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->contentHeight(), list->height());
    const QPointF over = list->sceneBoundingRect().intersected(d.scene().sceneRect()).center();
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setScenePos(over);
    wheel.setScreenPos(over.toPoint());
    wheel.setDelta(-120);
    wheel.setOrientation(Qt::Vertical);
    QCoreApplication::sendEvent(&d.scene(), &wheel);
    EXPECT_DOUBLE_EQ(list->scrollY(), -TouchList::WHEEL_STEP);
}

} // namespace zorv::test
