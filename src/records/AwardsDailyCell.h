#pragma once
// One year block of the awards list: the year over a grid of its months' cups, three to a
// row. Filled afresh from the year's progress each time the list shows it.

#include <functional>

#include "platform/Component.h"
#include "platform/Node.h"
#include "records/AwardsProgress.h"

namespace korvel {

class AwardCupCell;
class Text;

class AwardsDailyCell : public Component {
public:
    static constexpr float YEAR_HEIGHT = 112;
    static constexpr float CELL_HEIGHT = 400;

    Text* yearText = nullptr;
    NodeRef layout;
    // Makes a month cell under the grid.
    std::function<AwardCupCell&(Node& grid)> awardsCupCellTemplate;
    // The years the list shows (the screen's list).
    const std::vector<AwardYear>* years = nullptr;
    int index = -1;
    // A tap on an unlocked cup of the block (set by the screen).
    std::function<void(int year, int month)> onCupClick;

    // The block's node under `parent`.
    static Node& Build(Node& parent);
    // The block's height for a year of `months` months.
    static float Height(const AwardYear& year);

    void ScrollCellIndex(int at);
    void ScrollCellData(const AwardYear& year, int at);
};

} // namespace korvel
