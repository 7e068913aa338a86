/*
 * Scrambles copies of one fresh board with the seeds 1 to seeds and averages the share of numbers
 * left on their starting cells.
 */
#include "board/ShuffleStrength.h"

#include "board/Board.h"
#include "board/SeededRandom.h"
#include "board/Shuffle.h"

namespace korvel {

double ShuffleStrength::HomeShare(const BoardCodes& dailyTemplate, int seeds) {
    const Board fresh = Board::FromCodes(dailyTemplate, true, GameType::Classic, true);
    if (fresh.numbers == 0 || seeds <= 0) return 0;
    const auto& home = fresh.matrix.Cells();
    int leftHome = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        Board board = fresh;
        SeededRandom random(static_cast<uint32_t>(seed));
        Shuffle::Scramble(board, random);
        const auto& cells = board.matrix.Cells();
        // Cells are compared by position, skipping the blank; 8 numbers over 20 seeds with 16
        // stays give 16 / 160 = 0.1.
        for (size_t i = 0; i < cells.size(); ++i)
            leftHome +=
                cells[i].kind == TileKind::Number && !cells[i].isBlank && cells[i].index == home[i].index;
    }
    return static_cast<double>(leftHome) / (static_cast<double>(fresh.numbers) * seeds);
}

} // namespace korvel
