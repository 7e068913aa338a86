#pragma once
// The one store of small persistent integers (counters and one-time flags), saved as the
// "wallet" section of the save document. Counters are found by key through an index, so a
// store of any size loads and answers in linear time.

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/WalletItem.h"
#include "platform/CurrentInstance.h"

namespace korvel {

class WalletController {
public:
    // A fresh store carries "fix_data_0" = 1, so the first document written after a fresh
    // install is not taken for pre-reset data and dropped at the next start.
    WalletController();
    explicit WalletController(std::vector<WalletItem> initialItems);

    int GetCount(const std::string& id) const { return GetCount(id, 0); }
    int GetCount(const std::string& id, int defaultValue) const;
    bool Contains(const std::string& id) const { return GetItem(id) != nullptr; }
    const WalletItem* GetItem(const std::string& id) const;
    const std::vector<WalletItem>& GetItems() const { return inventoryItems; }

    void ForceSet(const std::string& id, int value);
    // Adding and removing stop at the 32-bit limits instead of wrapping.
    void AddSilently(const std::string& id, int amount);
    void Add(const std::string& id, int amount);
    void RemoveSilently(const std::string& id, int amount);
    void Remove(const std::string& id, int amount);
    void Delete(const std::string& id);

    // Key -> decimal text of the value, in list order (how the save writer renders a SafeInt).
    nlohmann::ordered_json GetData() const;
    // Merges a "wallet" object (null or absent: nothing merged), then sorts the list by key.
    void SetData(const nlohmann::ordered_json* map);

    // Reads one counter from a raw "wallet" object without loading it, by the one integer rule
    // of loading (TryParseCounter); null counts as 0; a missing key or unreadable value gives
    // the default.
    static int ReadCounter(const nlohmann::ordered_json& wallet, const std::string& id, int defaultValue);
    // The counter parse of loading: a 32-bit whole number, as a number or as decimal text
    // (JsonInteger).
    static bool TryParseCounter(const nlohmann::ordered_json& value, int& out);

private:
    WalletItem* Find(const std::string& id);
    void Reindex();

    std::vector<WalletItem> inventoryItems;
    std::unordered_map<std::string, size_t> index; // key → place in inventoryItems
    CurrentInstance<WalletController> registration{this};
};

} // namespace korvel
