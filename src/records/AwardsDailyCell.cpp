/*
 * Fills one year block of the awards list: the year's label and a grid of month cups. A call by
 * index looks the year up and passes it to ScrollCellData, which discards the old cups and builds
 * new ones, so a block can be reused for another year.
 */
#include "records/AwardsDailyCell.h"

#include <string>

#include "platform/Text.h"
#include "records/AwardCupCell.h"

namespace korvel {

float AwardsDailyCell::Height(const AwardYear& year) {
    return YEAR_HEIGHT + float(AwardsProgress::Rows(year)) * CELL_HEIGHT;
}

void AwardsDailyCell::ScrollCellIndex(int at) {
    // With no list or an index outside it, the block keeps what it showed.
    if (!years || at < 0 || at >= int(years->size())) return;
    ScrollCellData((*years)[size_t(at)], at);
}

void AwardsDailyCell::ScrollCellData(const AwardYear& year, int at) {
    index = at;
    if (yearText) yearText->text = std::to_string(year.year);
    Node* grid = layout.Get();
    if (!grid || !awardsCupCellTemplate) return;
    // The old cells go at the end of the frame; until then they are out of sight and name.
    for (const auto& child : grid->Children()) {
        child->name.clear();
        child->SetActive(false);
        child->Destroy();
    }
    // Block and grid are resized together, as the number of rows depends on the year.
    GetNode().sizeDelta.y = Height(year);
    grid->sizeDelta.y = float(AwardsProgress::Rows(year)) * CELL_HEIGHT;
    for (size_t i = 0; i < year.months.size(); ++i) {
        const AwardMonth& month = year.months[i];
        AwardCupCell& cell = awardsCupCellTemplate(*grid);
        // Three to a row, each a third of the block's width.
        Node& node = cell.GetNode();
        // Index 7 gives column 1 and row 2: the middle third, two cell heights down.
        float column = float(i % 3), row = float(i / 3);
        node.anchorMin = {column / 3.0f, 1};
        node.anchorMax = {(column + 1) / 3.0f, 1};
        node.pivot = {0.5f, 1};
        node.sizeDelta = {0, CELL_HEIGHT};
        node.anchoredPosition = {0, -row * CELL_HEIGHT};
        node.name = "month" + std::to_string(month.month);
        cell.Setup(month.cupSprite);
        cell.ToggleVisual(month.month, month.allMedals);
        // Year and month are captured by value, while onCupClick is read at the tap, so it may be
        // set later.
        cell.onOpen = [this, y = year.year, m = month.month] {
            if (onCupClick) onCupClick(y, m);
        };
    }
}

} // namespace korvel
