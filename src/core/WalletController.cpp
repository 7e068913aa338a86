/*
 * Holds counters in a list whose order is the saved order, with an index from key to list place.
 * Each key occurs once, and an index entry must match its item's place: appending a single counter
 * adds its entry, while deleting and loading end in a rebuild. Loading merges saved values into
 * the list and then sorts it. Changes are announced through the static handler list of Wallet,
 * except by the two silent operations, which leave that to their caller.
 */
#include "core/WalletController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/Saturating.h"
#include "core/Wallet.h"

namespace korvel {

WalletController::WalletController() : WalletController({WalletItem("fix_data_0", 1)}) {}

WalletController::WalletController(std::vector<WalletItem> initialItems)
    : inventoryItems(std::move(initialItems)) {
    // A repeated key in the initial list: the first one is the counter, as a lookup found it.
    std::unordered_map<std::string, size_t> seen;
    std::vector<WalletItem> unique;
    // Only the first item of a key enters the map and is moved on: a=1, b=2, a=5 leaves a=1, b=2.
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

// The pointer goes into the vector, so it holds only until an item is appended or deleted or the
// list is sorted.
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
        // The index entry comes first because the list's size before the append is the place the
        // new item takes.
        index.emplace(id, inventoryItems.size());
        inventoryItems.emplace_back(id, SafeInt(value));
    }
    Wallet::FireItemChangedEvent(id, value);
}

void WalletController::AddSilently(const std::string& id, int amount) {
    if (amount <= 0 || id.empty()) return;
    if (WalletItem* item = Find(id)) {
        // At the limit the sum stays put: 2147483640 plus 10 gives 2147483647.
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
    // The guard above leaves only positive amounts, so the negation cannot overflow. There is no
    // floor at zero: removing 5 from 3 stores -2.
    item->count = SafeInt(SaturatingAdd(item->count.getSafe(), -amount));
}

void WalletController::Remove(const std::string& id, int amount) {
    RemoveSilently(id, amount);
    Wallet::FireItemChangedEvent(id, -amount);
}

void WalletController::Delete(const std::string& id) {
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
    if (value.is_number_integer()) {
        // Unsigned values are checked on their own, because reading one above the int64_t range as
        // signed would wrap, and 18446744073709551615 would pass as -1.
        if (value.is_number_unsigned()) {
            auto u = value.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int32_t>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        // A whole number written as 12.0 still reads "12"; 1.5 does not parse as an integer.
        double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over: "+12"
    // gives 12.
    if (first != last && *first == '+') ++first;
    int32_t parsed = 0;
    auto [ptr, ec] = std::from_chars(first, last, parsed);
    // The whole text must be used up: "12x" stops at the x and is refused, as are "" and
    // "3000000000". On failure the caller's value is left alone.
    if (ec != std::errc() || ptr != last || first == last) return false;
    out = parsed;
    return true;
}

void WalletController::SetData(const nlohmann::ordered_json* map) {
    if (map && map->is_object()) {
        for (const auto& [key, value] : map->items()) {
            int parsed = 0;
            // A skipped entry leaves a counter already held under that key as it was and announces
            // nothing.
            if (key.empty() || !TryParseCounter(value, parsed)) continue;
            // The keys of one object differ: a new one is appended and indexed with the rest below.
            if (WalletItem* item = Find(key))
                item->count = SafeInt(parsed);
            else
                inventoryItems.emplace_back(key, SafeInt(parsed));
            Wallet::FireItemChangedEvent(key, parsed);
        }
    }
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
    // Fractions are handled here because TryParseCounter refuses them: 2.5 reads as 2 and 3.5 as
    // 4, while loading skips both. The limits are whole numbers, so rounding a value between them
    // cannot leave the range.
    if (it->is_number_float()) {
        double d = it->get<double>();
        if (!std::isfinite(d) || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            return defaultValue;
        return static_cast<int>(std::nearbyint(d)); // halves to even, like every save integer
    }
    int parsed = 0;
    return TryParseCounter(*it, parsed) ? parsed : defaultValue;
}

} // namespace korvel
