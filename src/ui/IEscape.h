#pragma once
// A receiver of the back key. removeLast arrives true; a receiver that wants to stay
// registered sets it to false.

namespace korvel {

class IEscape {
public:
    virtual ~IEscape() = default;
    virtual void OnEscape(bool& removeLast) = 0;
};

} // namespace korvel
