// Play on a row of the document list: the show sets the theme's font as it
// starts, while the list is still on screen under the show's cross-fade. The
// list must keep drawing in its own font until it is gone.
#include "ScreenDriver.h"
#include "doclist/DocumentListItemRender.h"
#include "doclist/ZorvDocList.h"
#include "model/ManageModel.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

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

} // namespace

TEST(PlayFromTheList, TheListKeepsItsFontWhileTheShowComesIn) {
    screens::ScreenDriver d(QSize(1024, 768), false);
    ASSERT_TRUE(d.until([&d] { return d.find<ZorvDocList>() && !d.overlayShown(); }));
    d.settle(3000);
    auto* row = d.find<DocumentListItemRender>();
    ASSERT_NE(row, nullptr);
    const QList<UIButton*> buttons = row->buttons();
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
        for (int i = 0; list && i < labels.size(); ++i)
            if (labels[i] && labels[i]->isVisible())
                ASSERT_EQ(labels[i]->font().family(), families[i])
                    << "step " << step << " " << qPrintable(labels[i]->text());
    }
    EXPECT_TRUE(switched); // the show did switch the font state meanwhile
    EXPECT_TRUE(!list || !list->isVisible());
}

} // namespace zorv::test
