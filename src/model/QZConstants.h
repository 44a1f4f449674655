#pragma once

#include <QString>

namespace zorv {

class QZConstants {
public:
    // Pixels, not scaled.
    inline static constexpr int INT_PANEL_HEADER_HEIGHT = 40;
    inline static constexpr int INT_BUTTON_HEIGHT = 40;
    // The registration reply's message that counts as success.
    inline static const QString REGISTER_SUCCESS_MESSAGE =
        QStringLiteral("User added successfully.");
};

} // namespace zorv
