/*
 * Gives static access to the counters of the current application root and passes change notices to
 * listeners. The store is looked up afresh on every call, so no pointer to it is kept here. The
 * store's own changing methods report back through FireItemChangedEvent, so Add uses the silent
 * variant and then fires the event once itself.
 */
#include "core/Wallet.h"

#include <stdexcept>

#include "core/DataOwners.h"
#include "core/GameController.h"
#include "core/WalletController.h"

namespace korvel {

std::vector<Wallet::ItemChanged> Wallet::onItemChanged;

WalletController* Wallet::current() {
    DataOwners* root = DataOwners::Current();
    return root ? root->walletController.get() : nullptr;
}

int Wallet::GetCount(const std::string& id, int defaultValue) {
    WalletController* store = current();
    return store ? store->GetCount(id, defaultValue) : defaultValue;
}

void Wallet::Set(const std::string& id, int count) {
    if (WalletController* store = current()) store->ForceSet(id, count);
}

void Wallet::Add(const std::string& id, int count) {
    WalletController* store = current();
    if (!store) return;
    store->AddSilently(id, count);
    FireItemChangedEvent(id, count);
}

nlohmann::ordered_json Wallet::GetData() {
    WalletController* store = current();
    return store ? store->GetData() : nlohmann::ordered_json();
}

void Wallet::SetData(const nlohmann::ordered_json* data) {
    WalletController* store = current();
    // A null document leaves the store untouched, while an object without "wallet" still reaches
    // the store as null, which merges nothing but sorts its list by key.
    if (!data || !store) return;
    if (!data->is_object()) return;
    auto it = data->find("wallet");
    if (it == data->end()) {
        store->SetData(nullptr);
        return;
    }
    if (!it->is_object()) throw std::runtime_error("\"wallet\" is not an object");
    store->SetData(&*it);
}

void Wallet::FireItemChangedEvent(const std::string& itemId, int count) {
    if (onItemChanged.empty() || !current()) return;
    auto handlers = onItemChanged; // a handler may change the list
    for (auto& handler : handlers)
        if (handler) handler(itemId, count);
}

} // namespace korvel
