#pragma once
// The player's data owners and the game root over them, as a unit test without an app
// makes them: the owners' members (`root.dataController`) and the root's calls
// (`root.LoadSaveData(...)`) on one object. The owners are made first and go last.

#include <memory>

#include "startup/DataOwners.h"
#include "startup/GameController.h"
#include "save/IGameServicesPlatform.h"

namespace korvel {

struct GameRoot final : DataOwners, GameController {
    explicit GameRoot(std::unique_ptr<IGameServicesPlatform> platform = nullptr)
        : DataOwners(std::move(platform)), GameController(static_cast<DataOwners&>(*this)) {}
};

} // namespace korvel
