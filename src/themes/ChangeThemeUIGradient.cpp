/*
 * Names the node in the log when its gradient has no id.
 */
#include "themes/ChangeThemeUIGradient.h"

#include "log/GameLog.h"

namespace korvel {

void ChangeThemeUIGradient::CheckAuthored() {
    if (id.empty()) GameLog::Error("Change Theme [ID] is null: " + GetNode().name);
}

} // namespace korvel
