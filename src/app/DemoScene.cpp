/*
 * Builds a sliding-puzzle screen from nodes and keeps its game state beside them. The cells vector
 * holds the state: it maps a cell to the tile number on it, 0 for the blank, while tiles keeps the
 * nodes by number and is not reordered by a move. A tap on a tile and the slide button both end in
 * SlideCell, which checks the move, starts the glide, swaps the two cells and refreshes the ring
 * and texts. The constructor builds the board and the progress block before it shuffles, because a
 * slide writes to both.
 */
#include "app/DemoScene.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SoundSet.h"
#include "platform/Text.h"
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// Canvas pixels. A board 900 wide at x 90 leaves the same 90 free on the right of a 1080 wide
// canvas.
constexpr float BOARD_X = 90, BOARD_Y = 330, BOARD_SIZE = 900, BOARD_PAD = 24, GAP = 18;
constexpr uint32_t INK = 0x1d2540, PANEL = 0x2a3658, LIGHT = 0xf4f6fb, MUTED = 0x9aa6c8;
constexpr uint32_t ORANGE = 0xff8a5c, YELLOW = 0xffc93c, GREEN = 0x4fc3a1, TRACK = 0x34426a;

Color Rgb(uint32_t rgb) {
    return Color::FromHex(rgb);
}

} // namespace

DemoScene::DemoScene(Node& parent, const DemoOptions& opts, SoundSet* sounds)
    : options(opts), sounds(sounds), random(opts.seed) {
    root = &parent.AddChild("DemoScene");
    root->Stretch();

    AddIcon(*root, "appIcon", "art/app_icon.svg", 0xffffff, 60, 64, 128);
    AddLabel(*root, "title", "Korvel", "NotoSans-Bold", 104, LIGHT, 212, 58, 600, 140)
        .Get<Text>()
        ->alignment = TextAlign::Left;
    AddIcon(*root, "settingsIcon", "art/settings.svg", MUTED, 920, 88, 80);
    auto& cjk = AddLabel(*root, "cjkLabel", "每日挑战 · 毎日のパズル · 데일리 퍼즐", "NotoSans-Regular", 46,
                         MUTED, 60, 222, 960, 80);
    cjk.Get<Text>()->alignment = TextAlign::Left;
    // The label names its CJK face itself; the interface fonts would fall back to it anyway.
    cjk.Get<Text>()->fallbackFonts = {"NotoSansCJK-Regular"};

    BuildBoard();
    BuildProgress();
    BuildButton();
    BuildNavigation();

    // The clock part brings its own separator, so an empty clockText leaves no trailing dot: the
    // default options give "locale en · seed 1".
    auto& footer = AddLabel(*root, "footer",
                            "locale " + options.locale + " · seed " + std::to_string(options.seed) +
                                (options.clockText.empty() ? "" : " · " + options.clockText),
                            "NotoSans-Regular", 30, 0x6f7ca3, 90, 1694, 900, 44);
    footer.Get<Text>()->alignment = TextAlign::Center;

    if (options.shuffle) {
        // A random walk of the blank keeps the board solvable.
        for (int i = 0; i < 60; ++i)
            SlideAny();
        // The walk went through SlideCell, which counted its 60 slides as moves; the player starts
        // from zero.
        moves = 0;
        // The walk also started a glide for each slide. They are ended here so that the scene does
        // not open with tiles still in motion.
        for (Node* tile : tiles)
            Tween::KillTweensOf(*tile, true);
    }
    // Needed without a shuffle too, as the texts are created empty. Not animated, which also stops
    // the ring tween left by the walk.
    UpdateProgress(false);
}

Node& DemoScene::Place(Node& node, float x, float y, float w, float h) const {
    // Top-left placement in y-down canvas pixels, relative to the parent's top-left corner.
    node.anchorMin = node.anchorMax = {0, 1};
    // With anchor and pivot both at the top left, anchoredPosition is the offset between the two
    // corners. The board at 90, 330 is stored as 90, -330.
    node.pivot = {0, 1};
    node.anchoredPosition = {x, -y};
    node.sizeDelta = {w, h};
    return node;
}

Node& DemoScene::AddLabel(Node& parent, const std::string& name, const std::string& text,
                          const std::string& font, float size, uint32_t rgb, float x, float y, float w,
                          float h) {
    Node& node = Place(parent.AddChild(name), x, y, w, h);
    auto& label = node.Add<Text>();
    label.text = text;
    label.font = font;
    label.fontSize = size;
    label.color = Rgb(rgb);
    label.wrap = false;
    return node;
}

Node& DemoScene::AddIcon(Node& parent, const std::string& name, const std::string& sprite, uint32_t rgb,
                         float x, float y, float size) {
    Node& node = Place(parent.AddChild(name), x, y, size, size);
    auto& image = node.Add<Image>();
    image.shape = ImageShape::Sprite;
    image.sprite = sprite;
    image.preserveAspect = true;
    image.color = Rgb(rgb);
    image.raycastTarget = false;
    return node;
}

// Returns a y-up anchored position, so y is negative below the board's top edge. With a cellSize
// of 199.5 the step is 217.5, and cell 6 (row 1, column 2) lies at 459, -241.5. AnchoredMove takes
// this as it is; Place expects y downwards, so its callers negate y.
Vec2 DemoScene::CellPosition(int cell) const {
    int row = cell / SIDE, col = cell % SIDE;
    return {BOARD_PAD + col * (cellSize + GAP), -(BOARD_PAD + row * (cellSize + GAP))};
}

void DemoScene::BuildBoard() {
    board = &Place(root->AddChild("Board"), BOARD_X, BOARD_Y, BOARD_SIZE, BOARD_SIZE);
    auto& panel = board->Add<Image>();
    panel.shape = ImageShape::RoundedRect;
    panel.cornerRadius = 48;
    panel.color = Rgb(PANEL);
    panel.raycastTarget = false;
    // Must be set before the first CellPosition call, which reads it. Two paddings and three gaps
    // leave 900 - 48 - 54 = 798, or 199.5 for each of the four cells.
    cellSize = (BOARD_SIZE - 2 * BOARD_PAD - (SIDE - 1) * GAP) / SIDE;

    // Empty cells show as soft wells under the tiles.
    for (int cell = 0; cell < SIDE * SIDE; ++cell) {
        Node& well = board->AddChild("cells[" + std::to_string(cell) + "]");
        Vec2 at = CellPosition(cell);
        Place(well, at.x, -at.y, cellSize, cellSize);
        auto& image = well.Add<Image>();
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = 28;
        image.color = Rgb(0x24304f);
        image.raycastTarget = false;
    }
    // From here on cells holds each number from 0 to 15 exactly once; the last cell keeps the 0.
    // Moves only swap entries, so this stays true.
    cells.assign(SIDE * SIDE, 0);
    for (int n = 1; n < SIDE * SIDE; ++n) {
        int cell = n - 1;
        cells[cell] = n;
        Node& tile = board->AddChild("tiles[" + std::to_string(n - 1) + "]");
        Vec2 at = CellPosition(cell);
        Place(tile, at.x, -at.y, cellSize, cellSize);
        auto& image = tile.Add<Image>();
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = 28;
        // A checkerboard by starting cell: tile 1 is orange, and tile 5 on cell 4 (row 1, column
        // 0) is yellow. The colour belongs to the tile and travels with it.
        bool odd = ((cell / SIDE) + (cell % SIDE)) % 2 == 1;
        image.color = Rgb(odd ? YELLOW : ORANGE);
        auto& label =
            AddLabel(tile, "label", std::to_string(n), "NotoSans-Bold", 92, INK, 0, 0, cellSize, cellSize);
        label.Get<Text>()->raycastTarget = false;
        auto& button = tile.Add<Button>();
        // Captures the number, not the cell, because the tile may have moved since; its present
        // cell is looked up at each tap. The handler also holds this, so the scene object must
        // outlive the taps. The sound plays even when the tile cannot move.
        button.onClick.Subscribe([this, n] {
            auto at = std::find(cells.begin(), cells.end(), n) - cells.begin();
            if (sounds) sounds->Play("clickUI");
            SlideCell(static_cast<int>(at));
        });
        tiles.push_back(&tile);
    }
    blank = SIDE * SIDE - 1;
}

// The ring has the same box and thickness as its track, so the filled part covers it exactly. Both
// changing texts stay empty here until UpdateProgress writes them.
void DemoScene::BuildProgress() {
    Node& block = Place(root->AddChild("Progress"), BOARD_X, 1270, BOARD_SIZE, 250);
    Node& track = Place(block.AddChild("ringTrack"), 0, 5, 240, 240);
    auto& trackImage = track.Add<Image>();
    trackImage.shape = ImageShape::Ring;
    trackImage.ringThickness = 26;
    trackImage.color = Rgb(TRACK);
    ring = &Place(block.AddChild("progressRing"), 0, 5, 240, 240);
    auto& ringImage = ring->Add<Image>();
    ringImage.shape = ImageShape::Ring;
    ringImage.ringThickness = 26;
    ringImage.color = Rgb(GREEN);
    progressText = &AddLabel(block, "progressText", "", "NotoSans-Bold", 58, LIGHT, 0, 5, 240, 240);
    AddLabel(block, "progressTitle", "Tiles in place", "NotoSans-Bold", 52, LIGHT, 290, 40, 480, 80)
        .Get<Text>()
        ->alignment = TextAlign::Left;
    movesText = &AddLabel(block, "movesText", "", "NotoSans-Regular", 42, MUTED, 290, 125, 480, 70);
    movesText->Get<Text>()->alignment = TextAlign::Left;
    AddIcon(block, "medalIcon", "art/medal.svg", 0xffffff, 770, 55, 130);
}

void DemoScene::BuildButton() {
    Node& button = Place(root->AddChild("buttonSlide"), BOARD_X, 1548, BOARD_SIZE, 132);
    auto& image = button.Add<Image>();
    image.shape = ImageShape::RoundedRect;
    image.cornerRadius = 66;
    image.color = Rgb(ORANGE);
    AddIcon(button, "icon", "art/play.svg", INK, 250, 38, 56).Get<Image>()->raycastTarget = false;
    auto& label = AddLabel(button, "label", "Slide a tile", "NotoSans-Bold", 56, INK, 330, 0, 400, 132);
    label.Get<Text>()->alignment = TextAlign::Left;
    button.Add<Button>().onClick.Subscribe([this, &button] {
        if (sounds) sounds->Play("select");
        // A quick second tap can arrive in mid-punch. The old tween is ended and the scale put
        // back to 1 first, so that punches do not build on a stretched button.
        Tween::KillTweensOf(button, true);
        button.localScale = {1, 1};
        Tween::PunchScale(button, {0.06f, 0.06f}, 0.3f, 6, 0.5f);
        SlideAny();
    });
}

void DemoScene::BuildNavigation() {
    Node& bar = Place(root->AddChild("navigation"), 0, 1760, 1080, 160);
    auto& image = bar.Add<Image>();
    image.color = Rgb(0x161d33);
    image.raycastTarget = false;
    struct Item {
        const char* name;
        const char* sprite;
        const char* caption;
    } items[] = {{"home", "art/home.svg", "Home"},
                 {"daily", "art/daily.svg", "Daily"},
                 {"awards", "art/awards.svg", "Awards"},
                 {"statistics", "art/statistics.svg", "Statistics"}};
    for (int i = 0; i < 4; ++i) {
        // Centre of a 270 wide column; four of them fill the 1080 wide bar. Item 2 has its centre
        // at 675 and its left edge at 405.
        float x = 135 + i * 270;
        uint32_t tint = i == 0 ? YELLOW : MUTED;
        Node& item = Place(bar.AddChild(std::string("nav[") + std::to_string(i) + "]"), x - 135, 0, 270, 160);
        // Replaces the indexed name given to AddChild, so the node is found as "home" or "daily",
        // not "nav[0]".
        item.name = items[i].name;
        AddIcon(item, "icon", items[i].sprite, tint, 135 - 36, 22, 72);
        AddLabel(item, "caption", items[i].caption, "NotoSans-Regular", 30, tint, 0, 100, 270, 44);
    }
}

// The column checks stop a step from wrapping into another row: cell 4 gives 0, 8 and 5, but not
// 3. The order up, down, left, right is part of what a seed reproduces, since SlideAny picks by
// index.
std::vector<int> DemoScene::Neighbours(int cell) const {
    std::vector<int> out;
    int row = cell / SIDE, col = cell % SIDE;
    if (row > 0) out.push_back(cell - SIDE);
    if (row < SIDE - 1) out.push_back(cell + SIDE);
    if (col > 0) out.push_back(cell - 1);
    if (col < SIDE - 1) out.push_back(cell + 1);
    return out;
}

bool DemoScene::SlideCell(int cell) {
    // The range test comes first because it guards the index into cells.
    if (cell < 0 || cell >= SIDE * SIDE || cells[cell] == 0) return false;
    auto near = Neighbours(blank);
    if (std::find(near.begin(), near.end(), cell) == near.end()) return false;
    Node& tile = *tiles[cells[cell] - 1];
    Tween::KillTweensOf(tile, true);
    // The target is read while blank still names the empty cell. The state below changes at once
    // and does not wait for the glide, so another slide may follow immediately.
    Tween::AnchoredMove(tile, CellPosition(blank), SLIDE_SECONDS).SetEase(Ease::OutCubic);
    std::swap(cells[cell], cells[blank]);
    lastBlank = blank;
    blank = cell;
    ++moves;
    UpdateProgress(true);
    return true;
}

void DemoScene::SlideAny() {
    auto near = Neighbours(blank);
    // lastBlank is the cell the previous tile slid into, so choosing it would undo that slide. A
    // corner has two neighbours, so at least one is left to pick from. Before the first slide it
    // is -1 and removes nothing.
    if (near.size() > 1) std::erase(near, lastBlank);
    std::uniform_int_distribution<size_t> pick(0, near.size() - 1);
    SlideCell(near[pick(random)]);
}

int DemoScene::TilesInPlace() const {
    int count = 0;
    // The last cell is left out as the blank's home, so a solved board counts 15. When those 15
    // match, the blank can only be in the last cell.
    for (int cell = 0; cell < SIDE * SIDE - 1; ++cell)
        count += cells[cell] == cell + 1;
    return count;
}

void DemoScene::UpdateProgress(bool animate) {
    float share = TilesInPlace() / static_cast<float>(SIDE * SIDE - 1);
    auto* image = ring->Get<Image>();
    // Two tweens must not write fillAmount together. The new one starts from the present fill, so
    // quick slides carry on without a jump.
    ringTween.Kill();
    if (animate) {
        ringTween = Tween::To([image] { return image->fillAmount; },
                              [image](float v) { image->fillAmount = v; }, share, 0.4f)
                        .SetEase(Ease::OutCubic)
                        .BindTo(ring->GetLifetime());
    } else {
        image->fillAmount = share;
    }
    // Rounded to the nearest percent: 7 of 15 tiles is 46.67 and shows as 47%. The text jumps to
    // the new value while the ring eases towards it.
    progressText->Get<Text>()->text = std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
    movesText->Get<Text>()->text = "Moves: " + std::to_string(moves);
}

} // namespace korvel
