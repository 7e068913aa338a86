#pragma once
// A scene-placed single instance: the newest live object of a type is the current one,
// whatever order instances go away in. A lookup with none logs "Not found instance: "
// with the type's name and yields null, as every caller of such a controller expects.

#include <algorithm>
#include <vector>

#include "telemetry/GameLog.h"

namespace korvel {

template <class T> class SceneInstance {
public:
    static T* Instance() {
        T* current = Peek();
        if (!current) GameLog::Print("Not found instance:", T::TYPE_NAME);
        return current;
    }
    // The current instance without the log line (callers that may run with none).
    static T* Peek() { return Live().empty() ? nullptr : static_cast<T*>(Live().back()); }

protected:
    // Kept as the base: the object is not a T yet while this runs.
    SceneInstance() { Live().push_back(this); }
    ~SceneInstance() { std::erase(Live(), this); }
    SceneInstance(const SceneInstance&) = delete;
    SceneInstance& operator=(const SceneInstance&) = delete;

private:
    static std::vector<SceneInstance*>& Live() {
        static std::vector<SceneInstance*> live;
        return live;
    }
};

} // namespace korvel
