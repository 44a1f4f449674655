/*
 * Holds the text keys for chart kinds and alignments, plus the degrees of a full pie; the sideways
 * bar kind is composed from two of these keys instead of having its own.
 */
#pragma once

#include <QString>

namespace zorv {

// The kinds the chart host dispatches on.
class ChartConstants {
public:
    static inline const QString CHART_TYPE_NORMAL = QStringLiteral("normalChart");
    static inline const QString CHART_TYPE_NON_DATA = QStringLiteral("nonDataChart");
    static inline const QString DATA_TABLE = QStringLiteral("table");
    static inline const QString CHART_TYPE_NORMAL_PIE = QStringLiteral("pieChart");
    static inline const QString CHART_TYPE_NORMAL_LINE = QStringLiteral("lineChart");
    // Also the first part of horizontalBarName(), so changing this text changes the sideways kind
    // with it.
    static inline const QString CHART_TYPE_NORMAL_BAR = QStringLiteral("chart3Dbar");
    static inline const QString CHART_VERTICAL_ALIGN = QStringLiteral("vertical");
    static inline const QString CHART_HORIZONTAL_ALIGN = QStringLiteral("horizontal");
    static constexpr int PIE_CHART_DEFAULT_DEGREE = 360;

    // "chart3Dbarhorizontal": the sideways bars.
    static QString horizontalBarName() { return CHART_TYPE_NORMAL_BAR + CHART_HORIZONTAL_ALIGN; }
};

} // namespace zorv
