#pragma once
// A scene-placed single instance: the engine's current-instance registry keeps the newest
// live object of the type current. A lookup with none logs "Not found instance: " with
// the type's name and yields null, as every caller of such a controller expects; Peek()
// is the same lookup without the log line.
//
//   class PopupController : public SceneInstance<PopupController> { … };
// The object registers itself as it is made (a member, so it is a T by then).

#include "platform/CurrentInstance.h"
#include "log/GameLog.h"

namespace korvel {

template <class T> class SceneInstance {
public:
    static T* Instance() {
        T* current = Peek();
        if (!current) GameLog::Print("Not found instance:", T::TYPE_NAME);
        return current;
    }
    static T* Peek() { return CurrentInstance<T>::Get(); }
};

} // namespace korvel
