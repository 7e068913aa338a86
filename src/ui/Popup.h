#pragma once
// The front door to dialogs for the whole app: open, close and find dialogs by their
// class. Each does nothing (or finds nothing) when the scene has no dialog controller.

#include <functional>

#include "ui/PopupController.h"

namespace korvel {

class Popup {
public:
    // Opens the dialog of class T unless one is open (or still closing); `callback` sets
    // the new dialog up before it starts animating in.
    template <class T> static void OpenByType(std::function<void(T&)> callback = {}) {
        if (PopupController* c = PopupController::Instance()) c->OpenByType<T>(std::move(callback));
    }
    // Closes every open dialog of class T, newest first.
    template <class T> static void CloseByType(bool immediately = false) {
        if (PopupController* c = PopupController::Instance()) c->CloseByType<T>(immediately);
    }
    // The oldest open dialog of class T, or null.
    template <class T> static T* GetByType() {
        PopupController* c = PopupController::Instance();
        return c ? c->GetByType<T>() : nullptr;
    }
};

} // namespace korvel
