#include "DailyPlanner.h"

#include <algorithm>
#include <array>
#include <set>

#include "board/PlayableRegion.h"

namespace korvel::levelgen {

namespace {

using Transform = std::array<int, 2> (*)(int r, int c, int s);

// The eight symmetries of a square.
constexpr std::array<Transform, 8> SYMMETRIES = {
    [](int r, int c, int) {
        return std::array<int, 2>{r, c};
    },
    [](int r, int c, int s) {
        return std::array<int, 2>{r, s - 1 - c};
    },
    [](int r, int c, int s) {
        return std::array<int, 2>{s - 1 - r, c};
    },
    [](int r, int c, int s) {
        return std::array<int, 2>{s - 1 - r, s - 1 - c};
    },
    [](int r, int c, int) {
        return std::array<int, 2>{c, r};
    },
    [](int r, int c, int s) {
        return std::array<int, 2>{s - 1 - c, s - 1 - r};
    },
    [](int r, int c, int s) {
        return std::array<int, 2>{c, s - 1 - r};
    },
    [](int r, int c, int s) {
        return std::array<int, 2>{s - 1 - c, r};
    },
};

// The symmetries that map the figure onto itself.
std::vector<Transform> SymmetriesOf(const BoardCodes& codes) {
    std::vector<Transform> group;
    int s = codes.rows;
    for (Transform t : SYMMETRIES) {
        bool fixes = true;
        for (int r = 0; r < s && fixes; ++r)
            for (int c = 0; c < s && fixes; ++c) {
                auto [tr, tc] = t(r, c, s);
                fixes = codes.At(r, c) == codes.At(tr, tc);
            }
        if (fixes) group.push_back(t);
    }
    return group;
}

// Playable cells grouped into orbits of the figure's symmetries: a block set on a whole orbit
// keeps the figure symmetric.
std::vector<std::vector<int>> Orbits(const BoardCodes& codes) {
    int s = codes.rows;
    auto group = SymmetriesOf(codes);
    std::vector<bool> done(codes.codes.size(), false);
    std::vector<std::vector<int>> orbits;
    for (int r = 0; r < s; ++r)
        for (int c = 0; c < s; ++c) {
            int cell = r * s + c;
            if (done[static_cast<size_t>(cell)] || codes.At(r, c) != CODE_BLANK) continue;
            std::set<int> orbit;
            for (Transform t : group) {
                auto [tr, tc] = t(r, c, s);
                orbit.insert(tr * s + tc);
            }
            for (int member : orbit)
                done[static_cast<size_t>(member)] = true;
            orbits.emplace_back(orbit.begin(), orbit.end());
        }
    return orbits;
}

} // namespace

std::vector<SizeBand> DailyPlanner::DefaultBands() {
    return {{4, 50, 8, 15}, {5, 80, 11, 24}, {6, 90, 16, 35}, {7, 95, 22, 48}, {8, 105, 28, 63}};
}

bool DailyPlanner::Fits(const BoardCodes& codes) {
    return PlayableRegion::IsConnected(codes) && PlayableRegion::CountPlayable(codes) - 1 >= MIN_NUMBERS &&
           PlayableRegion::RoomyShare(codes) >= MIN_ROOMY_SHARE;
}

std::vector<Puzzle> DailyPlanner::Candidates(const Shape& shape) {
    std::vector<Puzzle> out;
    std::set<std::vector<int>> seen;
    auto add = [&](const BoardCodes& codes) {
        if (!Fits(codes) || !seen.insert(codes.codes).second) return;
        out.push_back({shape.family, codes, PlayableRegion::CountPlayable(codes) - 1,
                       PlayableRegion::CountBlocks(codes)});
    };
    add(shape.codes);
    auto orbits = Orbits(shape.codes);
    int playable = PlayableRegion::CountPlayable(shape.codes);
    // Blocks stay a light touch: at most a sixth of the playable cells.
    int maxBlocks = std::max(1, playable / 6);
    for (int attempt = 0;
         attempt < VARIANTS_PER_SHAPE * 4 && static_cast<int>(out.size()) <= VARIANTS_PER_SHAPE; ++attempt) {
        BoardCodes codes = shape.codes;
        int wanted = random.Range(1, 4);
        int blocks = 0;
        for (int pick = 0; pick < wanted; ++pick) {
            const auto& orbit = orbits[static_cast<size_t>(random.Range(0, static_cast<int>(orbits.size())))];
            if (blocks + static_cast<int>(orbit.size()) > maxBlocks) continue;
            for (int cell : orbit)
                if (codes.codes[static_cast<size_t>(cell)] == CODE_BLANK) {
                    codes.codes[static_cast<size_t>(cell)] = CODE_BLOCK;
                    ++blocks;
                }
        }
        if (blocks > 0) add(codes);
    }
    return out;
}

std::vector<Puzzle> DailyPlanner::PlanBand(const SizeBand& band) {
    // Candidates per figure, each list in a seeded order with the plain figure first.
    std::vector<std::vector<Puzzle>> perShape;
    for (const Shape& shape : ShapeLibrary::ForSide(band.side)) {
        // A figure without any symmetry reads as noise (the wide stairs of an odd side).
        if (SymmetriesOf(shape.codes).size() < 2) continue;
        auto candidates = Candidates(shape);
        std::vector<Puzzle> inWindow;
        for (auto& p : candidates)
            if (p.numbers >= band.minNumbers && p.numbers <= band.maxNumbers)
                inWindow.push_back(std::move(p));
        for (size_t i = inWindow.size(); i > 2; --i)
            std::swap(inWindow[i - 1],
                      inWindow[1 + static_cast<size_t>(random.Range(0, static_cast<int>(i) - 1))]);
        if (!inWindow.empty()) perShape.push_back(std::move(inWindow));
    }
    for (size_t i = perShape.size(); i > 1; --i)
        std::swap(perShape[i - 1], perShape[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);

    // Round robin over the figures, so no figure crowds out the others.
    std::vector<Puzzle> chosen;
    for (size_t round = 0; static_cast<int>(chosen.size()) < band.count; ++round) {
        bool any = false;
        for (auto& list : perShape) {
            if (round >= list.size() || static_cast<int>(chosen.size()) >= band.count) continue;
            chosen.push_back(list[round]);
            any = true;
        }
        if (!any) break;
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const Puzzle& a, const Puzzle& b) {
        if (a.numbers != b.numbers) return a.numbers < b.numbers;
        return a.blocks < b.blocks;
    });
    return chosen;
}

std::vector<Puzzle> DailyPlanner::Plan(const std::vector<SizeBand>& bands) {
    std::vector<Puzzle> all;
    for (const auto& band : bands) {
        auto chosen = PlanBand(band);
        all.insert(all.end(), chosen.begin(), chosen.end());
    }
    return all;
}

} // namespace korvel::levelgen
