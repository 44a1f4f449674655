#pragma once

#include <QDomElement>
#include <QEasingCurve>
#include <QString>
#include <optional>

namespace zorv {

// One text effect as written in an effect file: how a text field's letters,
// words, lines or whole text come in. A type gives the defaults; attributes
// override them.
struct TextEffectDescription {
    enum class Unit { Field, Line, Word, Char };
    QString type;
    Unit unit = Unit::Field;
    double delay = 0; // seconds before the first unit starts
    double duration = 0.6;
    double stagger = 0; // seconds between the starts of two units
    double fromX = 0, fromY = 0;
    double fromScale = 1;
    double fromRotation = 0;
    double fromAlpha = 0;
    QEasingCurve ease = QEasingCurve::OutCubic;

    // Seconds from the start until the last unit is in place.
    double totalSeconds(int units) const;

    // Reads an <effect> element; none when its type, a number or its ease is
    // unusable or its times exceed the limits.
    static std::optional<TextEffectDescription> fromElement(const QDomElement& element);
};

} // namespace zorv
