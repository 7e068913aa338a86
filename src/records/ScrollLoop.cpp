/*
 * Lends out list items from a pool of parked nodes, and asks the scrollItem factory when none is
 * left.
 */
#include "records/ScrollLoop.h"

namespace korvel {

Node* ScrollLoop::GetObject(Node& parent) {
    while (!pool.empty()) {
        NodeRef ref = pool.back();
        pool.pop_back();
        // A parked node may be gone by now; its empty reference is dropped and the next one tried.
        if (Node* item = ref.Get()) {
            item->SetParent(parent);
            item->SetActive(true);
            return item;
        }
    }
    if (!scrollItem) return nullptr;
    ++created;
    return &scrollItem(parent);
}

void ScrollLoop::ReturnObject(Node& item) {
    item.SetActive(false);
    if (Node* park = holder.Get()) item.SetParent(*park);
    pool.emplace_back(item);
}

} // namespace korvel
