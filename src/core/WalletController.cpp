/*
 * Keeps counters in a list, with a map from key to place in it, and reports changes through
 * Wallet. Lookups go through the map, so an operation that moves items must rebuild it, while an
 * append only adds an entry. The number sent with a change differs by operation: ForceSet and
 * loading send the new value, Add the amount, Remove the negated amount and Delete 0. The silent
 * variants send nothing.
 */
#include "core/WalletController.h"

#include <algorithm>
#include <optional>

#include "core/Saturating.h"
#include "core/Wallet.h"
#include "platform/JsonInteger.h"

namespace korvel {

WalletController::WalletController() : WalletController({WalletItem("fix_data_0", 1)}) {}

WalletController::WalletController(std::vector<WalletItem> initialItems)
    : inventoryItems(std::move(initialItems)) {
    // A repeated key in the initial list: the first one is the counter, as a lookup found it.
    std::unordered_map<std::string, size_t> seen;
    std::vector<WalletItem> unique;
    // try_emplace succeeds only for the first item of a key, and only then is the item moved: a=1,
    // b=2, a=3 becomes a=1, b=2.
    for (auto& item : inventoryItems)
        if (seen.try_emplace(item.id, unique.size()).second) unique.push_back(std::move(item));
    inventoryItems = std::move(unique);
    Reindex();
}

void WalletController::Reindex() {
    index.clear();
    index.reserve(inventoryItems.size());
    for (size_t i = 0; i < inventoryItems.size(); ++i)
        index.emplace(inventoryItems[i].id, i);
}

// The pointer aims into the list, so a later append, Delete or SetData can leave it dangling or on
// another counter.
const WalletItem* WalletController::GetItem(const std::string& id) const {
    auto it = index.find(id);
    return it == index.end() ? nullptr : &inventoryItems[it->second];
}

WalletItem* WalletController::Find(const std::string& id) {
    auto it = index.find(id);
    return it == index.end() ? nullptr : &inventoryItems[it->second];
}

int WalletController::GetCount(const std::string& id, int defaultValue) const {
    const WalletItem* item = GetItem(id);
    return item ? item->count.getSafe() : defaultValue;
}

void WalletController::ForceSet(const std::string& id, int value) {
    if (WalletItem* item = Find(id)) {
        item->count = SafeInt(value);
    } else {
        // The size before the append is the new item's place, so the index entry has to be made
        // first.
        index.emplace(id, inventoryItems.size());
        inventoryItems.emplace_back(id, SafeInt(value));
    }
    Wallet::FireItemChangedEvent(id, value);
}

void WalletController::AddSilently(const std::string& id, int amount) {
    if (amount <= 0 || id.empty()) return;
    if (WalletItem* item = Find(id)) {
        item->count = SafeInt(SaturatingAdd(item->count.getSafe(), amount));
    } else {
        index.emplace(id, inventoryItems.size());
        inventoryItems.emplace_back(id, SafeInt(amount));
    }
}

void WalletController::Add(const std::string& id, int amount) {
    AddSilently(id, amount);
    Wallet::FireItemChangedEvent(id, amount);
}

void WalletController::RemoveSilently(const std::string& id, int amount) {
    if (amount <= 0 || id.empty()) return;
    WalletItem* item = Find(id);
    if (!item) return;
    // The amount is above 0 here, so negating it cannot overflow. The count may go below zero: 3
    // less 5 gives -2.
    item->count = SafeInt(SaturatingAdd(item->count.getSafe(), -amount));
}

void WalletController::Remove(const std::string& id, int amount) {
    RemoveSilently(id, amount);
    Wallet::FireItemChangedEvent(id, -amount);
}

void WalletController::Delete(const std::string& id) {
    // Erasing shifts the later items down, so their indexed places are stale until the rebuild.
    if (std::erase_if(inventoryItems, [&](const WalletItem& item) { return item.id == id; }) > 0) Reindex();
    Wallet::FireItemChangedEvent(id, 0);
}

nlohmann::ordered_json WalletController::GetData() const {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& item : inventoryItems)
        data[item.id] = item.count.ToString();
    return data;
}

bool WalletController::TryParseCounter(const nlohmann::ordered_json& value, int& out) {
    // The output is written only on success, so a failed read keeps what the caller had there.
    std::optional<int> read = JsonInteger::Read<int>(value);
    if (read) out = *read;
    return read.has_value();
}

void WalletController::SetData(const nlohmann::ordered_json* map) {
    if (map && map->is_object()) {
        for (const auto& [key, value] : map->items()) {
            int parsed = 0;
            if (key.empty() || !TryParseCounter(value, parsed)) continue;
            // The keys of one object differ: a new one is appended and indexed with the rest below.
            if (WalletItem* item = Find(key))
                item->count = SafeInt(parsed);
            else
                inventoryItems.emplace_back(key, SafeInt(parsed));
            Wallet::FireItemChangedEvent(key, parsed);
        }
    }
    // Sorting changes the places, so the index is rebuilt after it, which also adds the counters
    // appended above. A store holding only fix_data_0 = 1 that merges {"b": "2", "a": 3} ends as
    // a=3, b=2, fix_data_0=1: keys absent from the map keep their values.
    std::stable_sort(inventoryItems.begin(), inventoryItems.end(),
                     [](const WalletItem& a, const WalletItem& b) { return a.id < b.id; });
    Reindex();
}

int WalletController::ReadCounter(const nlohmann::ordered_json& wallet, const std::string& id,
                                  int defaultValue) {
    if (!wallet.is_object()) return defaultValue;
    auto it = wallet.find(id);
    if (it == wallet.end()) return defaultValue;
    if (it->is_null()) return 0;
    int parsed = 0;
    return TryParseCounter(*it, parsed) ? parsed : defaultValue;
}

} // namespace korvel
