#include "log/GameLog.h"

namespace korvel {

bool GameLog::enabled = false;

} // namespace korvel
