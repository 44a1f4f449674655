/*
 * Draws the UI toolkit's widgets on off-screen graphics scenes and writes each scene to a PNG.
 * Every sheet function builds a Sheet on its stack, places widgets at hand-computed coordinates,
 * puts them into the wanted state and returns the saved path, or an empty string on failure.
 * renderAll loads fonts and styles first, then runs the sheet functions one after another and
 * collects the paths. All writing goes through saveScene, which can also be called for a scene
 * built elsewhere. States are reached in different ways: a dispatched mouse-down, a forced skin
 * state, a focus item or a step of the shared FrameClock.
 */
#include "Gallery.h"

#include "model/AppScaleValue.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "ui/AppFonts.h"
#include "ui/ComponentsUtils.h"
#include "ui/CustomNumericStpper.h"
#include "ui/CustomToogleButton.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/ScreenIndicator.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIScrollBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <memory>

namespace zorv::gallery {

namespace {

// One PNG: a scene with a backdrop, captions and the widgets.
class Sheet {
public:
    // The scene rectangle is fixed to w x h here, and save() renders exactly that rectangle, so
    // anything placed beyond it is cut off and does not enlarge the picture.
    Sheet(double w, double h, uint backdrop = 0xF4F5F7) : m_scene(0, 0, w, h) {
        // No view ever shows this scene, so no window would activate it. An inactive scene does
        // not give its focus item real focus, and the focused field in textFieldsSheet would look
        // like one at rest.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&m_scene, &activate);
        // The root carries the backdrop and is the parent of everything else on the sheet.
        // Children paint over their parent, so the backdrop stays behind them.
        m_root = new UIView; // owned by the scene
        m_root->setSize(w, h);
        m_root->graphics().beginFill(backdrop);
        m_root->graphics().drawRect(0, 0, w, h);
        m_root->graphics().endFill();
        m_scene.addItem(m_root);
    }
    QGraphicsScene& scene() { return m_scene; }
    UIView* root() { return m_root; }

    // Paints a strip across the full sheet width. Siblings paint in the order they were added, so
    // call this before adding the captions and widgets that lie on the strip, or it will cover
    // them.
    void band(double y, double h, uint color) {
        auto* v = new UIView(m_root);
        v->setPos(0, y);
        v->graphics().beginFill(color);
        v->graphics().drawRect(0, 0, m_scene.width(), h);
        v->graphics().endFill();
    }
    // The label box is 16 high and limited to one line, so a long text does not run down into the
    // widget below. The callers leave room for that height: in textFieldsSheet a caption at y 36
    // ends at 52 and its field starts at 54.
    void caption(const QString& text, double x, double y, double w = 160, uint color = 0x555A61,
                 double size = 11) {
        auto* l =
            QZDisplayUtils::addChild(m_root, QZDisplayUtils::createLabel(text, QString(), w, 16));
        l->setStyle(QStringLiteral("fontSize"), size);
        l->setStyle(QStringLiteral("color"), color);
        l->setStyle(QStringLiteral("maxDisplayedLines"), 1);
        l->setPos(x, y);
    }
    // Takes ownership away from the caller and hands back a plain pointer for further styling.
    // That pointer is good only while the Sheet lives and must not be deleted.
    template <class T> T* add(std::unique_ptr<T> item, double x, double y) {
        T* raw = QZDisplayUtils::addChild(m_root, std::move(item));
        raw->setPos(x, y);
        return raw;
    }
    // The white passed on is hidden, since the root's own backdrop covers the whole scene
    // rectangle. The result is the full path, or empty when writing failed.
    QString save(const QString& folder, const QString& name, double ratio) {
        return saveScene(m_scene, m_scene.sceneRect(), 0xFFFFFF, QDir(folder).filePath(name),
                         ratio);
    }

private:
    // Owns the root and with it the widgets, so they all go when the sheet function returns.
    // Saving must therefore happen before that.
    QGraphicsScene m_scene;
    UIView* m_root;
};

// Sends a mouse-down with no matching release, which leaves the button in its held look until the
// sheet is drawn. It goes straight to the target through the dispatcher, so no pointer position or
// hit test is involved.
void press(QObject* target) {
    Event down(PlatformEvents::MOUSE_DOWN, true);
    EventDispatcher::instance().dispatchEvent(target, down);
}

// The sheet grows with the icon list, so a newly registered icon appears without a change here.
QString iconsSheet(const QString& folder, double ratio) {
    IconParser& icons = IconParser::instance();
    const QStringList names = icons.names();
    const int columns = 6;
    // A cell holds two 74 wide tiles at offsets 8 and 88, which leaves 8 free at the right (162 of
    // 170). Downwards, a 50 high tile and a 16 high caption starting at 52 end at 68 of 74.
    const double cellW = 170, cellH = 74;
    // Integer division rounded up, so a part-filled last row still gets its height: 13 names give
    // (13 + 5) / 6 = 3 rows, and 12 names give 17 / 6 = 2.
    const int rows = int((names.size() + columns - 1) / columns);
    Sheet sheet(columns * cellW, rows * cellH + 10, 0xFFFFFF);
    for (int i = 0; i < names.size(); ++i) {
        // Fills row by row. Index 13 lands in column 1, row 2, so x = 170 and y = 10 + 2 * 74 =
        // 158.
        const double x = (i % columns) * cellW;
        const double y = 10 + (i / columns) * cellH;
        // Each icon on a light and on a dark tile, as the app shows them.
        auto* light = new UIView(sheet.root());
        light->setPos(x + 8, y);
        light->graphics().beginFill(0xF4F5F7);
        light->graphics().drawRoundRect(0, 0, 74, 50, 10);
        light->graphics().endFill();
        auto* dark = new UIView(sheet.root());
        dark->setPos(x + 88, y);
        dark->graphics().beginFill(0x202020);
        dark->graphics().drawRoundRect(0, 0, 74, 50, 10);
        dark->graphics().endFill();
        // An item can have only one parent, so the icon is fetched anew for each of the two tiles.
        for (UIView* tile : {light, dark}) {
            auto icon = icons.getIcon(names.at(i), true);
            // A name that yields no icon leaves its tiles empty but still gets its caption below,
            // so the gap can be seen on the sheet.
            if (!icon)
                continue;
            // Shrinks to fit a 46 x 46 area and never enlarges, because 1.0 is among the
            // candidates. A 92 x 46 icon gets min(1, 0.5, 1) = 0.5, while a 20 x 20 one keeps its
            // size.
            const double fit = std::min(
                {1.0, 46 / icon->naturalSize().width(), 46 / icon->naturalSize().height()});
            icon->setScale(fit);
            icon->setPos((74 - icon->width()) / 2, (50 - icon->height()) / 2);
            QZDisplayUtils::addChild(tile, std::move(icon));
        }
        // Drops the first four characters, the "ico_" prefix, which would only take up room in the
        // narrow caption.
        sheet.caption(names.at(i).mid(4), x + 8, y + 52, 156, 0x555A61, 10);
    }
    return sheet.save(folder, QStringLiteral("icons.png"), ratio);
}

// An empty icon name or placement skips its setter, so the button keeps its own default there
// instead of being given an empty value.
std::unique_ptr<SpriteButton> spriteButton(const QString& label, const QString& iconName,
                                           const QString& placement, double w, double h) {
    auto b = std::make_unique<SpriteButton>();
    b->setSize(w, h);
    if (!iconName.isEmpty())
        b->setIcon(IconParser::instance().getIcon(iconName));
    if (!placement.isEmpty())
        b->setStyle(QStringLiteral("iconPlacement"), placement);
    b->setLabel(label);
    return b;
}

QString spriteButtonsSheet(const QString& folder, double ratio) {
    Sheet sheet(760, 380);
    sheet.caption(QStringLiteral("SpriteButton: default style, at rest and held"), 20, 10, 500,
                  0x333333, 13);
    struct Case {
        QString caption, label, icon, placement;
    };
    // Empty braces stand for "not set" and are passed on to spriteButton, which then leaves out
    // the icon or placement. The placement strings are style values, so they must match what the
    // button understands.
    const QList<Case> cases = {
        {QStringLiteral("caption only"), QStringLiteral("Local"), {}, {}},
        {QStringLiteral("icon left"), QStringLiteral("Themes"), QStringLiteral("ico_themes_search"),
         QStringLiteral("left")},
        {QStringLiteral("icon right"), QStringLiteral("Category"), QStringLiteral("ico_downarrow"),
         QStringLiteral("right")},
        {QStringLiteral("icon top"), QStringLiteral("Crop"), QStringLiteral("ico_image_crop"),
         QStringLiteral("top")},
        {QStringLiteral("icon bottom"), QStringLiteral("Help"), QStringLiteral("ico_help"),
         QStringLiteral("bottom")},
        {QStringLiteral("icon centre"), QString(), QStringLiteral("ico_chart_add_node"),
         QStringLiteral("center")},
    };
    // Columns are 122 apart for buttons 110 wide. The sixth starts at 20 + 5 * 122 = 630 and ends
    // at 740, inside the 760 wide sheet; a seventh case would need a wider one.
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        const double x = 20 + i * 122;
        sheet.caption(c.caption, x, 36, 120);
        // The first pass draws the button at rest, the second the same button held, 80 lower. Both
        // get identical styles, the down colours included, so the press alone accounts for any
        // difference between them.
        for (int held = 0; held < 2; ++held) {
            auto* b =
                sheet.add(spriteButton(c.label, c.icon, c.placement, 110, 64), x, 56 + held * 80);
            b->setStyle(QStringLiteral("backgroundAlpha"), 1);
            b->setStyle(QStringLiteral("selectionAlpha"), 1);
            b->setStyle(QStringLiteral("downColor"), 0xFAD2A8u);
            b->setStyle(QStringLiteral("fontDownColor"), 0xD9761Au);
            b->setStyle(QStringLiteral("borderVisible"), true);
            b->setStyle(QStringLiteral("downBorderAlpha"), 1);
            if (held)
                press(b);
        }
    }
    // The row captions sit just under their buttons: the first row spans 56 to 120, the second 136
    // to 200.
    sheet.caption(QStringLiteral("at rest"), 20, 122, 100);
    sheet.caption(QStringLiteral("held"), 20, 202, 100);

    sheet.caption(
        QStringLiteral("corner radii \"10,10,0,0\", \"6\", a round S40 icon button, a dark face"),
        20, 236, 700, 0x333333, 13);
    auto* tabs = sheet.add(spriteButton(QStringLiteral("Top corners"), {}, {}, 150, 44), 20, 262);
    tabs->setStyle(QStringLiteral("backgroundAlpha"), 1);
    tabs->setStyle(QStringLiteral("backgroundColor"), 0xF08A24u);
    tabs->setStyle(QStringLiteral("color"), 0xFFFFFFu);
    // The radius style is given here as a string with four values, one per corner, while the next
    // button passes a single number for all of them.
    tabs->setStyle(QStringLiteral("cornerRadius"), QStringLiteral("10,10,0,0"));
    auto* six = sheet.add(spriteButton(QStringLiteral("All corners"), {}, {}, 150, 44), 190, 262);
    six->setStyle(QStringLiteral("backgroundAlpha"), 1);
    six->setStyle(QStringLiteral("borderVisible"), true);
    six->setStyle(QStringLiteral("cornerRadius"), 6);
    // The three names are picked by index, so the loop bound and the array length have to change
    // together.
    for (int i = 0; i < 3; ++i) {
        static const char* names[] = {"ico_delete_entry", "ico_delete_entry_gray",
                                      "ico_piechart_add"};
        sheet.add(spriteButton({}, QLatin1String(names[i]), QStringLiteral("center"),
                               AppScaleValue::INT_PAD_40, AppScaleValue::INT_PAD_40),
                  360 + i * 50, 264);
    }
    auto* darkFace =
        sheet.add(spriteButton(QStringLiteral("Replay"), QStringLiteral("ico_slideshow_replay"),
                               QStringLiteral("left"), 150, 50),
                  530, 260);
    darkFace->setStyle(QStringLiteral("backgroundColor"), 0x1F1F1Fu);
    darkFace->setStyle(QStringLiteral("backgroundAlpha"), 0.8);
    darkFace->setStyle(QStringLiteral("color"), 0xFFFFFFu);
    darkFace->setStyle(QStringLiteral("cornerRadius"), AppScaleValue::INT_PAD_5);
    return sheet.save(folder, QStringLiteral("sprite_buttons.png"), ratio);
}

// Returns the field unplaced and still owned by the caller; Sheet::add then takes it over.
std::unique_ptr<SpriteTextFeild> field(const QString& style, double w, double h) {
    auto f = std::make_unique<SpriteTextFeild>();
    f->setStyleName(style);
    f->setSize(w, h);
    return f;
}

QString textFieldsSheet(const QString& folder, double ratio) {
    Sheet sheet(760, 420);
    sheet.caption(QStringLiteral("SpriteTextFeild"), 20, 10, 400, 0x333333, 13);
    // Gives a field a visible face and outline, so that its bounds can be judged against the text
    // inside.
    auto boxed = [](SpriteTextFeild* f) {
        f->setStyle(QStringLiteral("backgroundAlpha"), 1);
        f->setStyle(QStringLiteral("borderVisible"), true);
        f->setStyle(QStringLiteral("cornerRadius"), 8);
    };
    sheet.caption(QStringLiteral("input, prompt shown"), 20, 36, 220);
    auto* prompt = sheet.add(field(QStringLiteral("plain14"), 220, 40), 20, 54);
    boxed(prompt);
    prompt->setPrompt(QStringLiteral("Enter new name"));
    // The text is left empty so that the prompt shows. The password field further on also has a
    // prompt, but its text is set, so the masked characters are drawn instead.
    prompt->setText(QString());

    sheet.caption(QStringLiteral("input with text"), 260, 36, 220);
    auto* filled = sheet.add(field(QStringLiteral("plain14"), 220, 40), 260, 54);
    boxed(filled);
    filled->setText(QStringLiteral("Quarterly review"));

    sheet.caption(QStringLiteral("password, masked"), 500, 36, 220);
    auto* pass = sheet.add(field(QStringLiteral("plain14"), 220, 40), 500, 54);
    boxed(pass);
    pass->setDispAsPassword(true);
    pass->setPrompt(QStringLiteral("Password"));
    pass->setText(QStringLiteral("secret99"));

    sheet.caption(QStringLiteral("in focus, border on edit"), 20, 112, 220);
    auto* focused = sheet.add(field(QStringLiteral("plainEdit18"), 220, 44), 20, 130);
    focused->setText(QStringLiteral("Revenue"));
    // Focus goes to the text item inside the field, not to the field itself. A scene has one focus
    // item at a time, so only one field per sheet can be shown this way, and nothing added later
    // may take the focus before saving.
    sheet.scene().setFocusItem(focused->txtLabel());

    sheet.caption(QStringLiteral("read-only, centred, bold"), 260, 112, 220);
    auto* label = sheet.add(field(QStringLiteral("plain22"), 220, 44), 260, 130);
    label->setEditable(false);
    label->setText(QStringLiteral("Market share"));

    sheet.caption(QStringLiteral("badge: 30 x 30, corner 30"), 500, 112, 220);
    auto* badge = sheet.add(field(QStringLiteral("plain14"), 30, 30), 500, 136);
    badge->setEditable(false);
    badge->setStyle(QStringLiteral("backgroundColor"), 0xF08A24u);
    badge->setStyle(QStringLiteral("backgroundAlpha"), 1);
    badge->setStyle(QStringLiteral("cornerRadius"), 30);
    badge->setStyle(QStringLiteral("color"), 0xFFFFFFu);
    badge->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    badge->setText(QStringLiteral("7"));
    // The 10 x 10 size is only a starting value. updateTextWidth() below sets the width from the
    // content, so it has to come after the style and the text.
    auto* fitted = sheet.add(field(QStringLiteral("gray14"), 10, 10), 550, 136);
    fitted->setEditable(false);
    fitted->setStyle(QStringLiteral("backgroundColor"), 0xE4E6E9u);
    fitted->setStyle(QStringLiteral("backgroundAlpha"), 1);
    fitted->setStyle(QStringLiteral("cornerRadius"), 12);
    fitted->setText(QStringLiteral("fitted to text"));
    fitted->updateTextWidth();

    sheet.caption(QStringLiteral("multi-line, word wrap"), 20, 196, 300);
    auto* wrap = sheet.add(field(QStringLiteral("plain14"), 340, 84), 20, 214);
    boxed(wrap);
    wrap->setStyle(QStringLiteral("wordWrap"), true);
    wrap->setStyle(QStringLiteral("multiLine"), true);
    wrap->setText(QStringLiteral("Supporting points wrap at word boundaries when the field is "
                                 "narrower than the text it holds."));

    sheet.caption(QStringLiteral("text styles"), 400, 196, 300);
    const QStringList styles = {QStringLiteral("plain14"),     QStringLiteral("gray14"),
                                QStringLiteral("plain18"),     QStringLiteral("chartSettingLabel"),
                                QStringLiteral("chartGrid14"), QStringLiteral("customPlain14")};
    // Each line is written in the style it names. Six rows of 32 start at 214, so the last ends at
    // 214 + 160 + 30 = 404 on a sheet 420 high.
    for (int i = 0; i < styles.size(); ++i) {
        auto* f = sheet.add(field(styles.at(i), 320, 30), 400, 214 + i * 32);
        f->setEditable(false);
        f->setText(styles.at(i) + QStringLiteral(": The quick brown fox"));
    }
    sheet.caption(QStringLiteral("universal font (device family)"), 20, 312, 300);
    auto* universal = sheet.add(field(QStringLiteral("plain14"), 340, 40), 20, 330);
    boxed(universal);
    universal->setEditable(false);
    universal->defaultTextFormat().font = QStringLiteral("Helvatica");
    universal->setText(QStringLiteral("Ελληνικά, Кириллица, Latin"));
    return sheet.save(folder, QStringLiteral("text_fields.png"), ratio);
}

QString smallWidgetsSheet(const QString& folder, double ratio) {
    Sheet sheet(760, 300);
    sheet.caption(QStringLiteral("CustomToogleButton: off, on"), 20, 10, 300, 0x333333, 13);
    auto* off = sheet.add(std::make_unique<CustomToogleButton>(), 20, 40);
    off->setHeight(40);
    auto* on = sheet.add(std::make_unique<CustomToogleButton>(), 110, 40);
    on->setHeight(40);
    on->setSelected(true);
    // The gallery program runs the FrameClock by hand, so no time passes on its own while a sheet
    // is built. Stepping it after setSelected(true) lets the switch move on before the picture is
    // taken.
    FrameClock::instance().advance(400);

    // The bar is painted first, so that its caption and the two steppers, all between y 100 and
    // 180, lie on top of it.
    sheet.band(100, 80, 0x202020);
    sheet.caption(QStringLiteral("CustomNumericStpper on the presenting bar"), 20, 104, 400,
                  0xFFFFFF, 12);
    auto* stepper = sheet.add(std::make_unique<CustomNumericStpper>(), 20, 124);
    stepper->setSize(200, 44);
    stepper->setData(
        QStringList{QStringLiteral("2s"), QStringLiteral("5s"), QStringLiteral("15s")});
    // The index counts from 0 in the list just set, so 1 shows "5s". Set the data first, as the
    // index has a meaning only within it.
    stepper->setSelectedIndex(1);
    auto* tinted = sheet.add(std::make_unique<CustomNumericStpper>(), 260, 124);
    tinted->setSize(200, 44);
    tinted->setData(QStringList{QStringLiteral("Pie chart"), QStringLiteral("Bar chart")});
    tinted->setColor(0xF08A24);

    sheet.caption(QStringLiteral("ScreenIndicator: 8 dots, third selected"), 20, 196, 400, 0x333333,
                  13);
    auto* dots = sheet.add(std::make_unique<ScreenIndicator>(), 40, 240);
    dots->setCount(8);
    // Also counted from 0: 2 is the third dot, as the caption says.
    dots->setSelected(2);
    return sheet.save(folder, QStringLiteral("switch_stepper_dots.png"), ratio);
}

// One row of the skins sheet: how to build the button and what to paint behind it. The button must
// fit a cell of 176 x 62; the largest sizes in use are 160 wide and 56 high.
struct SkinCase {
    QString style;
    QString label;
    QString icon;
    // Handed to the UIButton constructor, and also decides whether the two selected states are
    // drawn for the row.
    bool toggle;
    double w, h;
    // Puts a dark band behind the row and turns its caption white, for skins that would be hard to
    // see on the light backdrop.
    bool dark;
};

// Builds a grid with one row per skin and one column per state. Each cell gets a button of its
// own, since a button can show only one forced state in the picture.
QString skinsSheet(const QString& folder, double ratio) {
    const QList<SkinCase> cases = {
        {QStringLiteral("iconButtonSkin"),
         {},
         QStringLiteral("ico_doclist_help"),
         true,
         44,
         44,
         true},
        {QStringLiteral("iconButtonSkin"), QStringLiteral("Logout"), QStringLiteral("ico_logoff"),
         false, 132, 44, true},
        {QStringLiteral("iconToogleButtonSkin"),
         {},
         QStringLiteral("ico_themes"),
         true,
         44,
         44,
         true},
        {QStringLiteral("iconToogleButtonBarSkin"),
         QStringLiteral("Chart"),
         {},
         true,
         100,
         36,
         false},
        {QStringLiteral("iconDocListButtonSkin"),
         {},
         QStringLiteral("ico_save"),
         true,
         44,
         44,
         false},
        {QStringLiteral("docListButtonSkin"), QStringLiteral("Edit"),
         QStringLiteral("ico_doc_edit"), false, 60, 56, false},
        {QStringLiteral("docListCreateSkin"), QStringLiteral("Present"), QStringLiteral("ico_play"),
         false, 132, 44, true},
        {QStringLiteral("menuSelectionButtonSkin"),
         QStringLiteral("Sign in"),
         {},
         false,
         132,
         44,
         false},
        {QStringLiteral("menuCancelButtonSkin"),
         QStringLiteral("Cancel"),
         {},
         false,
         132,
         44,
         false},
        {QStringLiteral("saveTypePopButtonSkin"),
         QStringLiteral("Online"),
         {},
         true,
         132,
         44,
         false},
        {QStringLiteral("imageThumbnail"),
         {},
         QStringLiteral("ico_check_mark"),
         false,
         44,
         44,
         false},
        {QStringLiteral("dropDownButtonSkin"), QStringLiteral("Pie chart"),
         QStringLiteral("ico_downarrow"), true, 160, 40, false},
        {QStringLiteral("assetSelection"), QStringLiteral("Image"), QStringLiteral("ico_image"),
         true, 160, 40, false},
    };
    // These strings serve both as column headings and as the state names forced on the buttons, so
    // rewording a heading would change the state asked for.
    const QStringList states = {QStringLiteral("up"),
                                QStringLiteral("over"),
                                QStringLiteral("down"),
                                QStringLiteral("disabled"),
                                QStringLiteral("upAndSelected"),
                                QStringLiteral("downAndSelected")};
    // With 6 states the sheet is 190 + 6 * 176 = 1246 wide, and with 13 skins 40 + 13 * 62 = 846
    // high. It follows both lists when they grow.
    const double rowH = 62, colW = 176, left = 190;
    Sheet sheet(left + states.size() * colW, 40 + cases.size() * rowH);
    for (int s = 0; s < states.size(); ++s)
        sheet.caption(states.at(s), left + s * colW, 12, colW, 0x333333, 12);
    for (int i = 0; i < cases.size(); ++i) {
        const SkinCase& c = cases.at(i);
        const double y = 36 + i * rowH;
        // The band starts 6 above the buttons and is exactly one row high, so neighbouring dark
        // rows join without a gap: row 0 covers 30 to 92 and row 1 goes on from 92.
        if (c.dark)
            sheet.band(y - 6, rowH, 0x202020);
        sheet.caption(c.style, 12, y + 14, left - 16, c.dark ? 0xFFFFFF : 0x333333, 11);
        for (int s = 0; s < states.size(); ++s) {
            // A button that cannot be toggled has no selected look, so the last two cells of its
            // row stay blank.
            if (!c.toggle && states.at(s).endsWith(QLatin1String("Selected")))
                continue;
            auto b = std::make_unique<UIButton>(c.toggle);
            b->setStyleName(c.style);
            if (!c.icon.isEmpty())
                b->setIcon(IconParser::instance().getIcon(c.icon));
            b->setLabel(c.label);
            b->setSize(c.w, c.h);
            // The state is forced instead of played through events, because over, down and
            // disabled could not otherwise be held side by side without a pointer.
            b->setForcedState(states.at(s));
            sheet.add(std::move(b), left + s * colW, y);
        }
    }
    return sheet.save(folder, QStringLiteral("button_skins.png"), ratio);
}

QString scrollBarsSheet(const QString& folder, double ratio) {
    Sheet sheet(520, 220);
    const QStringList states = {QStringLiteral("normal"), QStringLiteral("disabled"),
                                QStringLiteral("inactive")};
    for (int i = 0; i < states.size(); ++i) {
        sheet.caption(QStringLiteral("horizontal, ") + states.at(i), 20, 12 + i * 40, 200);
        // The bars are 40 apart and end at 14 + 80 + 11 = 105, which leaves room for the
        // thumb-held bar at 110 and the vertical ones from 130.
        auto* h = sheet.add(std::make_unique<UIScrollBar>(Qt::Horizontal), 200, 14 + i * 40);
        h->setSize(280, 11);
        h->setRange(0, 100);
        h->setPageSize(30);
        h->setValue(40);
        h->setSkinState(states.at(i));
    }
    for (int i = 0; i < states.size(); ++i) {
        sheet.caption(QStringLiteral("vertical, ") + states.at(i), 20 + i * 160, 132, 150);
        auto* v = sheet.add(std::make_unique<UIScrollBar>(Qt::Vertical), 130 + i * 160, 130);
        v->setSize(10, 80);
        v->setRange(0, 100);
        v->setPageSize(40);
        v->setValue(70);
        v->setSkinState(states.at(i));
    }
    auto* over = sheet.add(std::make_unique<UIScrollBar>(Qt::Horizontal), 200, 110);
    over->setSize(280, 11);
    over->setValue(80);
    // Holding concerns the thumb, a button of its own inside the bar, so the state is forced there
    // and not through setSkinState, which sets the look of the bar as a whole.
    over->thumb()->setForcedState(QStringLiteral("down"));
    sheet.caption(QStringLiteral("horizontal, thumb held"), 20, 108, 200);
    return sheet.save(folder, QStringLiteral("scroll_bars.png"), ratio);
}

QString labelsSheet(const QString& folder, double ratio) {
    Sheet sheet(520, 200);
    sheet.band(0, 200, 0xF8F9F9);
    const QStringList styles = {QStringLiteral("blackContent"), QStringLiteral("gray14"),
                                QStringLiteral("inputPopTitleStyle"),
                                QStringLiteral("chartSettingLabel")};
    // Four labels of 30 at steps of 34 end at 10 + 102 + 30 = 142, just above the dark band that
    // starts at 146. A fifth style would run into it.
    for (int i = 0; i < styles.size(); ++i) {
        auto* l =
            sheet.add(QZDisplayUtils::createLabel(styles.at(i) + QStringLiteral(": Save online"),
                                                  styles.at(i), 460, 30),
                      20, 10 + i * 34);
        l->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    }
    // Painted over the lower part of the light band, and before the two labels for dark ground
    // that stand on it.
    sheet.band(146, 54, 0x3A3C40);
    auto* white =
        sheet.add(QZDisplayUtils::createLabel(QStringLiteral("whiteContent: File has been renamed"),
                                              QStringLiteral("whiteContent"), 460, 24),
                  20, 150);
    white->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    sheet.add(QZDisplayUtils::createLabel(QStringLiteral("normalTitle: Share Settings"),
                                          QStringLiteral("normalTitle"), 460, 24),
              20, 172);
    return sheet.save(folder, QStringLiteral("labels.png"), ratio);
}

} // namespace

// Scales the area evenly to the image, so 760 x 380 at ratio 2 becomes 1520 x 760 pixels, and text
// and shapes are drawn at that resolution instead of being enlarged afterwards. An empty area
// gives a null image, which cannot be saved, so the result is an empty string.
QString saveScene(QGraphicsScene& scene, const QRectF& area, unsigned backdrop, const QString& path,
                  double ratio) {
    QImage image((area.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // fromRgb ignores the alpha bits and yields an opaque colour. Filling with the bare number
    // would store a pixel of alpha 0 for a value such as 0xFFFFFF.
    image.fill(QColor::fromRgb(backdrop));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    scene.render(&p, QRectF(QPointF(0, 0), area.size() * ratio), area);
    // Ends painting before the image is read for saving; the painter itself lives on until the
    // function returns.
    p.end();
    return image.save(path) ? path : QString();
}

QStringList renderAll(const QString& folder, double ratio) {
    // Also creates missing parent folders and does nothing when the folder exists. Its result is
    // not checked: if it fails, the sheets cannot be written and are absent from the returned
    // list.
    QDir().mkpath(folder);
    // Fonts and styles must be in place before the first widget is built, since the sheets set
    // style names and measure text as they go.
    AppFonts::ensureRegistered();
    ComponentsUtils::ensureStyleSheet();
    QStringList files;
    // The model is shared by the whole process, so the flag is noted here and put back after the
    // last sheet, whatever happened to it in between.
    const bool phone = ZorvModel::instance().isPhone;
    // The list compiles only while every sheet function has the same signature. Its order is also
    // the order of the returned paths.
    for (auto render : {iconsSheet, spriteButtonsSheet, textFieldsSheet, smallWidgetsSheet,
                        skinsSheet, scrollBarsSheet, labelsSheet}) {
        const QString f = render(folder, ratio);
        // A sheet that could not be written is left out and the others are still drawn, so the
        // list can be shorter than the number of sheets.
        if (!f.isEmpty())
            files << f;
        // Objects given to deleteLater() normally wait for an event loop, and none runs between
        // the sheets. Delivering the deferred deletes here frees them before the next sheet is
        // built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ZorvModel::instance().isPhone = phone;
    return files;
}

} // namespace zorv::gallery
