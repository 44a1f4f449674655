/*
 * Keeps the list of known view names and turns run-time text into one of them. The list is built
 * on the first call of all() and shared afterwards; find walks it from the front.
 */
#include "model/ViewName.h"

#include "model/Constants.h"

#include <algorithm>

namespace zorv {

const QList<ViewName>& ViewName::all() {
    // A name missing from this list is unknown to find, even if Constants defines it, so a new
    // view has to be added here as well.
    static const QList<ViewName> names = {
        Constants::STR_VIEW_DOC_LIST,
        Constants::STR_VIEW_EDITOR,
        Constants::STR_VIEW_THEME,
        Constants::STR_VIEW_PLAY,
        Constants::STR_VIEW_PREVIOUS_SCREEN,
        Constants::STR_VIEW_LOGIN,
        Constants::STR_VIEW_REGISTER,
        Constants::STR_VIEW_HELP,
        Constants::STR_VIEW_DOC_SAVE,
        Constants::STR_VIEW_DOC_EXPORT,
        Constants::STR_VIEW_SHARE,
        Constants::STR_VIEW_FONT_POPUP,
        Constants::STR_POP_TYPE_DOC_CREATE_WITH_NAME,
        Constants::STR_POP_TYPE_DOC_DUPLICATE,
        Constants::STR_POP_TYPE_UPLOAD,
        Constants::STR_POP_TYPE_DOWNLOAD,
    };
    return names;
}

std::optional<ViewName> ViewName::find(const QString& text) {
    const QList<ViewName>& names = all();
    // The comparison is exact and case-sensitive; empty text matches nothing, since view() refuses
    // empty literals.
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](const ViewName& n) { return n.m_name == text; });
    if (it == names.end())
        return std::nullopt;
    return *it;
}

} // namespace zorv
