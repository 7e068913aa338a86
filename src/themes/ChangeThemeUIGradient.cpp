#include "themes/ChangeThemeUIGradient.h"

#include "telemetry/GameLog.h"

namespace korvel {

void ChangeThemeUIGradient::OnAwake() {
    if (id.empty()) GameLog::Error("Change Theme [ID] is null: " + GetNode().name);
}

} // namespace korvel
