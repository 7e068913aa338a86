#pragma once
// The item provider of a recycling list: it hands out items made from the template (a
// parked one first) and parks the items the list no longer shows, so scrolling a long
// list makes no nodes once its visible items exist.

#include <functional>
#include <vector>

#include "platform/Node.h"

namespace korvel {

class ScrollLoop {
public:
    // The item operation that receives its index.
    static constexpr const char* INVOKE_NAME = "ScrollCellIndex";

    // Makes one item under the parent given.
    std::function<Node&(Node& parent)> scrollItem;
    // Parent of the parked items (kept inactive).
    NodeRef holder;
    std::vector<NodeRef> pool;
    // Gives an item its index (the list's ScrollCellIndex).
    std::function<void(Node& item, int index)> onProvide;
    // Items made so far.
    int created = 0;

    Node* GetObject(Node& parent);
    void ReturnObject(Node& item);
    void ProvideData(Node& item, int index) {
        if (onProvide) onProvide(item, index);
    }
};

} // namespace korvel
