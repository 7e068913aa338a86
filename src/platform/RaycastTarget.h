#pragma once
// What makes a node catch the pointer: any component that offers this and answers true
// (a picture, a label, a button, a scroll view…). Hit testing asks the components, so a
// new node kind becomes hit-testable by offering it, without the input knowing the kind.

namespace korvel {

class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    // Whether the node's rect catches pointers now (a switched-off component answers false).
    virtual bool IsRaycastTarget() const = 0;
};

} // namespace korvel
