/*
 * Gathers the event names of screens, editor, themes and export as shared constants, so that a
 * sender and a listener can refer to the same object instead of typing the text twice. The
 * inherited name() builds each EventName from a UTF-16 literal. Inheritance is private, so name()
 * serves the initialisers here but cannot be called through EventConstants from outside. The
 * members are inline, which gives one object per constant for the whole program, however many
 * source files include the header.
 */
#pragma once

#include "platform/EventName.h"

#include <QString>

namespace zorv {

// Event names of the screens, the editor, the theme engine and the export
// popup. Misspellings are part of the names.
class EventConstants : EventNameTable {
public:
    // Shell requests and answers.
    inline static const EventName EVENT_VIEW_CHANGE = name(u"viewChangeHandler");
    inline static const EventName EVENT_PROGRESS_BAR_UPDATE = name(u"progressBarUpdate");
    // Identifier and text share few words here, so search for both when tracing this event.
    inline static const EventName EVENT_POP_FILE_OPTIONS_CHANGE = name(u"popUpFileNameChange");
    inline static const EventName EVENT_OPEN_DOC_FROM_DOCLIST = name(u"openDocFromDocList");
    inline static const EventName EVENT_EDITOR_CREATION_COMPLETE = name(u"editorCreationComplete");
    inline static const EventName EVENT_THEME_LIST_CREATION_COMPLETE =
        name(u"themeListCreationComplete");

    // Editor.
    inline static const EventName EVENT_SLIDE_ITEM_SECTION_CHANGE =
        name(u"slideItemSelectionChange");
    // The text has neither the word command nor the identifier's spelling of the editor; follow
    // its uses through the constant.
    inline static const EventName EVENT_COMMAND_FROM_SLIDE_EDIOTR = name(u"slideEditorUpdate");
    inline static const EventName EVENT_COLLAPSE_POINTS = name(u"collapsePoints");
    inline static const EventName EVENT_START_DRAG = name(u"startDrag");
    inline static const EventName EVENT_SLIDE_RESIZE = name(u"slideResize");
    inline static const EventName EVENT_TOP_MENU_UPDATE = name(u"onTopMenuUpdate");
    inline static const EventName EVENT_ASSET_SELECTION_CHANGE = name(u"assetSelectionChange");
    inline static const EventName EVENT_ASSET_SCREEN_UPDATE = name(u"assetScreenUpdate");

    // Slide graphics, themes and presenting, document list, export.
    inline static const EventName EVENT_IMAGE_LOAD_COMPLETE = name(u"imageLoadComplete");
    inline static const EventName EVENT_CHART_SELECTION_CHANGE = name(u"chartSelectionUpdate");
    // The text is the general word animationComplete, without the chart part of the identifier. A
    // new event for some other animation needs a different text to stay distinguishable by name.
    inline static const EventName EVENT_NON_DATA_CHART_ANIMATION_COMPLETE =
        name(u"animationComplete");
    inline static const EventName EVENT_FONT_LOAD_COMPLETE = name(u"fontLoadComplete");
    // Changing the spelling of a text changes the event's name, so a place that writes the text
    // out by itself would have to change with it.
    inline static const EventName EVENT_SWF_PLAY_SEQ_END = name(u"sequancePlayEnd");
    inline static const EventName EVENT_SWF_END_PAY_COMPLETE = name(u"endSLidePlayComplete");
    inline static const EventName EVENT_SWF_PLAY_SLIDE_SHOW_END = name(u"slideShowPlayEnd");
    inline static const EventName EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE =
        name(u"exportImageFromSwfComplete");
    inline static const EventName EVENT_THEME_SELECTION_CHANGE = name(u"themeSlectionChange");
    inline static const EventName EVENT_PLAY_THEME = name(u"playThemeFromPopup");
    inline static const EventName EVENT_DOWNLOAD_THEME = name(u"downloadTheme");
    inline static const EventName EVENT_LIST_ITEM_BUTTON_SELECT = name(u"docListButtonClick");
    inline static const EventName EVENT_EXPORT_LOC_CHANGE = name(u"exportLocationChange");
    inline static const EventName EVENT_EXPORT_TYPE_CHANGE = name(u"exportTypeChange");
    inline static const EventName EVENT_PPT_EXPORT_PARSING_COMPLETE = name(u"pptxExportComplete");
};

} // namespace zorv
