/*
 * Checks the wallet's integer counters: how they are read, changed, announced, loaded from JSON
 * and written back, along with the masked integer type SafeInt. The fixture builds a GameRoot, and
 * the static Wallet functions then work on the controller it owns, so a test can write through one
 * and look through the other. A listener records each announcement in a list that keeps growing,
 * so tests clear it just before the step they examine. Tests outside the fixture read counters
 * from plain JSON or run the Wallet functions with no game present.
 */
#include <gtest/gtest.h>

#include <set>

#include "startup/GameController.h"
#include "support/GameRoot.h"
#include "core/SafeInt.h"
#include "core/Wallet.h"
#include "core/WalletController.h"

using namespace korvel;
using Json = nlohmann::ordered_json;

namespace {

// The defaulted comparison lets whole lists of announcements be compared at once, their order
// included.
struct Change {
    std::string id;
    int count;
    bool operator==(const Change&) const = default;
};

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wallet::onItemChanged.clear();
        Wallet::onItemChanged.push_back([this](const std::string& id, int count) {
            changes.push_back({id, count});
        });
    }
    // The listener list is static and outlives the test, while the listener holds a pointer to
    // this fixture. It has to go before the fixture does, or a later change would call into a
    // destroyed object.
    void TearDown() override { Wallet::onItemChanged.clear(); }

    // Ids in the order the store holds them, unsorted, because that order is itself under test.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (auto& item : store().GetItems())
            keys.push_back(item.id);
        return keys;
    }
    WalletController& store() { return *root.walletController; }

    // Built before SetUp adds the listener, so what it puts into the store on the way, such as the
    // reset marker, is not among the recorded changes.
    GameRoot root;
    std::vector<Change> changes;
};

TEST(SafeIntTest, HoldsTheValueMaskedAndComparesDecoded) {
    SafeInt a(5), b(5);
    EXPECT_EQ(int(a), 5);
    EXPECT_EQ(a.ToString(), "5");
    EXPECT_TRUE(a.Equals(b));
    // Equal values need equal hashes even when their masks differ, so the hash cannot come from
    // the stored field.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Masks are drawn per value: over a handful of values at least two masks differ, and the
    // stored field is not the plain number unless the mask happens to be 0.
    std::set<int32_t> masks;
    for (int i = 0; i < 8; ++i)
        masks.insert(SafeInt(5).Offset());
    EXPECT_GT(masks.size(), 1u);
    // Both ends of the range have to survive masking and unmasking.
    EXPECT_EQ(SafeInt(INT32_MIN).getSafe(), INT32_MIN);
    EXPECT_EQ(SafeInt(INT32_MAX).getSafe(), INT32_MAX);
}

TEST_F(WalletTest, FreshStoreCarriesTheResetMarker) {
    EXPECT_EQ(Wallet::GetCount("fix_data_0", 0), 1);
    EXPECT_EQ(Wallet::GetData().dump(), R"({"fix_data_0":"1"})");
}

TEST_F(WalletTest, ReadsMissingAndZeroKeys) {
    EXPECT_EQ(Wallet::GetCount("stats.game.total", 4), 4);
    EXPECT_FALSE(Wallet::IsOn("tutorial.game.classic"));
    Wallet::Set("tutorial.game.classic", 0);
    // A counter set to 0 is present and still off, so presence and being on are separate
    // questions.
    EXPECT_TRUE(store().Contains("tutorial.game.classic"));
    EXPECT_FALSE(Wallet::IsOn("tutorial.game.classic"));
    Wallet::Set("tutorial.game.classic", 1);
    EXPECT_TRUE(Wallet::IsOn("tutorial.game.classic"));
}

TEST_F(WalletTest, ChangingOperationsAndWhatTheyTell) {
    struct Case {
        const char* name;
        std::function<void(WalletController&)> op;
        int valueAfter; // of "k", which starts at 10; -99 = absent
        std::vector<Change> told;
    };
    // What listeners are told depends on the operation: the difference for Add and Remove, the new
    // value for Set, 0 for Delete. Removing 15 from 10 leaves -5 and tells -15. The silent forms
    // tell nothing.
    const std::vector<Case> cases = {
        {"Wallet.Add 3", [](WalletController&) { Wallet::Add("k", 3); }, 13, {{"k", 3}}},
        {"Wallet.Add 0 tells anyway", [](WalletController&) { Wallet::Add("k", 0); }, 10, {{"k", 0}}},
        {"Wallet.Add -3 tells anyway", [](WalletController&) { Wallet::Add("k", -3); }, 10, {{"k", -3}}},
        {"Set", [](WalletController&) { Wallet::Set("k", -7); }, -7, {{"k", -7}}},
        {"AddSilently", [](WalletController& s) { s.AddSilently("k", 2); }, 12, {}},
        {"Remove below zero", [](WalletController& s) { s.Remove("k", 15); }, -5, {{"k", -15}}},
        {"Remove 0", [](WalletController& s) { s.Remove("k", 0); }, 10, {{"k", 0}}},
        {"RemoveSilently", [](WalletController& s) { s.RemoveSilently("k", 4); }, 6, {}},
        {"Delete", [](WalletController& s) { s.Delete("k"); }, -99, {{"k", 0}}},
        {"Add past the largest value stops there",
         [](WalletController& s) {
             // One below the limit plus 5 would overflow an int, so the result has to stop at the
             // limit. The single announcement expected comes from this ForceSet, not from the
             // silent addition.
             s.ForceSet("k", INT32_MAX - 1);
             s.AddSilently("k", 5);
         },
         INT32_MAX,
         {{"k", INT32_MAX - 1}}},
        {"Remove past the smallest value stops there",
         [](WalletController& s) {
             s.ForceSet("k", INT32_MIN + 1);
             s.RemoveSilently("k", 5);
         },
         INT32_MIN,
         {{"k", INT32_MIN + 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().ForceSet("k", 10);
        // ForceSet announces its change too, so the list is cleared after the reset and before the
        // operation.
        changes.clear();
        c.op(store());
        EXPECT_EQ(store().GetCount("k", -99), c.valueAfter);
        EXPECT_EQ(changes, c.told);
    }
    changes.clear();
    store().Delete("never-there");
    // Deleting an id that was not there is announced all the same.
    EXPECT_EQ(changes, (std::vector<Change>{{"never-there", 0}}));
    store().AddSilently("", 5);
    EXPECT_FALSE(store().Contains(""));
    store().RemoveSilently("absent", 5);
    EXPECT_FALSE(store().Contains("absent"));
}

TEST_F(WalletTest, SetAppendsAndLoadSortsByKey) {
    Wallet::Set("zeta", 1);
    Wallet::Set("alpha", 2);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"fix_data_0", "zeta", "alpha"}));
    Wallet::SetData(nullptr); // no data: nothing at all
    EXPECT_EQ(Keys().back(), "alpha");
    Json data = Json::parse(R"({"records":[]})");
    Wallet::SetData(&data); // no "wallet": still sorted
    EXPECT_EQ(Keys(), (std::vector<std::string>{"alpha", "fix_data_0", "zeta"}));
}

TEST_F(WalletTest, LoadMergesParsableValuesOnly) {
    Wallet::Set("kept", 9);
    // The refused entries are a text that is no number, an empty id, 2147483648, which is one more
    // than an int holds, and a fraction. Whole numbers pass both as strings and as JSON numbers.
    Json data = Json::parse(R"({"wallet":{"c":"x","a":"5","":"1","b":7,"d":"2147483648","e":1.5,"f":"-3"}})");
    changes.clear();
    Wallet::SetData(&data);
    EXPECT_EQ(Wallet::GetCount("a", 0), 5);
    EXPECT_EQ(Wallet::GetCount("b", 0), 7);
    EXPECT_EQ(Wallet::GetCount("f", 0), -3);
    for (auto ignored : {"c", "", "d", "e"})
        EXPECT_FALSE(store().Contains(ignored)) << ignored;
    EXPECT_EQ(Wallet::GetCount("kept", 0), 9);
    // Loading announces the value loaded for each accepted entry. "kept" is not in the data, so it
    // is neither changed nor announced.
    EXPECT_EQ(changes, (std::vector<Change>{{"a", 5}, {"b", 7}, {"f", -3}}));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "b", "f", "fix_data_0", "kept"}));
}

TEST_F(WalletTest, WalletThatIsNotAnObjectIsAnError) {
    // A wallet of the wrong type throws, unlike a missing one, which is accepted.
    Json data = Json::parse(R"({"wallet":[1,2]})");
    EXPECT_THROW(Wallet::SetData(&data), std::runtime_error);
}

TEST_F(WalletTest, CountersAreWrittenAsStringsInListOrder) {
    Wallet::Set("stats.game.total", 12);
    Wallet::Add("a", 1);
    // The text can be compared as a whole because ordered_json keeps insertion order; "a", added
    // last, comes last.
    EXPECT_EQ(Wallet::GetData().dump(), R"({"fix_data_0":"1","stats.game.total":"12","a":"1"})");
}

TEST(WalletReadCounter, FromARawWalletObject) {
    Json wallet = Json::parse(R"({"s":"11","n":11,"z":null,"bad":"x"})");
    EXPECT_EQ(WalletController::ReadCounter(wallet, "s", -1), 11);
    EXPECT_EQ(WalletController::ReadCounter(wallet, "n", -1), 11);
    // A null entry reads as 0 and not as the default; the default is for entries that are missing
    // or cannot be parsed.
    EXPECT_EQ(WalletController::ReadCounter(wallet, "z", -1), 0);
    EXPECT_EQ(WalletController::ReadCounter(wallet, "missing", -1), -1);
    EXPECT_EQ(WalletController::ReadCounter(wallet, "bad", -1), -1);
}

TEST(WalletWithoutStore, ReadersGiveDefaultsAndWritersDoNothing) {
    // Makes sure that no game left by another test is current, since the calls below would then
    // reach its store.
    ASSERT_EQ(GameController::Current(), nullptr);
    EXPECT_EQ(Wallet::GetCount("stats.game.total", 4), 4);
    Wallet::Set("stats.game.total", 8);
    Wallet::Add("stats.game.total", 8);
    EXPECT_EQ(Wallet::GetCount("stats.game.total", 4), 4);
    EXPECT_TRUE(Wallet::GetData().is_null());
}

} // namespace

namespace {

TEST(WalletReadCounter, OnlyWholeNumbersAreCounters) {
    // As loading reads them, so the copy the comparison picks loads the count it was picked by:
    // a cloud copy with 10.5 games is no copy with 10 or 11 games.
    Json wallet = Json::parse(R"({"a":10.5,"b":12.0,"c":"+7","d":true,"e":1e10,"f":"2.5"})");
    EXPECT_EQ(WalletController::ReadCounter(wallet, "a", -1), -1);
    // A number written as a float passes if it is whole, and a string may carry a plus sign.
    // Refused are true, fractions in either form, and 1e10, which is whole but larger than the int
    // limit of 2147483647.
    EXPECT_EQ(WalletController::ReadCounter(wallet, "b", -1), 12);
    EXPECT_EQ(WalletController::ReadCounter(wallet, "c", -1), 7);
    EXPECT_EQ(WalletController::ReadCounter(wallet, "d", -1), -1);
    EXPECT_EQ(WalletController::ReadCounter(wallet, "e", -1), -1);
    EXPECT_EQ(WalletController::ReadCounter(wallet, "f", -1), -1);
    Json data = Json::parse(R"({"wallet":{"a":10.5,"b":12.0}})");
    int loaded = 0;
    EXPECT_FALSE(WalletController::TryParseCounter(data["wallet"]["a"], loaded));
    EXPECT_TRUE(WalletController::TryParseCounter(data["wallet"]["b"], loaded));
    EXPECT_EQ(loaded, 12);
}

} // namespace
