#pragma once

#include <QString>

namespace zorv {

// Event names of the screens, the editor, the theme engine and the export
// popup. Misspellings are part of the names.
class EventConstants {
public:
    // Shell requests and answers.
    inline static const QString EVENT_VIEW_CHANGE = QStringLiteral("viewChangeHandler");
    inline static const QString EVENT_PROGRESS_BAR_UPDATE = QStringLiteral("progressBarUpdate");
    inline static const QString EVENT_POP_FILE_OPTIONS_CHANGE =
        QStringLiteral("popUpFileNameChange");
    inline static const QString EVENT_OPEN_DOC_FROM_DOCLIST = QStringLiteral("openDocFromDocList");
    inline static const QString EVENT_EDITOR_CREATION_COMPLETE =
        QStringLiteral("editorCreationComplete");
    inline static const QString EVENT_THEME_LIST_CREATION_COMPLETE =
        QStringLiteral("themeListCreationComplete");

    // Editor.
    inline static const QString EVENT_SLIDE_ITEM_SECTION_CHANGE =
        QStringLiteral("slideItemSelectionChange");
    inline static const QString EVENT_COMMAND_FROM_SLIDE_EDIOTR =
        QStringLiteral("slideEditorUpdate");
    inline static const QString EVENT_COLLAPSE_POINTS = QStringLiteral("collapsePoints");
    inline static const QString EVENT_START_DRAG = QStringLiteral("startDrag");
    inline static const QString EVENT_SLIDE_RESIZE = QStringLiteral("slideResize");
    inline static const QString EVENT_TOP_MENU_UPDATE = QStringLiteral("onTopMenuUpdate");
    inline static const QString EVENT_ASSET_SELECTION_CHANGE =
        QStringLiteral("assetSelectionChange");
    inline static const QString EVENT_ASSET_SCREEN_UPDATE = QStringLiteral("assetScreenUpdate");

    // Slide graphics, themes and presenting, document list, export.
    inline static const QString EVENT_IMAGE_LOAD_COMPLETE = QStringLiteral("imageLoadComplete");
    inline static const QString EVENT_CHART_SELECTION_CHANGE =
        QStringLiteral("chartSelectionUpdate");
    inline static const QString EVENT_NON_DATA_CHART_ANIMATION_COMPLETE =
        QStringLiteral("animationComplete");
    inline static const QString EVENT_FONT_LOAD_COMPLETE = QStringLiteral("fontLoadComplete");
    inline static const QString EVENT_SWF_PLAY_SEQ_END = QStringLiteral("sequancePlayEnd");
    inline static const QString EVENT_SWF_END_PAY_COMPLETE = QStringLiteral("endSLidePlayComplete");
    inline static const QString EVENT_SWF_PLAY_SLIDE_SHOW_END = QStringLiteral("slideShowPlayEnd");
    inline static const QString EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE =
        QStringLiteral("exportImageFromSwfComplete");
    inline static const QString EVENT_THEME_SELECTION_CHANGE =
        QStringLiteral("themeSlectionChange");
    inline static const QString EVENT_PLAY_THEME = QStringLiteral("playThemeFromPopup");
    inline static const QString EVENT_DOWNLOAD_THEME = QStringLiteral("downloadTheme");
    inline static const QString EVENT_LIST_ITEM_BUTTON_SELECT =
        QStringLiteral("docListButtonClick");
    inline static const QString EVENT_EXPORT_LOC_CHANGE = QStringLiteral("exportLocationChange");
    inline static const QString EVENT_EXPORT_TYPE_CHANGE = QStringLiteral("exportTypeChange");
    inline static const QString EVENT_PPT_EXPORT_PARSING_COMPLETE =
        QStringLiteral("pptxExportComplete");
};

} // namespace zorv
