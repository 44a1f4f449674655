/*
 * Renders the editor's menus and panes, in chosen states, into two PNG sheets without a window.
 * Each sheet function creates views, stacks them under captions in an EditorSheet, fills them from
 * a small built-in presentation and then drives them into the state to show. renderEditor prepares
 * fonts, style sheet and chart data first, lets the animations finish, and only then saves. The
 * views read shared singletons, so values changed for a picture are set back or cleared
 * afterwards.
 */
#include "EditorGallery.h"

#include "Gallery.h"
#include "editor/AssetHolder.h"
#include "editor/AssetMenu.h"
#include "editor/CustomTextFeild.h"
#include "editor/EditorTopMenu.h"
#include "editor/PopupMenu.h"
#include "editor/Slide.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "ui/AppFonts.h"
#include "ui/ComponentsUtils.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/UILabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <functional>

namespace zorv::gallery {

namespace {

constexpr double kWidth = 820;
constexpr double kMargin = 10;
constexpr double kCaption = 18;

// One sheet: views laid one under another, each under its caption, then the
// scene drawn into a PNG.
class EditorSheet {
public:
    // No view shows this scene, so nothing would activate it. Graphics items get keyboard focus
    // only in an active scene, hence the event sent by hand.
    EditorSheet() {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&m_scene, &activate);
    }
    QGraphicsScene& scene() { return m_scene; }
    // Adds the view at the next free place; returns the view.
    template <class T> T* place(const QString& title, T* view, double height) {
        auto* label = QZDisplayUtils::createLabel(title, QString(), kWidth, kCaption).release();
        label->setStyle(QStringLiteral("fontSize"), 12);
        label->setStyle(QStringLiteral("color"), 0x555A61);
        m_scene.addItem(label);
        label->setPos(kMargin, m_y);
        // m_y is the top of the next free place. From 10, the caption sits at 10, the view at 28,
        // and a view of height 88 puts the next caption at 126. The height is the caller's figure
        // and is not measured, so it must match the size the view is given.
        m_y += kCaption;
        m_scene.addItem(view);
        view->setPos(kMargin, m_y);
        m_y += height + kMargin;
        return view;
    }
    QString save(const QString& folder, const QString& name, double ratio) {
        // m_y already includes the margin below the last view, so it serves as the sheet's full
        // height.
        return saveScene(m_scene, QRectF(0, 0, kWidth + 2 * kMargin, m_y), 0xF4F5F7,
                         QDir(folder).filePath(name), ratio);
    }

private:
    QGraphicsScene m_scene;
    double m_y = kMargin;
};

// The order of the slides matters: contentSlide takes the second one, with points and a chart, and
// the graphics chooser takes the third, which has only a title.
const char* kContent =
    "<slides theme=\"marvel\"><slide type=\"top\"><title>Quarterly review</title></slide>"
    "<slide type=\"content\"><title>Where we stand</title><points><point>Sales up</point>"
    "<point>Costs flat</point></points><charts chartType=\"normalChart\" "
    "chartName=\"lineChart\"/></slide>"
    "<slide type=\"content\"><title>Next steps</title></slide>"
    "<slide type=\"end\"><title>Thank you</title></slide></slides>";

QDomElement contentSlide(const QDomDocument& doc) {
    return doc.documentElement().firstChildElement(QStringLiteral("slide")).nextSiblingElement();
}

// Sends the click straight through the dispatcher, so the target needs no mouse position or
// visible window.
void click(QObject* target) {
    Event e(PlatformEvents::CLICK, true);
    EventDispatcher::instance().dispatchEvent(target, e);
}

void menusSheet(EditorSheet& sheet, const QDomDocument& doc) {
    const double barH = 88;
    // The state callback runs last, on a bar that is already in the scene, sized and named.
    auto bar = [&](const QString& title, const std::function<void(EditorTopMenu*)>& state) {
        auto* m = sheet.place(title, new EditorTopMenu(), barH);
        m->setSize(kWidth, barH);
        m->updateDocName(QStringLiteral("Quarterly review"));
        state(m);
        return m;
    };
    bar(QStringLiteral("Menu bar: outline, Edit on"), [](EditorTopMenu*) {});
    bar(QStringLiteral("Menu bar: Theme on"), [](EditorTopMenu* m) { click(m->themeButton()); });
    bar(QStringLiteral("Menu bar: delete mode (Done in 0xF0C310)"),
        [](EditorTopMenu* m) { m->setDeleteMode(true); });
    bar(QStringLiteral("Menu bar: reorder mode"),
        [](EditorTopMenu* m) { m->setReorderMode(true); });

    const QDomElement slide = contentSlide(doc);
    auto graphics = [&](const QString& title, const QString& kind,
                        const std::function<void(AssetMenu*)>& state) {
        auto* m = sheet.place(title, new AssetMenu(), barH);
        m->setSize(kWidth, barH);
        // The menu gets its kind and slide before the state callback runs, because tab searches
        // the buttons the menu has at that moment.
        m->updateViewData(kind, slide);
        state(m);
    };
    // Buttons are found by object name. A name that matches none clicks nothing, and the picture
    // then shows the tab selected at the start.
    auto tab = [](AssetMenu* m, const char* name) {
        for (SpriteButton* b : m->commandButtons())
            if (b->objectName() == QLatin1String(name))
                click(b);
    };
    graphics(QStringLiteral("Graphics bar: chart, Chart tab selected"),
             QStringLiteral("normalChart"), [](AssetMenu*) {});
    graphics(QStringLiteral("Graphics bar: chart, Grid tab selected"),
             QStringLiteral("normalChart"), [&](AssetMenu* m) { tab(m, "chartGrid"); });
    graphics(QStringLiteral("Graphics bar: chart, Settings tab selected"),
             QStringLiteral("normalChart"), [&](AssetMenu* m) { tab(m, "chartSettings"); });
    graphics(QStringLiteral("Graphics bar: table, five layouts"), QStringLiteral("table"),
             [](AssetMenu*) {});
    graphics(QStringLiteral("Graphics bar: image"), QStringLiteral("image"), [](AssetMenu*) {});
    graphics(QStringLiteral("Graphics bar: picker"), QStringLiteral("assetSeletor:normalChart"),
             [](AssetMenu*) {});

    auto* popup = new PopupMenu();
    sheet.place(QStringLiteral("More-options popup: a presentation on the device"), popup,
                popup->height());
    // A server presentation offers Share as well.
    QString& id = ManageModel::instance().strDocId;
    // id refers to the shared document id, so the old value is copied before it is replaced. The
    // changed id is in force only while the second popup is constructed, and other code sees the
    // old one again before the popup is placed.
    const QString kept = id;
    id = QStringLiteral("42");
    auto* shared = new PopupMenu();
    id = kept;
    sheet.place(QStringLiteral("More-options popup: a presentation on the server"), shared,
                shared->height());
}

void panesSheet(EditorSheet& sheet, const QDomDocument& doc) {
    auto* chooser = new AssetHolder();
    sheet.place(QStringLiteral("Graphics chooser (0xE5E5E5, gaps of 20)"), chooser, 520);
    chooser->setSize(kWidth, 520);
    chooser->setData(contentSlide(doc).nextSiblingElement());
    // Only starts the animation; the clock advance in renderEditor brings it to its end before the
    // sheet is saved.
    chooser->animate();

    auto outline = [&](const QString& title, double height,
                       const std::function<void(Slide*)>& state) {
        auto* o = sheet.place(title, new Slide(), height);
        o->setMinHeight(height);
        o->setWidth(kWidth);
        o->setData(doc.documentElement());
        state(o);
    };
    outline(QStringLiteral("Outline: a point being typed, with its character badge"), 420,
            [](Slide* o) {
                // The editing flag is shared by the whole model, so it is on only while this row
                // is selected and the next outlines start without it. Index 2 depends on the
                // slides in kContent: adding rows before it would select another one.
                ZorvModel::instance().inEditing = true;
                o->rows()[2]->setSelected(true);
                o->rows()[2]->setSelection(0, 0);
                ZorvModel::instance().inEditing = false;
            });
    outline(QStringLiteral("Outline: delete mode"), 420,
            [](Slide* o) { o->updateDeleteMode(true); });
    outline(QStringLiteral("Outline: reorder mode"), 290,
            [](Slide* o) { o->updateDragMode(true); });
}

} // namespace

QStringList renderEditor(const QString& folder, double ratio) {
    QDir().mkpath(folder);
    AppFonts::ensureRegistered();
    ComponentsUtils::ensureStyleSheet();
    ZorvModel& model = ZorvModel::instance();
    // The sheets show the layout for larger screens, so the flag must be cleared before any view
    // is created.
    const bool phone = model.isPhone;
    model.isPhone = false;
    // The chart types are loaded once and stay in the model for later calls. If the file can't be
    // parsed they stay null and rendering goes on.
    if (model.xmlChartType.isNull()) {
        auto charts = Xml::parseFile(
            Paths::instance().appFile(QStringLiteral("assets/xml/charts.xml")), true);
        if (charts.ok())
            model.xmlChartType = XmlTree(charts.value().documentElement());
    }
    // Both sheets get the same document, and QDom copies share their nodes, so a change made to
    // the slides by the first sheet's views would show in the second.
    auto parsed = Xml::parse(QByteArray(kContent), true);
    QStringList files;
    const std::pair<void (*)(EditorSheet&, const QDomDocument&), const char*> sheets[] = {
        {menusSheet, "editor-menus.png"}, {panesSheet, "editor-panes.png"}};
    for (const auto& [render, name] : sheets) {
        {
            EditorSheet sheet;
            render(sheet, parsed.value());
            // The clock is moved on by hand, so no real time passes. This comes before the flush
            // below, so that objects given to deleteLater during the final frames are gone before
            // the picture is drawn.
            FrameClock::instance().advance(2000); // tweens and fades come to rest
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QString f = sheet.save(folder, QLatin1String(name), ratio);
            // An empty name means the sheet was not written, so the result can hold fewer names
            // than there are sheets.
            if (!f.isEmpty())
                files << f;
        }
        // The inner block has destroyed the sheet and its views by now. This second flush deletes
        // what their destructors handed to deleteLater, before the next sheet begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // isPhone gets its earlier value back, while hasChanges ends as false whatever it was before
    // the call.
    model.isPhone = phone;
    model.hasChanges = false;
    return files;
}

} // namespace zorv::gallery
