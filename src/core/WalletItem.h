#pragma once
// One counter of the store: its key and its masked value.

#include <string>

#include "core/SafeInt.h"

namespace korvel {

class WalletItem {
public:
    WalletItem() : id(""), count(0) {}
    WalletItem(std::string id, SafeInt count) : id(std::move(id)), count(count) {}

    std::string ToString() const { return id + ":" + count.ToString(); }

    std::string id;
    SafeInt count;
};

} // namespace korvel
