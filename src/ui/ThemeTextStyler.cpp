/*
 * Has DataHelper restyle a text field's document in place, then carries the resulting height and
 * font mode over to the field.
 */
#include "ui/ThemeTextStyler.h"

#include "model/DataHelper.h"
#include "ui/UITextField.h"

#include <algorithm>

namespace zorv {

namespace {
// The height can grow but not shrink: a field of 40 stays at 40 for text of 25 and becomes 60 for
// text of 60. When nothing was applied, height and font mode stay as they were.
bool finish(UITextField* field, const DataHelper::StyleResult& result) {
    if (!result.applied)
        return false;
    field->setHeight(std::max(result.textHeight, field->height()));
    field->setEmbedFonts(result.useEmbeddedFonts);
    return true;
}
} // namespace

bool ThemeTextStyler::applyNormalStyle(const QDomElement& theme, UITextField* field, int position,
                                       bool isPoint) {
    if (!field)
        return false;
    // Filled by reference inside the callback, so editDocument has to run it before returning.
    DataHelper::StyleResult result;
    field->editDocument([&](QTextDocument* doc) {
        result = DataHelper::instance().applyNormalStyle(theme, doc, position, isPoint);
    });
    return finish(field, result);
}

bool ThemeTextStyler::applyHighLightStyle(const QDomElement& theme, UITextField* field,
                                          int position, bool isPoint) {
    if (!field)
        return false;
    DataHelper::StyleResult result;
    field->editDocument([&](QTextDocument* doc) {
        result = DataHelper::instance().applyHighLightStyle(theme, doc, position, isPoint);
    });
    return finish(field, result);
}

} // namespace zorv
