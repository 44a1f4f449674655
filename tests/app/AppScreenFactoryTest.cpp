/*
 * Compares the factory's answer for each known view name with a fixed list, so both a listed name
 * that is refused and an unlisted one that is offered fail the test.
 */
#include "app/AppScreenFactory.h"

#include "model/Constants.h"

#include <gtest/gtest.h>

using namespace zorv;

TEST(AppScreenFactoryTest, OffersTheScreensAndPromptItMakesAndNothingElse) {
    const QList<ViewName> made = {
        Constants::STR_VIEW_DOC_LIST, Constants::STR_VIEW_EDITOR,
        Constants::STR_VIEW_THEME,    Constants::STR_VIEW_PLAY,
        Constants::STR_VIEW_HELP,     Constants::STR_VIEW_LOGIN,
        Constants::STR_VIEW_REGISTER, Constants::STR_VIEW_DOC_EXPORT,
        Constants::STR_VIEW_SHARE,    Constants::STR_POP_TYPE_DOC_CREATE_WITH_NAME};
    // A name newly added to ViewName::all() is expected to be unavailable until it is listed
    // above.
    const AppScreenFactory factory;
    // Requests the shell acts on itself, and prompts it does not open, make nothing.
    for (const ViewName& name : ViewName::all())
        EXPECT_EQ(factory.isAvailable(name), made.contains(name)) << name.toString().toStdString();
}
