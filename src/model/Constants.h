/*
 * Holds the fixed words of the app as static members, so no instance is needed. View names and
 * popup types are ViewName values made by view(), while the other words are plain strings. The
 * Dropbox pair are functions, because their values come from settings at run time. Everything is
 * constant except the universal font family, which start-up assigns.
 */
#pragma once

#include "model/ViewName.h"

#include <QString>

namespace zorv {

// The app's own words: view names, popup types, list actions, content, theme,
// manifest and export words, paths. Exact, case-sensitive texts.
class Constants : ViewNameTable {
public:
    // View names (the `screen` of a view change request).
    inline static const ViewName STR_VIEW_DOC_LIST = view(u"docListView");
    // The view names and the popup types further down are all different texts. A new one must not
    // repeat any of them, or one text would stand for two views.
    inline static const ViewName STR_VIEW_EDITOR = view(u"editorView");
    inline static const ViewName STR_VIEW_THEME = view(u"themeView");
    inline static const ViewName STR_VIEW_PLAY = view(u"playView");
    inline static const ViewName STR_VIEW_PREVIOUS_SCREEN = view(u"previousView");
    inline static const ViewName STR_VIEW_LOGIN = view(u"loginView");
    inline static const ViewName STR_VIEW_REGISTER = view(u"registerView");
    inline static const ViewName STR_VIEW_HELP = view(u"zorvHelpView");
    // From here on the values do not end in "View", so that suffix cannot be used to recognise a
    // view name.
    inline static const ViewName STR_VIEW_DOC_SAVE = view(u"docSave");
    inline static const ViewName STR_VIEW_DOC_EXPORT = view(u"docExport");
    inline static const ViewName STR_VIEW_SHARE = view(u"zorvDocShare");
    inline static const ViewName STR_VIEW_FONT_POPUP = view(u"fontPopup");

    // Editor area names (the `expand` of "assetScreenUpdate").
    inline static const QString STR_VIEW_SLIDE_EDITOR = QStringLiteral("slideEditor");
    // Despite the shared STR_VIEW_ prefix, the editor areas are plain strings and not ViewName
    // values.
    inline static const QString STR_VIEW_ASSET_EDITOR = QStringLiteral("assetEditor");
    inline static const QString STR_VIEW_ASSET_CHOOSER = QStringLiteral("assetChooser");

    // Name-prompt popup types (view names too: the shell is asked for them).
    inline static const ViewName STR_POP_TYPE_DOC_CREATE_WITH_NAME = view(u"createWithName");
    // This popup type is "Duplicate" with a capital, while the row action STR_DOC_LIST_DUPLICATE
    // is "duplicateDoc". The two differ in text and in type and cannot stand in for each other.
    inline static const ViewName STR_POP_TYPE_DOC_DUPLICATE = view(u"Duplicate");
    inline static const ViewName STR_POP_TYPE_UPLOAD = view(u"uploadFile");
    // The capital L inside the word is part of the value; "downloadFile" would not match it.
    inline static const ViewName STR_POP_TYPE_DOWNLOAD = view(u"downLoadFile");

    // Document-list row actions.
    inline static const QString STR_DOC_LIST_EDIT = QStringLiteral("editDoc");
    inline static const QString STR_DOC_LIST_PLAY = QStringLiteral("playDoc");
    inline static const QString STR_DOC_LIST_DELETE = QStringLiteral("deleteDoc");
    inline static const QString STR_DOC_LIST_DUPLICATE = QStringLiteral("duplicateDoc");
    // One row action covers both directions, whereas the popup types keep upload and download
    // apart.
    inline static const QString STR_DOC_LIST_UPLOAD_DOWNLOAD = QStringLiteral("uploadDownloadDoc");

    // Presentation content words.
    inline static const QString STR_SLIDE_TYPE_TOP = QStringLiteral("top");
    inline static const QString STR_SLIDE_TYPE_CONTENT = QStringLiteral("content");
    inline static const QString STR_SLIDE_TYPE_END = QStringLiteral("end");
    inline static const QString ASSET_TYPE_POINTS = QStringLiteral("points");
    inline static const QString ASSET_TYPE_IMAGE = QStringLiteral("image");
    inline static const QString ASSET_TYPE_CHARTS = QStringLiteral("charts");
    inline static const QString ASSET_TYPE_TABLE = QStringLiteral("table");
    inline static const QString CHART_TYPE_NORMAL = QStringLiteral("normalChart");
    inline static const QString CHART_TYPE_NON_DATA = QStringLiteral("nonDataChart");
    inline static const QString STR_DEFAULT_DIAGRAM_NAME = QStringLiteral("chart3dTriangle");
    inline static const QString IMAGE_TYPE_STOCK_ART = QStringLiteral("stockArt");
    inline static const QString IMAGE_TYPE_NON_STOCK_ART = QStringLiteral("nonStockArt");
    inline static const QString STR_CUSTOM_TEXT_FEILD_TYPE_TITLE = QStringLiteral("title");
    // The text equals ASSET_TYPE_POINTS, so a comparison cannot tell a text field type from an
    // asset type. The context has to say which one is meant.
    inline static const QString STR_CUSTOM_TEXT_FEILD_TYPE_POINT = QStringLiteral("points");

    // Manifest words.
    inline static const QString STR_MANIFEST_IMAGE = QStringLiteral("image/jpeg");
    inline static const QString STR_MANIFEST_TYPE_EXTERNAL = QStringLiteral("external");
    inline static const QString ACTION_TYPE_APPEND = QStringLiteral("append");

    // Theme words and paths.
    inline static const QString STR_DEFAULT_THEME_NAME = QStringLiteral("marvel");
    // The spelling belongs to the value, so a comparison with "Modular" fails. The same holds for
    // the "multiReftenceBG" words below.
    inline static const QString THEME_TYPE_MODULER = QStringLiteral("Moduler");
    inline static const QString THEME_TYPE_SEQUENCE_PAUSE = QStringLiteral("SequencePause");
    inline static const QString THEME_TYPE_CONTENT_SET = QStringLiteral("ContentSet");
    // This begins with the whole of THEME_TYPE_CONTENT_SET, so the two must be told apart by full
    // comparison; a test for the start "ContentSet" accepts both.
    inline static const QString THEME_TYPE_CONTENT_SET_TITLE = QStringLiteral("ContentSetForTitle");
    inline static const QString THEME_SUB_TYPE_MULTIPLE_REF_BG = QStringLiteral("multiReftenceBG");
    // Here too the shorter sub type is the start of the longer one, so a prefix test for it would
    // also match this word.
    inline static const QString THEME_SUB_TYPE_MULTIPLE_REF_BG_MASK_STOP =
        QStringLiteral("multiReftenceBGMaskStop");
    inline static const QString BASE_THEME_TEXT_ASSET = QStringLiteral("txtSlide");
    // This is BASE_THEME_TEXT_ASSET with a "0" added. A search for names starting with "txtSlide"
    // finds these as well, so test for the longer prefix first. The two reference background names
    // below are related in the same way.
    inline static const QString BASE_THEME_MULTI_TEXT_ASSET = QStringLiteral("txtSlide0");
    inline static const QString BASE_THEME_TEXT_SET_ASSET = QStringLiteral("txtSet");
    inline static const QString BASE_THEME_REFRENCE_BG_ASSET = QStringLiteral("referenceBg");
    inline static const QString BASE_THEME_MULTI_REFRENCE_BG_ASSET = QStringLiteral("referenceBg0");
    inline static constexpr int INT_IMAGE_THUMB_WIDTH = 250;
    // Three quarters of 250 is 187.5, so 188 keeps the thumbnail at 4 to 3 within half a unit.
    inline static constexpr int INT_IMAGE_THUMB_HEIGHT = 188;
    inline static const QString LOCAL_RESOURCES_FOLDER_NAME = QStringLiteral("/projectResources/");
    // Gives "/projectResources/template/". The folder constant must stay declared above this one,
    // because static members are initialised in the order of their definitions. With its leading
    // slash the path can be appended to a folder that has none at its end.
    inline static const QString LOCAL_TEMPLATE_PATH = LOCAL_RESOURCES_FOLDER_NAME + "template/";

    // Fonts and names.
    inline static const QString STR_APPLICATION_UNEMDEB_FONT_FAMILY =
        QStringLiteral("ZorvFontFalse");
    // Set once by start-up before anything reads it.
    inline static QString STR_APPLICATION_UNIVERSAL_FONT_FAMILY = QStringLiteral("Helvatica");
    // Letters, digits, underscore and space, written as character ranges without brackets. A
    // regular expression would need them inside [ ]. The hyphens mark ranges and are not
    // themselves allowed characters.
    inline static const QString STR_RESTRICT_DOC_NAME = QStringLiteral("A-Za-z 0-9_ ");
    inline static const QString ONLINE_ALL_DOCS = QStringLiteral("all");

    // Export words.
    inline static const QString STR_EXPORT_LOC_DOCUMENT = QStringLiteral("Document");
    inline static const QString STR_EXPORT_LOC_MAIL = QStringLiteral("Mail");
    inline static const QString STR_EXPORT_LOC_DROPBOX = QStringLiteral("Dropbox");
    inline static const QString STR_EXPORT_TYPE_ZORV = QStringLiteral("Zorv");
    inline static const QString STR_EXPORT_TYPE_PDF = QStringLiteral("PDF");
    inline static const QString STR_EXPORT_TYPE_PPTX = QStringLiteral("PPTX");
    inline static const QString EXPORT_FILE_NAME = QStringLiteral("fileName");
    // There is no leading slash, so the address it is joined to must supply the separator.
    inline static const QString STR_URL_EXPORT_DOC = QStringLiteral("exportDoc.do");

    // The Dropbox app key and secret are settings, read from outside the
    // source (AppSettings); empty when no value is configured.
    static QString DROPBOX_KEY();
    // A static constant would be filled before main() and miss later changes to the settings; a
    // function asks again each time.
    static QString DROPBOX_SECRET_KEY();
};

} // namespace zorv
