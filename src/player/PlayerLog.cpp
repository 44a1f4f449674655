/*
 * Defines the log category that the player's sources write to through lcPlayer.
 */
#include "player/PlayerLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcPlayer, "zorv.player", QtWarningMsg)

} // namespace zorv
