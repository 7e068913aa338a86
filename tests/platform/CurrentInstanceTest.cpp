// The process-wide current instances: whatever order instances are made and destroyed in,
// Current() is the newest one alive and never one that is gone.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "startup/GameController.h"
#include "support/GameRoot.h"
#include "core/Wallet.h"
#include "platform/CurrentInstance.h"
#include "platform/Engine.h"
#include "platform/FontLibrary.h"
#include "platform/SettingsStore.h"
#include "platform/TweenRunner.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

// Three instances A, B, C made in this order; `destroy` names the order they go in, and
// `current` what Current() must be after each step ('-' for none).
struct Order {
    const char* name;
    std::string destroy;
    std::string current;
};

const Order ORDERS[] = {
    {"A B, destroy A", "AB", "B-"},
    {"A B, destroy B", "BA", "A-"},
    {"A B C, destroy the middle one", "BCA", "CA-"},
    {"A B C nested, innermost first", "CBA", "BA-"},
    {"A B C, oldest first", "ABC", "CC-"},
};

template <class T, class Make, class Current> void CheckOrders(Make make, Current current, size_t count = 3) {
    for (const auto& order : ORDERS) {
        SCOPED_TRACE(order.name);
        std::array<std::unique_ptr<T>, 3> made;
        size_t used = 0;
        for (char name : order.destroy)
            used = std::max<size_t>(used, static_cast<size_t>(name - 'A') + 1);
        used = std::min(used, count);
        // What was current before (text measuring keeps a font library for the whole run
        // once anything has measured text) is current again when all made ones are gone.
        T* before = current();
        for (size_t i = 0; i < used; ++i)
            made[i] = make();
        EXPECT_EQ(current(), made[used - 1].get());
        for (size_t step = 0; step < order.destroy.size(); ++step) {
            made[static_cast<size_t>(order.destroy[step] - 'A')].reset();
            char expected = order.current[step];
            T* wanted = expected == '-' ? before : made[static_cast<size_t>(expected - 'A')].get();
            EXPECT_EQ(current(), wanted) << "after destroying " << order.destroy[step];
        }
    }
}

struct Plain {
    CurrentInstance<Plain> registration{this};
};

TEST(CurrentInstanceTest, TheNewestLiveInstanceIsCurrentInEveryOrder) {
    CheckOrders<Plain>([] { return std::make_unique<Plain>(); },
                       [] { return CurrentInstance<Plain>::Get(); });
}

TEST(CurrentInstanceTest, EnginesAndWhatTheyOwnFollowTheNewestLiveEngine) {
    TempFolder temp;
    auto make = [&] {
        EngineOptions options;
        options.dataFolder = temp.Path();
        return std::make_unique<Engine>(options);
    };
    CheckOrders<Engine>(make, [] { return Engine::Current(); });
    // The engine's settings and tweens come and go with it: one source of truth.
    auto a = make();
    auto b = make();
    a.reset();
    EXPECT_EQ(SettingsStore::Current(), &b->Settings());
    EXPECT_EQ(TweenRunner::Current(), &b->GetTweens());
    b.reset();
    EXPECT_EQ(SettingsStore::Current(), nullptr);
    EXPECT_EQ(TweenRunner::Current(), nullptr);
}

TEST(CurrentInstanceTest, FontLibrariesInEveryOrder) {
    CheckOrders<FontLibrary>([] { return std::make_unique<FontLibrary>(); },
                             [] { return FontLibrary::Current(); });
}

TEST(CurrentInstanceTest, GameRootsAndTheirFacadesInEveryOrder) {
    CheckOrders<GameRoot>([] { return std::make_unique<GameRoot>(); },
                          [] { return static_cast<GameRoot*>(GameController::Current()); });
    CheckOrders<GameRoot>([] { return std::make_unique<GameRoot>(); },
                          [] { return static_cast<GameRoot*>(DataOwners::Current()); });
    // Replacing a live root: the facades reach the new one, never the freed one.
    auto first = std::make_unique<GameRoot>();
    Wallet::Set("k", 1);
    auto second = std::make_unique<GameRoot>();
    first.reset();
    EXPECT_EQ(GameController::Current(), second.get());
    EXPECT_EQ(Wallet::GetCount("k", 0), 0);
    Wallet::Set("k", 2);
    EXPECT_EQ(Wallet::GetCount("k", 0), 2);
}

TEST(CurrentInstanceTest, AnInstalledSettingsStoreWinsUntilItGoes) {
    TempFolder temp;
    EngineOptions options;
    options.dataFolder = temp.Path();
    Engine engine(options);
    {
        SettingsStore installed(temp.File("other.json"));
        SettingsStore::SetCurrent(&installed);
        EXPECT_EQ(SettingsStore::Current(), &installed);
    }
    EXPECT_EQ(SettingsStore::Current(), &engine.Settings()); // never the destroyed one
}

} // namespace
} // namespace korvel
