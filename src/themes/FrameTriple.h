#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace zorv {

// Three frames of an animation module: where a sequence starts, the middle
// frame at which its text effect starts, and the frame at which it stops.
struct FrameTriple {
    int first = 0;
    int middle = 0;
    int end = 0;

    bool isPlayable() const { return first >= 1 && first < end; }
    bool operator==(const FrameTriple&) const = default;

    // "2,70,84" (blanks allowed around the numbers); none when malformed.
    static std::optional<FrameTriple> parse(const QString& text);
    // Triples separated by ";"; a malformed one stays in place as {0,0,0}.
    static QList<FrameTriple> parseList(const QString& text);
};

} // namespace zorv
