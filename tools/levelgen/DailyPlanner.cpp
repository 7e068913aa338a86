/*
 * Builds the puzzle list band by band. For each shape of a band's side, PlanBand makes variants
 * with Candidates, drops those outside the band's range of numbers, and lets Scattered measure the
 * rest; a shape left with nothing is tried again with wider necks. The survivors are shuffled,
 * dealt out evenly over the figures and put in day order by OrderWeekly. Figure gives the key by
 * which repeats are recognised throughout. The random generator and the report are shared by these
 * steps, so changing the order or number of random draws changes the plan for a seed.
 */
#include "DailyPlanner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "board/PlayableRegion.h"
#include "board/ShuffleStrength.h"

namespace korvel::levelgen {

namespace {

using Transform = std::array<int, 2> (*)(int r, int c, int s);

// The eight symmetries of a square.
constexpr std::array<Transform, 8> SYMMETRIES = {
    [](int r, int c, int) {
        // The identity. It fits every board, so a group is never empty and an orbit always holds
        // its own cell.
        return std::array<int, 2>{r, c};
    },
    [](int r, int c, int s) {
        // Mirrors left and right: with s = 4, (0, 1) goes to (0, 2).
        return std::array<int, 2>{r, s - 1 - c};
    },
    [](int r, int c, int s) {
        // Mirrors top and bottom: (0, 1) goes to (3, 1).
        return std::array<int, 2>{s - 1 - r, c};
    },
    [](int r, int c, int s) {
        // Half turn: (0, 1) goes to (3, 2).
        return std::array<int, 2>{s - 1 - r, s - 1 - c};
    },
    [](int r, int c, int) {
        // Mirrors on the main diagonal: (0, 1) goes to (1, 0).
        return std::array<int, 2>{c, r};
    },
    [](int r, int c, int s) {
        // Mirrors on the other diagonal: (0, 1) goes to (2, 3).
        return std::array<int, 2>{s - 1 - c, s - 1 - r};
    },
    [](int r, int c, int s) {
        // Quarter turn clockwise: (0, 1) goes to (1, 3).
        return std::array<int, 2>{c, s - 1 - r};
    },
    [](int r, int c, int s) {
        // Quarter turn anticlockwise: (0, 1) goes to (2, 0).
        return std::array<int, 2>{s - 1 - c, r};
    },
};

// The symmetries that map the figure onto itself.
std::vector<Transform> SymmetriesOf(const BoardCodes& codes) {
    std::vector<Transform> group;
    // The board must be square: the row count serves as the side for both directions.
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

// The cells a figure's symmetries map `cell` onto (the cell itself included).
std::set<int> OrbitOf(int cell, const std::vector<Transform>& group, int side) {
    // A set, because several symmetries may land on the same cell. On side 4 with both mirrors and
    // the half turn, cell 1 gives {1, 2, 13, 14}; the middle cell of an odd side gives only
    // itself.
    std::set<int> orbit;
    for (Transform t : group) {
        auto [tr, tc] = t(cell / side, cell % side, side);
        orbit.insert(tr * side + tc);
    }
    return orbit;
}

// Playable cells grouped into orbits of the figure's symmetries: a block set on a whole orbit
// keeps the figure symmetric.
std::vector<std::vector<int>> Orbits(const BoardCodes& codes) {
    auto group = SymmetriesOf(codes);
    std::vector<bool> done(codes.codes.size(), false);
    std::vector<std::vector<int>> orbits;
    for (int cell = 0; cell < static_cast<int>(codes.codes.size()); ++cell) {
        // Only blank cells start an orbit. The symmetries keep every code in place, so the other
        // members are blank too, and marking them done puts each cell in exactly one orbit.
        if (done[static_cast<size_t>(cell)] || codes.codes[static_cast<size_t>(cell)] != CODE_BLANK) continue;
        std::set<int> orbit = OrbitOf(cell, group, codes.rows);
        for (int member : orbit)
            done[static_cast<size_t>(member)] = true;
        orbits.emplace_back(orbit.begin(), orbit.end());
    }
    return orbits;
}

// The bounds are tested before the code is read, so a position off the board simply counts as no
// tile cell.
bool IsTileCell(const BoardCodes& codes, int r, int c) {
    return r >= 0 && c >= 0 && r < codes.rows && c < codes.columns &&
           PlayableRegion::IsPlayable(codes.At(r, c));
}

// The holes to open so that the tile cell (r, c) sits in a full 2 × 2 square: those of the
// square round it with the fewest holes; none when it already sits in one.
std::vector<int> HolesToWiden(const BoardCodes& codes, int r, int c) {
    std::vector<int> best;
    bool found = false;
    // Up to four 2 × 2 squares contain the cell, with their top left corner at most one row up and
    // one column left. For a board corner such as (0, 0) only one of them lies on the board.
    for (int top = r - 1; top <= r; ++top)
        for (int left = c - 1; left <= c; ++left) {
            if (top < 0 || left < 0 || top + 1 >= codes.rows || left + 1 >= codes.columns) continue;
            std::vector<int> holes;
            for (int dr = 0; dr < 2; ++dr)
                for (int dc = 0; dc < 2; ++dc)
                    if (!IsTileCell(codes, top + dr, left + dc))
                        holes.push_back((top + dr) * codes.columns + left + dc);
            if (holes.empty()) return {};
            // Strictly fewer, so on a tie the first square in scan order wins and the result is
            // repeatable.
            if (!found || holes.size() < best.size()) best = holes;
            found = true;
        }
    return best;
}

} // namespace

std::vector<SizeBand> DailyPlanner::DefaultBands() {
    // Side, count, fewest and most numbers. The first row asks for 28 puzzles of 4 × 4, four full
    // weeks, with 8 to 15 numbers each.
    return {{4, 28, 8, 15}, {5, 84, 11, 24}, {6, 98, 16, 35}, {7, 100, 22, 48}, {8, 110, 28, 63}};
}

bool DailyPlanner::Fits(const BoardCodes& codes) {
    // The count of numbers is the playable cells less one, the same sum that Candidates stores in
    // a puzzle.
    return PlayableRegion::IsConnected(codes) && PlayableRegion::CountPlayable(codes) - 1 >= MIN_NUMBERS &&
           PlayableRegion::RoomyShare(codes) >= MIN_ROOMY_SHARE;
}

BoardCodes DailyPlanner::Figure(const BoardCodes& codes) {
    BoardCodes holes = codes;
    for (int& code : holes.codes)
        if (code == CODE_BLOCK) code = CODE_BLANK;
    // A turned or mirrored figure is still the same figure: keep the least of its images.
    BoardCodes figure = holes;
    int s = codes.rows;
    for (Transform t : SYMMETRIES) {
        BoardCodes image = holes;
        for (int r = 0; r < s; ++r)
            for (int c = 0; c < s; ++c) {
                auto [tr, tc] = t(r, c, s);
                image.codes[static_cast<size_t>(tr * s + tc)] = holes.At(r, c);
            }
        // Codes compare as a list, cell by cell, and the smallest wins. The four boards with a
        // single hole in a corner are images of each other, so they all end up as the same board.
        if (image.codes < figure.codes) figure = image;
    }
    return figure;
}

int DailyPlanner::RepeatsWithinWeek(const std::vector<Puzzle>& puzzles) {
    int repeats = 0;
    // Looks back at most six lines: for j = 10, i runs from 4 to 9, so a figure that returns after
    // exactly seven days does not count. Pairs are counted, so three equal figures within a week
    // make 3.
    for (size_t j = 0; j < puzzles.size(); ++j)
        for (size_t i = j >= WEEK - 1 ? j - (WEEK - 1) : 0; i < j; ++i)
            repeats += Figure(puzzles[i].codes) == Figure(puzzles[j].codes);
    return repeats;
}

std::vector<Puzzle> DailyPlanner::Candidates(const Shape& shape) {
    std::vector<Puzzle> out;
    std::set<std::vector<int>> seen;
    auto add = [&](const BoardCodes& codes) {
        // The check for duplicates compares exact codes, so mirrored block patterns count as
        // different. A board that does not fit is turned away before it is remembered.
        if (!Fits(codes) || !seen.insert(codes.codes).second) return;
        out.push_back({shape.family, codes, PlayableRegion::CountPlayable(codes) - 1,
                       PlayableRegion::CountBlocks(codes)});
    };
    // The figure without added blocks goes in first; PlanBand relies on this order when it keeps
    // the head of the list in place.
    add(shape.codes);
    auto orbits = Orbits(shape.codes);
    int playable = PlayableRegion::CountPlayable(shape.codes);
    // Blocks stay a light touch: at most a sixth of the playable cells.
    int maxBlocks = std::max(1, playable / 6);
    // `<=` leaves room for the plain figure beside its 12 variants. The limit of 48 attempts ends
    // the search on small boards, where few different patterns exist.
    for (int attempt = 0;
         attempt < VARIANTS_PER_SHAPE * 4 && static_cast<int>(out.size()) <= VARIANTS_PER_SHAPE; ++attempt) {
        BoardCodes codes = shape.codes;
        int wanted = random.Range(1, 4);
        int blocks = 0;
        for (int pick = 0; pick < wanted; ++pick) {
            const auto& orbit = orbits[static_cast<size_t>(random.Range(0, static_cast<int>(orbits.size())))];
            // An orbit is set whole or not at all, since part of one would break the symmetry.
            // With 15 playable cells the limit is 2, so an orbit of four is passed over while a
            // later, smaller pick can still fit.
            if (blocks + static_cast<int>(orbit.size()) > maxBlocks) continue;
            for (int cell : orbit)
                if (codes.codes[static_cast<size_t>(cell)] == CODE_BLANK) {
                    codes.codes[static_cast<size_t>(cell)] = CODE_BLOCK;
                    ++blocks;
                }
        }
        // When no pick fitted, the board is still the plain figure, which has already been
        // offered.
        if (blocks > 0) add(codes);
    }
    return out;
}

std::vector<Puzzle> DailyPlanner::Scattered(std::vector<Puzzle> candidates) {
    std::vector<Puzzle> kept;
    for (auto& p : candidates) {
        // Measured here for all candidates passed in, so callers filter by numbers first. The
        // value stays in the puzzle for Summarise.
        p.homeShare = ShuffleStrength::HomeShare(p.codes);
        ++report.candidatesMeasured;
        if (p.homeShare <= MAX_HOME_SHARE)
            kept.push_back(std::move(p));
        else
            ++report.candidatesTooStill;
    }
    return kept;
}

std::vector<Shape> DailyPlanner::WithWidenedNecks(const Shape& shape) {
    // Each round opens, for every cramped tile cell, the holes that put it in a 2 × 2 square,
    // together with their mirror images, so the figure keeps its symmetry.
    std::vector<Shape> widened;
    // Taken from the original shape and used in every round; opening whole orbits of this group
    // keeps these symmetries intact.
    auto group = SymmetriesOf(shape.codes);
    int side = shape.codes.rows;
    Shape wide = shape;
    for (int round = 0; round < 3; ++round) {
        // Holes are collected first and opened after the scan, so all cells of a round are judged
        // on the same board. Each round continues from the last, and a shape with no cramped cell
        // gives an empty list.
        std::set<int> open;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                if (IsTileCell(wide.codes, r, c))
                    for (int hole : HolesToWiden(wide.codes, r, c))
                        for (int cell : OrbitOf(hole, group, side))
                            open.insert(cell);
        if (open.empty()) break;
        for (int cell : open)
            wide.codes.codes[static_cast<size_t>(cell)] = CODE_BLANK;
        widened.push_back(wide);
    }
    return widened;
}

std::vector<Puzzle> DailyPlanner::PlanBand(const SizeBand& band) {
    auto inWindow = [&](std::vector<Puzzle> candidates) {
        std::erase_if(candidates, [&](const Puzzle& p) {
            return p.numbers < band.minNumbers || p.numbers > band.maxNumbers;
        });
        return candidates;
    };
    auto hasHoles = [](const BoardCodes& codes) {
        return std::find(codes.codes.begin(), codes.codes.end(), CODE_HOLE) != codes.codes.end();
    };

    // Candidates per figure, each list in a seeded order with the plain figure first (when kept).
    std::vector<std::vector<Puzzle>> perFigure;
    std::set<std::vector<int>> figures;
    for (const Shape& shape : ShapeLibrary::ForSide(band.side)) {
        // A plain square is an ordinary game, and a figure without any symmetry reads as noise
        // (the wide stairs of an odd side).
        if (!hasHoles(shape.codes) || SymmetriesOf(shape.codes).size() < 2) continue;
        // Skips a shape that is a turned or mirrored copy of one already handled, including one
        // that came about by widening.
        if (figures.count(Figure(shape.codes).codes)) continue;
        auto kept = Scattered(inWindow(Candidates(shape)));
        if (kept.empty()) {
            // Where the shuffle cannot get through a neck, a wider neck may do.
            for (const Shape& wide : WithWidenedNecks(shape)) {
                // Later rounds only open more cells, so once the holes are gone they do not come
                // back and the search can stop.
                if (!hasHoles(wide.codes) || figures.count(Figure(wide.codes).codes)) break;
                kept = Scattered(inWindow(Candidates(wide)));
                if (kept.empty()) continue;
                for (auto& p : kept)
                    p.reshaped = true;
                figures.insert(Figure(wide.codes).codes);
                ++report.figuresReshaped;
                break;
            }
        }
        // Recorded even when nothing was kept, so that a later image of the same figure is not
        // measured again.
        figures.insert(Figure(shape.codes).codes);
        if (kept.empty()) continue;
        // Shuffles everything but the head: with four entries, the last swaps with one of 1 to 3,
        // then the third with 1 or 2. Index 0 never moves.
        for (size_t i = kept.size(); i > 2; --i)
            std::swap(kept[i - 1], kept[1 + static_cast<size_t>(random.Range(0, static_cast<int>(i) - 1))]);
        perFigure.push_back(std::move(kept));
    }
    for (size_t i = perFigure.size(); i > 1; --i)
        std::swap(perFigure[i - 1], perFigure[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    // Any seven days in a row need seven different figures, so fewer can never fill a week.
    if (static_cast<int>(perFigure.size()) < WEEK)
        throw std::runtime_error("side " + std::to_string(band.side) + ": only " +
                                 std::to_string(perFigure.size()) + " figures, a week needs " +
                                 std::to_string(WEEK));
    report.figuresUsed += static_cast<int>(perFigure.size());

    // Round robin over the figures, so no figure crowds out the others.
    std::vector<Puzzle> chosen;
    // Round 0 takes the head of each list, round 1 the second entry, and so on. With 10 figures
    // and 28 days, two full rounds give 20 and the third stops after 8. A round that adds nothing
    // means that all lists are used up.
    for (size_t round = 0; static_cast<int>(chosen.size()) < band.count; ++round) {
        bool any = false;
        for (auto& list : perFigure) {
            if (round >= list.size() || static_cast<int>(chosen.size()) >= band.count) continue;
            chosen.push_back(list[round]);
            any = true;
        }
        if (!any) break;
    }
    if (static_cast<int>(chosen.size()) < band.count)
        throw std::runtime_error("side " + std::to_string(band.side) + ": only " +
                                 std::to_string(chosen.size()) + " puzzles for " +
                                 std::to_string(band.count) + " days");
    return OrderWeekly(std::move(chosen), band);
}

std::vector<Puzzle> DailyPlanner::OrderWeekly(std::vector<Puzzle> chosen, const SizeBand& band) {
    // Easiest first, but never a figure of the last six days; when one figure has so many
    // puzzles left that it could no longer be spread out, it goes first.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Puzzle& a, const Puzzle& b) {
        if (a.numbers != b.numbers) return a.numbers < b.numbers;
        return a.blocks < b.blocks;
    });
    // Puzzles not yet placed, per figure. It must stay in step with `chosen`, since the test below
    // plans with these counts.
    std::map<std::vector<int>, int> left;
    for (const auto& p : chosen)
        ++left[Figure(p.codes).codes];
    // Tells whether the rest can still be spread out. The most frequent figures need a full week
    // between their appearances: two figures with 3 puzzles each need (3 - 1) * 7 + 2 = 16 days.
    auto spreadable = [&](int slots) {
        int most = 0, withMost = 0;
        for (const auto& [figure, count] : left) {
            if (count > most) most = count, withMost = 0;
            withMost += count == most;
        }
        return most == 0 || (most - 1) * WEEK + withMost <= slots;
    };

    std::vector<Puzzle> ordered;
    while (!chosen.empty()) {
        auto recent = [&](const Puzzle& p) {
            auto figure = Figure(p.codes);
            size_t from = ordered.size() >= WEEK - 1 ? ordered.size() - (WEEK - 1) : 0;
            for (size_t i = from; i < ordered.size(); ++i)
                if (Figure(ordered[i].codes) == figure) return true;
            return false;
        };
        size_t pick = chosen.size(), fallback = chosen.size();
        int fallbackLeft = 0;
        for (size_t i = 0; i < chosen.size() && pick == chosen.size(); ++i) {
            if (recent(chosen[i])) continue;
            // A reference, so the count can be lowered to try this pick against the days that
            // would remain, then restored whatever the answer.
            auto& count = left[Figure(chosen[i].codes).codes];
            // Remembers the allowed figure with the most puzzles left, the easiest of them on a
            // tie, for the case where no pick leaves a rest that can be spread.
            if (count > fallbackLeft) fallback = i, fallbackLeft = count;
            --count;
            if (spreadable(static_cast<int>(chosen.size()) - 1)) pick = i;
            ++count;
        }
        if (pick == chosen.size()) pick = fallback;
        // Still unset only when each remaining puzzle shows a figure of the last six days.
        if (pick == chosen.size())
            throw std::runtime_error("side " + std::to_string(band.side) + ": no figure left for day " +
                                     std::to_string(ordered.size() + 1) +
                                     " that was not played within a week");
        // Must come before the move, which takes the codes the key is made from.
        --left[Figure(chosen[pick].codes).codes];
        ordered.push_back(std::move(chosen[pick]));
        chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(pick));
    }

    // Pulling a figure forward must not make a week clearly easier than the one before.
    double previousWeek = 0;
    for (size_t week = 0; week < ordered.size(); week += WEEK) {
        size_t end = std::min(week + WEEK, ordered.size());
        double sum = 0;
        for (size_t i = week; i < end; ++i)
            sum += ordered[i].numbers;
        double mean = sum / static_cast<double>(end - week);
        if (mean < previousWeek - MAX_WEEK_DIP)
            throw std::runtime_error("side " + std::to_string(band.side) + ": week " +
                                     std::to_string(week / WEEK + 1) + " is easier than the week before");
        previousWeek = mean;
    }
    return ordered;
}

void DailyPlanner::Summarise(const std::vector<Puzzle>& all, PlanReport& report) {
    double sum = 0;
    // Resets only the fields worked out here, so the counts gathered while planning survive.
    report.worstHomeShare = 0;
    report.linesTooStill = 0;
    report.plainSquares = 0;
    for (const auto& p : all) {
        sum += p.homeShare;
        report.worstHomeShare = std::max(report.worstHomeShare, p.homeShare);
        report.linesTooStill += p.homeShare > MAX_HOME_SHARE;
        report.plainSquares +=
            std::find(p.codes.codes.begin(), p.codes.codes.end(), CODE_HOLE) == p.codes.codes.end();
    }
    report.meanHomeShare = all.empty() ? 0 : sum / static_cast<double>(all.size());
    // Runs over the joined list, so the change from one band to the next is covered as well.
    report.repeatsWithinWeek = RepeatsWithinWeek(all);
}

std::vector<Puzzle> DailyPlanner::Plan(const std::vector<SizeBand>& bands) {
    // Starts the report afresh but not the random generator, so a second call on the same planner
    // goes on with the sequence and can give another plan.
    report = {};
    std::vector<Puzzle> all;
    for (const auto& band : bands) {
        auto chosen = PlanBand(band);
        all.insert(all.end(), chosen.begin(), chosen.end());
    }
    Summarise(all, report);
    return all;
}

} // namespace korvel::levelgen
