/*
 * Turns the log, the remote configuration and the wallet's counters into rows for the console.
 * Bind connects the tabs and the close buttons and shows the log page. A tap on a tab goes through
 * ShowPage, which replaces the shown rows and has FillLines draw them, so the rows are a snapshot
 * until a page is shown again.
 */
#include "console/DeveloperConsolePopup.h"

#include <algorithm>

#include "core/Wallet.h"
#include "core/WalletController.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "telemetry/RemoteConfigKeys.h"
#include "telemetry/ServicesController.h"

namespace korvel {

namespace {
std::string FetchStatusText(const FetchInfo& info) {
    switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
        return "success " + info.fetchTime.ToString("HH:mm:ss");
    case LastFetchStatus::Pending:
        return "pending";
    case LastFetchStatus::Failure:
        break;
    }
    return "failed";
}

bool IsErrorLine(const std::string& line) {
    // The tag counts wherever it stands in the line, not just at its start.
    return line.find("[Error]") != std::string::npos || line.find("[Exception]") != std::string::npos ||
           line.find("[Assert]") != std::string::npos;
}
} // namespace

std::vector<DeveloperConsolePopup::Row> DeveloperConsolePopup::LogRows(const std::vector<std::string>& lines,
                                                                       size_t tail) {
    std::vector<Row> rows;
    const size_t count = std::min(tail, lines.size());
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string& line = lines[lines.size() - 1 - i];
        rows.push_back({line, "", IsErrorLine(line)});
    }
    return rows;
}

std::vector<DeveloperConsolePopup::Row> DeveloperConsolePopup::ConfigRows() {
    std::vector<Row> rows;
    ServicesController* services = ServicesController::Current();
    // Whether the values below came from a fetch or are the built-in defaults.
    if (services) {
        rows.push_back(
            {"services",
             services->IsAvailable() ? "available" : DependencyStatusName(services->dependencyStatus()),
             false});
        const FetchInfo info = services->Service().Info();
        rows.push_back({"last fetch", FetchStatusText(info), false});
    }
    for (const RemoteConfigKeys::Key& key : RemoteConfigKeys::All()) {
        // The "-" stays when there are no services, no value or an exception, so a key keeps its
        // row in all three cases.
        Row row{key.name, "-", false};
        try {
            std::optional<RemoteValue> value =
                services ? services->Service().GetValue(key.name) : std::optional<RemoteValue>{};
            if (value) {
                row.value = value->dump();
                // Compared by content, so a fetched value that equals the default is marked as
                // well.
                row.marked = key.builtInDefault && *key.builtInDefault == *value;
            }
        } catch (const std::exception& e) {
            GameLog::Error(GameLog::SERVICES(), "Console", "remote value of", key.name,
                           "unreadable:", e.what());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<DeveloperConsolePopup::Row> DeveloperConsolePopup::CounterRows() {
    std::vector<Row> rows;
    if (WalletController* wallet = Wallet::current())
        for (const WalletItem& item : wallet->GetItems())
            rows.push_back({item.id, item.count.ToString(), false});
    // Sorted by id, so a counter's place does not depend on the order GetItems gives.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    return rows;
}

void DeveloperConsolePopup::Bind() {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i])
            tabs[i]->onClick.Subscribe([this, i] {
                SoundPlayer::PlayUIClick();
                ShowPage(static_cast<int>(i));
            });
    auto close = [this] {
        SoundPlayer::PlayUIClick();
        CloseDialog(false);
    };
    if (buttonClose) buttonClose->onClick.Subscribe(close);
    if (buttonCloseIcon) buttonCloseIcon->onClick.Subscribe(close);
    // Fills the first page at once, so Build has to set the sources and the list node before it
    // calls Bind.
    ShowPage(LOG);
}

void DeveloperConsolePopup::ShowPage(int which) {
    // Set before FillLines, which picks the line style by page. A number out of range goes to the
    // nearest page: 7 becomes 2, COUNTERS.
    page = std::clamp(which, 0, PAGE_COUNT - 1);
    for (size_t i = 0; i < tabMarks.size(); ++i)
        if (Node* mark = tabMarks[i].Get()) mark->SetActive(static_cast<int>(i) == page);
    switch (page) {
    case LOG:
        shown = LogRows(sources.logLines ? sources.logLines() : std::vector<std::string>{});
        break;
    case CONFIG:
        shown = ConfigRows();
        break;
    default:
        shown = CounterRows();
        break;
    }
    FillLines();
}

} // namespace korvel
