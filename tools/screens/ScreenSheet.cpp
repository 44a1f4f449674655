/*
 * Walks the app through a fixed chain of screens and popups and takes a picture at each. A Stop
 * pairs a name with a step that drives the ScreenDriver there and reports whether it arrived. The
 * steps share one running app, so each relies on the state the one before left: the selected row,
 * the open popup, the edited presentation. walkScreens() runs the chain and hands pictures to a
 * visitor, stopping at the first step that fails; renderScreens() is the visitor that saves them
 * as PNG files. Inserting or reordering a stop therefore means checking the start of the one that
 * follows.
 */
#include "ScreenSheet.h"

#include "ScreenDriver.h"
#include "app/Zorv.h"
#include "doclist/DocumentListItemRender.h"
#include "doclist/PopupFileOption.h"
#include "doclist/ZorvDocList.h"
#include "doclist/ZorvHelp.h"
#include "doclist/ZorvLogin.h"
#include "doclist/ZorvRegister.h"
#include "doclist/ZorvShare.h"
#include "editor/AssetHolder.h"
#include "editor/AssetMenu.h"
#include "editor/CustomTextFeild.h"
#include "editor/EditorTopMenu.h"
#include "editor/Slide.h"
#include "editor/ZorvEditor.h"
#include "export/ExportLocation.h"
#include "export/ExportType.h"
#include "model/Constants.h"
#include "model/ManageModel.h"
#include "player/ZorvPlay.h"
#include "player/engine/BaseThemesController.h"
#include "themes/ImageThumbnails.h"
#include "themes/PopupBuyThumbnail.h"
#include "themes/ZorvThemes.h"
#include "ui/PopupCustomAlert.h"
#include "ui/SpriteButton.h"
#include "ui/TouchList.h"
#include "ui/UIButton.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QDir>
#include <algorithm>
#include <cstdio>

namespace zorv::screens {

namespace {

using Step = std::function<bool(ScreenDriver&)>;

struct Stop {
    // Becomes part of the picture's file name, so it must be unique and must not end in ".failed",
    // which marks the picture of a stop that was missed.
    const char* name;
    Step go; // leads from where the stop before left the app; false: not reached
};

template <class T> T* screen(ScreenDriver& d) {
    // Finds visible items only, so a null result means hidden as well as gone; the steps use it as
    // a test for "is this screen showing".
    return d.find<T>();
}

bool idle(ScreenDriver& d) {
    return d.until([&d] { return !d.overlayShown(); });
}

// Reached, then given time for its entrance to end.
bool reached(ScreenDriver& d, const std::function<bool()>& condition) {
    if (!d.until(condition))
        return false;
    d.settle(2000);
    return true;
}

ZorvEditor* editor(ScreenDriver& d) {
    // Unlike screen<T>(), this does not look at visibility: an editor hidden behind another screen
    // is still returned. It is null without a shell, or when the shell has no ZorvEditor.
    return d.shell() ? qobject_cast<ZorvEditor*>(d.shell()->editor()) : nullptr;
}

ZorvPlay* play(ScreenDriver& d) {
    return d.shell() ? qobject_cast<ZorvPlay*>(d.shell()->play()) : nullptr;
}

// A tap on a document row's name, beside the buttons of a selected row.
void tapRowName(ScreenDriver& d, DocumentListItemRender* row) {
    if (!d.onStage(row))
        return;
    const QRectF r = row->sceneBoundingRect();
    // An eighth of the way in: on a row 480 wide that starts at 0, the tap is at x 60.
    d.tapAt(QPointF(r.left() + r.width() / 8, r.center().y()));
}

// Drags the outline until the row is in its visible part.
void reveal(ScreenDriver& d, CustomTextFeild* row) {
    TouchList* list = editor(d)->list();
    const QRectF area = list->sceneBoundingRect().intersected(d.scene().sceneRect());
    // The row's centre decides, so a row may still be partly cut off. Six drags at most keep a
    // list that cannot scroll any further from looping forever.
    for (int i = 0; i < 6 && !area.contains(row->sceneBoundingRect().center()); ++i) {
        const double dy = area.center().y() - row->sceneBoundingRect().center().y();
        // A drag covers at most a third of the visible height, so that its end stays inside the
        // list. With a height of 600 and the row 450 below the centre, dy is -450 and is cut to
        // -200; if the list follows the finger, the row is then 250 below, inside the area.
        d.drag(area.center(), QPointF(0, std::clamp(dy, -area.height() / 3, area.height() / 3)));
    }
}

// Taps a row of the outline, then its graphic button and a kind in the panel.
bool addGraphic(ScreenDriver& d, int row, SpriteButton* (AssetHolder::*kind)() const) {
    // Leaves the app wherever choosing the kind leads; callers compare editorScreen() themselves.
    // kind is a getter and not a button, so the button is looked up afresh whenever it is needed.
    ZorvEditor* e = editor(d);
    if (!e || row >= e->outline()->rows().size())
        return false;
    CustomTextFeild* r = e->outline()->rows().at(row);
    if (r->isSelected()) {
        // A row being typed in hides its buttons: another row first.
        d.tap(e->outline()->rows().at(row - 1));
        d.settle(300);
    }
    reveal(d, r);
    d.tap(r);
    d.settle(300);
    d.tap(r->graphicButton());
    // tap() does nothing for an item off the stage, so the button has to have arrived before it is
    // tapped.
    if (!d.until([&] { return d.onStage((e->assetHolder()->*kind)()); }))
        return false;
    d.settle(1000);
    d.tap((e->assetHolder()->*kind)());
    d.settle(3000);
    return idle(d);
}

bool backToOutline(ScreenDriver& d) {
    ZorvEditor* e = editor(d);
    // Goes back one level at a time, as the asset screens can be nested, with three taps at most.
    // It taps nothing when the outline is already showing, so a step can call it without knowing
    // where it is.
    for (int i = 0; e && i < 3 && e->editorScreen() != Constants::STR_VIEW_SLIDE_EDITOR; ++i) {
        AssetMenu* menu = e->menu()->assetMenu();
        if (!menu || !menu->backButton())
            return false;
        d.tap(menu->backButton());
        d.settle(2000);
    }
    return e && e->editorScreen() == Constants::STR_VIEW_SLIDE_EDITOR;
}

// One line per stop: add a screen or popup here.
const QList<Stop>& stops() {
    // Built on the first call and kept for the run. The order is part of the meaning, since each
    // step begins where the one above it ended.
    static const QList<Stop> list = {
        {"start", [](ScreenDriver& d) { return d.shell() != nullptr; }}, // as the app comes up
        {"doclist",
         [](ScreenDriver& d) {
             // Shown once the start's notice (offline here) has faded.
             return d.until([&d] {
                 // The notice counts as gone when there is none, when it is hidden, or when it has
                 // faded to opacity 0 but is still visible to Qt. Without this wait it would lie
                 // over the picture.
                 const UserAlerts* notice = UserAlertsController::instance().view();
                 return screen<ZorvDocList>(d) && !d.overlayShown() &&
                        (!notice || !notice->isVisible() || notice->opacity() == 0);
             });
         }},
        {"doclist_selected",
         [](ScreenDriver& d) {
             auto* row = d.find<DocumentListItemRender>();
             // With no document row this taps nothing, and the return below then reports the stop
             // as missed.
             tapRowName(d, row);
             d.settle();
             return row && row->selected();
         }},
        {"name_prompt",
         [](ScreenDriver& d) {
             // The row selected by the stop before; its existence was checked there. find()
             // returns the first one in drawing order, so both steps get the same row as long as
             // the list is unchanged.
             auto* row = d.find<DocumentListItemRender>();
             d.tap(row->buttons().value(1)); // Duplicate asks for the copy's name
             if (!reached(d, [&d] { return screen<ZorvDocList>(d)->hasPopUp(); }))
                 return false;
             auto* prompt = d.find<PopupFileOption>();
             // The tap gives the field the focus; key events go to the scene's focused item, so
             // typing without it would be lost.
             d.tap(prompt->nameField()); // a click into the field, then typing
             d.type(QStringLiteral("Copy"));
             d.settle(500);
             return true;
         }},
        {"help",
         [](ScreenDriver& d) {
             d.key(Qt::Key_Escape); // Back closes the prompt
             // The help button belongs to the list under the prompt, so the prompt has to be gone
             // before the tap.
             if (!d.until([&d] { return !screen<ZorvDocList>(d)->hasPopUp(); }))
                 return false;
             d.tap(screen<ZorvDocList>(d)->helpButton());
             return reached(d, [&d] { return screen<ZorvHelp>(d) && !d.overlayShown(); });
         }},
        {"help_page2",
         [](ScreenDriver& d) {
             d.key(Qt::Key_Right); // the keyboard's form of a swipe to the left
             d.settle();
             // Pages count from 0, so 1 is the second page.
             return screen<ZorvHelp>(d)->currentPage() == 1;
         }},
        {"editor",
         [](ScreenDriver& d) {
             d.key(Qt::Key_Escape); // Back leaves the help
             if (!reached(d, [&d] { return !screen<ZorvHelp>(d); }))
                 return false;
             auto* row = d.find<DocumentListItemRender>();
             // Tapped only if the selection was lost on the way through the prompt and the help,
             // as the buttons belong to a selected row.
             if (!row->selected())
                 tapRowName(d, row);
             d.settle();
             const QList<UIButton*> buttons = row->buttons();
             if (buttons.isEmpty())
                 return false;
             d.tap(buttons.first()); // Edit
             return reached(d, [&d] { return editor(d) && !d.overlayShown(); });
         }},
        {"editor_more_options",
         [](ScreenDriver& d) {
             d.tap(editor(d)->menu()->moreOptionButton());
             d.settle();
             return editor(d)->menu()->popUp() != nullptr;
         }},
        {"editor_chooser",
         [](ScreenDriver& d) {
             // Sent while the options popup of the stop before is still open. From here the chart
             // is added in three stops, in the same order of taps as addGraphic(), so that the
             // chooser and the picker each get a picture.
             d.key(Qt::Key_Escape);
             d.settle();
             ZorvEditor* e = editor(d);
             CustomTextFeild* r = e->outline()->rows().value(1);
             d.tap(r);
             d.settle(300);
             d.tap(r->graphicButton());
             d.settle(1500);
             return e->editorScreen() == Constants::STR_VIEW_ASSET_CHOOSER;
         }},
        {"editor_chart_picker",
         [](ScreenDriver& d) {
             d.tap(editor(d)->assetHolder()->chartButton());
             d.settle(3000);
             return editor(d)->assetHolder()->picker() != nullptr;
         }},
        {"editor_chart",
         [](ScreenDriver& d) {
             AssetMenu* menu = editor(d)->menu()->assetMenu();
             d.tap(menu->selectButton());
             d.settle(3000);
             // Waits for the overlay to clear before reading the screen name, so a slow insertion
             // is not taken for a failure.
             return idle(d) && editor(d)->editorScreen() == Constants::STR_VIEW_ASSET_EDITOR;
         }},
        {"editor_diagram_picker",
         [](ScreenDriver& d) {
             if (!backToOutline(d))
                 return false;
             ZorvEditor* e = editor(d);
             // The title of the sample's second content slide.
             CustomTextFeild* r = e->outline()->rows().value(5);
             // This row has no graphic yet, and choosing one for it takes the same way as the
             // chart; only the button in the panel differs.
             d.tap(r);
             d.settle(300);
             d.tap(r->graphicButton());
             d.settle(1500);
             d.tap(e->assetHolder()->diagramButton());
             d.settle(3000);
             return e->assetHolder()->picker() != nullptr;
         }},
        {"editor_diagram",
         [](ScreenDriver& d) {
             d.tap(editor(d)->menu()->assetMenu()->selectButton());
             d.settle(3000);
             return idle(d) && editor(d)->editorScreen() == Constants::STR_VIEW_ASSET_EDITOR;
         }},
        {"editor_table",
         [](ScreenDriver& d) {
             // The title of the sample's third content slide.
             return backToOutline(d) && addGraphic(d, 8, &AssetHolder::tableButton) &&
                    editor(d)->editorScreen() == Constants::STR_VIEW_ASSET_EDITOR;
         }},
        {"editor_new_slide",
         [](ScreenDriver& d) {
             if (!backToOutline(d))
                 return false;
             ZorvEditor* e = editor(d);
             // Counted before the tap, so the check below can tell that exactly one row was added
             // and that the typed text went into a row without making more.
             const int rows = int(e->outline()->rows().size());
             d.tap(e->outline()->rows().value(8)); // New on a title adds a slide behind it
             d.settle(300);
             d.tap(e->menu()->newSlideButton());
             d.settle(500);
             d.type(QStringLiteral("A picture"));
             d.settle(500);
             return e->outline()->rows().size() == rows + 1;
         }},
        {"editor_image",
         [](ScreenDriver& d) {
             ZorvEditor* e = editor(d);
             // The row added by the stop before is still selected after the typing. addGraphic()
             // therefore selects the row above it first, to bring its buttons back.
             const int row = e->outline()->selectedIndex();
             return addGraphic(d, row, &AssetHolder::imageButton) &&
                    e->editorScreen() == Constants::STR_VIEW_ASSET_EDITOR;
         }},
        {"editor_outline_graphics", [](ScreenDriver& d) { return backToOutline(d); }},
        {"themes",
         [](ScreenDriver& d) {
             d.tap(editor(d)->menu()->themeButton());
             return reached(d, [&d] { return d.find<ZorvThemes>() && !d.overlayShown(); });
         }},
        {"themes_categories",
         [](ScreenDriver& d) {
             d.tap(d.find<ZorvThemes>()->categoryButton());
             d.settle(1500);
             return d.find<ZorvThemes>()->boolShowCategory();
         }},
        {"theme_preview",
         [](ScreenDriver& d) {
             // The same button again closes the category list that the stop before opened, so that
             // it does not cover the thumbnails.
             d.tap(d.find<ZorvThemes>()->categoryButton());
             d.settle(1500);
             d.tap(d.find<ImageThumbnails>());
             return reached(d, [&d] { return d.find<PopupBuyThumbnail>() != nullptr; });
         }},
        {"present",
         [](ScreenDriver& d) {
             // The test comes before each key, so no Escape is sent once the themes screen is
             // gone; one too many would reach the editor.
             for (int i = 0; i < 2 && d.find<ZorvThemes>(); ++i) {
                 d.key(Qt::Key_Escape); // Back: the preview, then the themes screen
                 d.settle(2000);
             }
             // Visibility is tested separately because editor() returns the editor even while
             // another screen hides it.
             if (!d.until(
                     [&d] { return editor(d) && editor(d)->isVisible() && !d.overlayShown(); }))
                 return false;
             d.tap(editor(d)->menu()->playButton());
             if (!d.until([&d] { return play(d) && !d.overlayShown(); }))
                 return false;
             d.settle(4000);
             return true;
         }},
        {"present_chart",
         [](ScreenDriver& d) {
             // Right stands for a swipe: the slide with the chart comes, then the zoom onto it.
             BaseThemesController* show = play(d)->baseThemeController();
             // Stops at the first zoom, since another key would move the show on. Six keys of
             // three seconds each are the limit, and without a controller the stop is reported as
             // missed.
             for (int i = 0; show && i < 6 && !show->isZoomed(); ++i) {
                 d.key(Qt::Key_Right);
                 d.settle(3000);
             }
             return show && show->isZoomed();
         }},
        {"present_bar",
         [](ScreenDriver& d) {
             d.key(Qt::Key_Up);
             d.settle(1500);
             return play(d)->barShown();
         }},
        {"present_slide_list",
         [](ScreenDriver& d) {
             d.tap(play(d)->btnGoToPlay());
             d.settle(1500);
             return play(d)->lstSlideList() && play(d)->lstSlideList()->isVisible();
         }},
        {"present_end",
         [](ScreenDriver& d) {
             // The slide list is still open from the stop before; the button that opened it is
             // tapped again to put it away before the next button is used.
             d.tap(play(d)->btnGoToPlay());
             d.settle(1000);
             // The end is recognised by its background item coming into being, not by a slide
             // count, so the presentation may change in length up to the limit of 60 taps. Each
             // has 2500 ms of clock time for its transition.
             for (int i = 0; i < 60 && !play(d)->spEndBg(); ++i) {
                 d.tap(play(d)->btnNext());
                 d.settle(2500);
             }
             d.settle(3000);
             return play(d)->spEndBg() != nullptr;
         }},
        {"export",
         [](ScreenDriver& d) {
             d.tap(play(d)->spBtnCloseEnd());
             // Waits until the show is gone and not just covered, because the request below is
             // raised from the editor and must find the app back in it.
             if (!reached(d, [&d] { return editor(d) && !play(d) && !d.overlayShown(); }))
                 return false;
             // The view change is raised directly instead of through the menus, which leaves just
             // the popup itself to wait for.
             d.requestView(editor(d), Constants::STR_VIEW_DOC_EXPORT);
             return reached(d, [&d] { return d.find<ExportLocation>() != nullptr; });
         }},
        {"export_type",
         [](ScreenDriver& d) {
             auto* row = d.find<ExportLocation>();
             d.tap(row->button(Constants::STR_EXPORT_LOC_DOCUMENT));
             return reached(d, [&d] { return d.find<ExportType>() != nullptr; });
         }},
        {"share",
         [](ScreenDriver& d) {
             d.key(Qt::Key_Escape); // Back closes the export popup
             d.settle(1500);
             d.requestView(editor(d), Constants::STR_VIEW_SHARE);
             return reached(d, [&d] { return d.find<ZorvShare>() != nullptr; });
         }},
        {"save_question",
         [](ScreenDriver& d) {
             d.key(Qt::Key_Escape); // Back closes the popup
             d.settle(1500);
             // The question depends on the graphics and the slide added by earlier stops; with an
             // unchanged presentation there would be nothing to ask.
             d.tap(editor(d)->menu()->backButton()); // leaving the changed presentation
             return reached(d, [&d] { return d.find<PopupCustomAlert>() != nullptr; });
         }},
        {"login",
         [](ScreenDriver& d) {
             auto* question = d.find<PopupCustomAlert>();
             d.tap(question->noButton());
             // "No" leaves without saving. Both conditions are needed, as the list could already
             // be showing while the editor is still being removed.
             if (!reached(
                     d, [&d] { return screen<ZorvDocList>(d) && !editor(d) && !d.overlayShown(); }))
                 return false;
             // Shown as while the server can be reached; opening it asks nothing of it.
             ManageModel::instance().isNetStatus = true;
             // The status set above stays on for the register stop as well; nothing later in the
             // walk sets it back to offline.
             d.requestView(screen<ZorvDocList>(d), Constants::STR_VIEW_LOGIN);
             return reached(d, [&d] { return screen<ZorvLogin>(d) && !d.overlayShown(); });
         }},
        {"register",
         [](ScreenDriver& d) {
             d.tap(screen<ZorvLogin>(d)->registerButton());
             return reached(d, [&d] { return screen<ZorvRegister>(d) && !d.overlayShown(); });
         }},
    };
    return list;
}

} // namespace

QStringList stopNames() {
    // Needs no driver: only the list of stops is built and no step is run, so the names can be had
    // without starting the app.
    QStringList names;
    for (const Stop& s : stops())
        names << QString::fromLatin1(s.name);
    return names;
}

bool walkScreens(const QString& device,
                 const std::function<void(const QString& stop, const QImage& picture)>& visit) {
    const bool phone = device == QLatin1String("phone");
    // Any device name other than "phone" gets the tablet stage. The driver lives for the whole
    // walk and takes the app down on every return.
    ScreenDriver driver(phone ? QSize(480, 800) : QSize(1024, 768), phone);
    for (const Stop& stop : stops()) {
        const QString name = QString::fromLatin1(stop.name);
        if (!stop.go(driver)) {
            // What the app shows instead, to see why.
            visit(name + QStringLiteral(".failed"), driver.render());
            std::fprintf(stderr, "zorv_screens: %s: stop \"%s\" not reached\n", qPrintable(device),
                         stop.name);
            return false; // the stops after it start from where this one should have left the app
        }
        visit(name, driver.render());
    }
    return true;
}

QStringList renderScreens(const QString& folder, const QString& device) {
    // Creates missing parent folders too, and does no harm when the folder exists.
    QDir().mkpath(folder);
    QStringList written;
    walkScreens(device, [&](const QString& stop, const QImage& picture) {
        const QString path =
            QDir(folder).filePath(device + QLatin1Char('_') + stop + QStringLiteral(".png"));
        // A failed stop's picture is saved, for example as "phone_editor.failed.png", but left out
        // of the result. The walk's own return value is not used: a caller sees a failure from a
        // list shorter than stopNames(), which also happens when a picture cannot be saved.
        if (picture.save(path) && !stop.endsWith(QLatin1String(".failed")))
            written << path;
    });
    return written;
}

} // namespace zorv::screens
