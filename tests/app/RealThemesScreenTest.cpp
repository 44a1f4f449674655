#include "ShellFixture.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "support/SceneInput.h"
#include "themes/ImageThumbnails.h"
#include "themes/ThemeLister.h"
#include "themes/ZorvThemes.h"

#include <QDirIterator>

namespace zorv::test {
namespace {

// Fakes for every screen but the themes screen, which is the real one.
class RealThemesFactory : public FakeScreenFactory {
public:
    std::unique_ptr<ZorvThemesScreen> createThemes() override {
        ++themesMade;
        return ZorvThemesScreen::create();
    }
};

class RealThemesScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell.reset();
        delete store; // the shell makes its store at init, so the first one was never taken
        factory = new RealThemesFactory;
        store = new FakeStore;
        shell = std::make_unique<Zorv>(app, std::unique_ptr<ScreenFactory>(factory),
                                       [this] { return std::unique_ptr<ShellStore>(store); });
        const QString from = Paths::instance().appFile(QStringLiteral("projectResources"));
        const QString to = Paths::instance().storageFolder() + QStringLiteral("/projectResources");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }
    ZorvThemes* themes() const { return qobject_cast<ZorvThemes*>(shell->themes()); }
    void click(QPointF pos) { SceneInput(scene.get()).click(pos); }
    ImageThumbnails* tile(const QString& module) const {
        for (ImageThumbnails* t : themes()->grid()->tiles())
            if (t->data().attribute(QStringLiteral("module")) == module)
                return t;
        return nullptr;
    }
};

TEST_F(RealThemesScreenTest, ThemeButtonSlidesTheScreenInAndBackClosesItsPreviewFirst) {
    openInEditor();
    ZorvModel::instance().xmlAppThemes =
        Xml::parseFile(Paths::instance().storageFolder() +
                       QStringLiteral("/projectResources/ThemeList.xml"))
            .value()
            .documentElement();
    requestView(factory->editor, QStringLiteral("themeView"));
    EXPECT_EQ(overlayMessage(), QStringLiteral("Loading themes"));
    advance(1500);
    ASSERT_TRUE(themes());
    EXPECT_EQ(themes()->x(), 0);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_EQ(themes()->rowNames(), QStringList{QStringLiteral("My Themes")});
    ASSERT_TRUE(tile(QStringLiteral("marvel")));
    EXPECT_TRUE(tile(QStringLiteral("marvel"))->selected());

    // A tap on a tile, as the user gives it, picks the theme and opens its preview.
    ImageThumbnails* postit = tile(QStringLiteral("postitNote"));
    ASSERT_TRUE(postit);
    click(postit->mapToScene(QPointF(postit->width() / 2, postit->height() / 3)));
    EXPECT_EQ(DataHelper::instance().getCurrentTheme(), QStringLiteral("postitNote"));
    ASSERT_TRUE(themes()->popUp());
    EXPECT_FALSE(ZorvModel::instance().hasChanges);

    // Back: the preview closes and the editor comes back; the screen stays, hidden.
    shell->closeOnEscape();
    advance(1500);
    EXPECT_FALSE(themes()->popUp());
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
    EXPECT_FALSE(themes()->isVisible());

    // Shown again: the same screen, its selection kept.
    requestView(factory->editor, QStringLiteral("themeView"));
    advance(1500);
    EXPECT_EQ(factory->themesMade, 1);
    EXPECT_TRUE(themes()->isVisible());
    EXPECT_EQ(themes()->selectedTheme(), tile(QStringLiteral("postitNote")));
}

} // namespace
} // namespace zorv::test
