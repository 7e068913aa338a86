#pragma once
// Static facade of the counters store: forwards to the store owned by the current
// application root; with no store every call does nothing and readers give their default.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace korvel {

class WalletController;

class Wallet {
public:
    using ItemChanged = std::function<void(const std::string& itemId, int count)>;
    // Open list: told after every change made through the store's changing operations.
    static std::vector<ItemChanged> onItemChanged;

    static WalletController* current();

    static int GetCount(const std::string& id, int defaultValue);
    static bool IsOn(const std::string& id) { return GetCount(id, 0) > 0; }
    static void Set(const std::string& id, int count);
    static void Add(const std::string& id, int count);
    // The "wallet" object; null when there is no store.
    static nlohmann::ordered_json GetData();
    // Takes "wallet" from the document's "data" object. Throws std::runtime_error when
    // "wallet" is present but not an object.
    static void SetData(const nlohmann::ordered_json* data);
    static void FireItemChangedEvent(const std::string& itemId, int count);
};

} // namespace korvel
