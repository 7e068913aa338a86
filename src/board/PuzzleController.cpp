/*
 * Puts a game session on screen and turns taps, swipes and keys into moves. The session's board is
 * the model and decides what is allowed; matrixNumber mirrors it with tile objects, and matrixGrid
 * holds the background cells, which stay in place and give the positions. Load builds both from
 * pooled pieces. A tap, undo or redo asks the session for a plan, PlayPlan repeats its exchanges
 * on the tiles, and CheckSolve starts the ending. Model and mirror change at once while the
 * pictures catch up, so movingTiles records which tiles are still sliding.
 */
#include "board/PuzzleController.h"

#include <algorithm>

#include "board/BaseTile.h"
#include "board/BlockTile.h"
#include "board/BoardText.h"
#include "board/FaceTile.h"
#include "board/GridCell.h"
#include "board/KorvelData.h"
#include "board/Level.h"
#include "board/LevelFormatError.h"
#include "board/NumberTile.h"
#include "board/OutlineCell.h"
#include "board/PuzzleControllerLayout.h"
#include "board/SeededRandom.h"
#include "board/SwipeRule.h"
#include "board/TapRule.h"
#include "board/TweenTiles.h"
#include "board/WinCheck.h"
#include "core/GameNotifications.h"
#include "log/GameLog.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Key.h"
#include "platform/Layout.h"
#include "platform/Node.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "sound/SoundPlayer.h"
#include "themes/ThemeDataColors.h"

namespace korvel {

// These events are static, shared by all controllers, and their arguments do not tell a listener
// which board raised them.
Event<> PuzzleController::onLevelLoaded;
Event<int> PuzzleController::onTileMove;
Event<> PuzzleController::onSolved;
Event<> PuzzleController::onGameCompleted;
const Board PuzzleController::noBoard;

namespace {
// A cell is a square of this share of the pitch; the rest is the gap between cells.
constexpr float CELL_SHARE = 0.925f;
// Tile faces and background cells are rounded by this share of their side.
constexpr float CORNER_SHARE = 0.16f;
// The peek at the goal: faint faces with the goal numbers alone in the outline, faded but clear.
constexpr float PEEK_NUMBER_ALPHA = 0.8f;
constexpr float PEEK_FACE_ALPHA = 0.45f;
} // namespace

void PuzzleController::OnAttach() {
    // Arrow keys and W, A, S, D move the tile beside the blank, one move a key.
    if (Engine* engine = Engine::Current())
        engine->GetInput().onKeyDown.Subscribe(Owner(*this), [this](Key key) {
            // OnKey also takes the undo and redo keys, so this one subscription covers them too.
            if (IsLive()) OnKey(key);
        });
}

// The controller's own data wins over the shared instance. With neither it throws, so the pool
// calls below never work on a null reference.
KorvelData& PuzzleController::Data() const {
    if (data) return *data;
    if (KorvelData* shared = KorvelData::Instance()) return *shared;
    throw std::logic_error("PuzzleController: no KorvelData for the board's pieces");
}

Node* PuzzleController::TakePiece(const char* pool, Node& holder) {
    return Data().GetObjectFromPool(pool, holder);
}

// Tweens are stopped and the scale put back before the node enters the pool, so an animation from
// the old board cannot go on changing it for its next user.
void PuzzleController::GivePiece(Node& piece) {
    Tween::KillTweensOf(piece, false);
    piece.localScale = {1, 1};
    Data().ReturnToPool(piece);
}

// Returns all pieces to their pools and forgets the session, without touching ownSession. The
// waits are cancelled first: clearing movingTiles makes the condition of endWait true, and a wait
// left running would play the celebration on the next board.
void PuzzleController::ResetBoard() {
    ShowPeek(false);
    endWait.Cancel();
    hintBack.Cancel();
    session = nullptr;
    movingTiles.clear();
    hintTile = nullptr;
    hintActived = hintMoving = false;
    size = {0, 0};
    numbers = 0;
    for (OutlineCell* outline : outlineCells)
        GivePiece(outline->GetNode());
    outlineCells.clear();
    for (int r = 0; r < matrixNumber.Rows(); ++r)
        for (int c = 0; c < matrixNumber.Columns(); ++c) {
            // Load fills both matrices with null before placing pieces, so entries may still be
            // null if building stopped halfway.
            if (GridCell* cell = matrixGrid.At(r, c)) GivePiece(cell->GetNode());
            if (BaseTile* tile = matrixNumber.At(r, c)) {
                tile->CompleteHint();
                GivePiece(tile->GetNode());
            }
        }
    matrixGrid = {};
    matrixNumber = {};
}

// The reset comes before ownSession is replaced because session may point at it. If Start throws,
// the board is left empty with no session; the second reset in the other Load then has nothing to
// give back.
void PuzzleController::Load(std::shared_ptr<Level> level) {
    ResetBoard();
    // The model decides numbering and refuses boards the rules cannot play.
    ownSession = GameSession::Start(std::move(level));
    Load(ownSession);
}

// Only a pointer to the game is kept, so the caller must keep it alive until the next load or
// reset. ResetBoard runs first because it also clears session, which is set right after it.
void PuzzleController::Load(GameSession& game) {
    ResetBoard();
    session = &game;
    // A fresh board is scrambled before its tiles are placed: they are built where the walk
    // left them.
    game.ScrambleFresh(useShuffle ? &SeededRandom::Shared() : nullptr);
    const Board& board = game.board;
    int rows = board.Rows(), columns = board.Columns();
    size = {rows, columns};
    matrixGrid = Array2D<GridCell*>(rows, columns, nullptr);
    matrixNumber = Array2D<BaseTile*>(rows, columns, nullptr);

    // The holders are laid out as grids by child order, so every cell, holes included, adds one
    // piece to each of the three holders, row by row.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* outline = TakePiece("OutlineCell", *outlineHolder)->Get<OutlineCell>();
            outlineCells.push_back(outline);
            auto* cell = TakePiece("GridCell", *gridHolder)->Get<GridCell>();
            cell->Init(*outline);
            matrixGrid.At(r, c) = cell;
            const TileData& data = board.matrix.At(r, c);
            BaseTile* tile = nullptr;
            switch (data.kind) {
            case TileKind::Hole:
                cell->Hide();
                tile = TakePiece("BaseTile", *numberHolder)->Get<BaseTile>();
                tile->Init(*this, CODE_HOLE);
                tile->MarkEmpty();
                break;
            case TileKind::Block:
                tile = TakePiece("BlockTile", *numberHolder)->Get<BlockTile>();
                tile->Init(*this, CODE_BLOCK);
                break;
            case TileKind::Number: {
                auto* number = TakePiece("NumberTile", *numberHolder)->Get<NumberTile>();
                number->Init(*this, data.tileId);
                if (data.isBlank)
                    number->SetBlank();
                else
                    number->SetIndex(data.index);
                tile = number;
                break;
            }
            case TileKind::None:
                // A cell of a code the rules do not know: background and outline, no tile.
                break;
            }
            if (tile) {
                tile->SetCoords({r, c});
                tile->UpdateName();
                matrixNumber.At(r, c) = tile;
            } else {
                // Keep the holders' grids aligned: an invisible stand-in takes the cell.
                tile = TakePiece("BaseTile", *numberHolder)->Get<BaseTile>();
                tile->Init(*this, data.tileId);
                tile->MarkEmpty();
                tile->SetCoords({r, c});
                matrixNumber.At(r, c) = tile;
            }
        }
    // Must be set before LayoutHolders, which picks the font size from it.
    numbers = board.numbers;
    LayoutHolders();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            RefreshGrid({r, c});
    // Raised last, so listeners find tiles, positions and backgrounds in place.
    onLevelLoaded.Raise();
}

// Sizes the board to the tighter direction of numberHolder and needs a loaded board, since it
// divides by the rows and columns. Example: 4 × 4 in an area of 1000 × 1200 gives pitch min(250,
// 300) = 250, cell 231.25, a gap of 18.75 and a corner radius of 37.
void PuzzleController::LayoutHolders() {
    int rows = size.row, columns = size.col;
    Vec2 area = numberHolder->Size();
    float pitch = std::min(area.x / static_cast<float>(columns), area.y / static_cast<float>(rows));
    float cell = pitch * CELL_SHARE;
    // All three holders get the same numbers; any difference would shift tiles against their
    // backgrounds and outline.
    for (Node* holder : {outlineHolder, gridHolder, numberHolder}) {
        auto& grid = holder->GetOrAdd<GridLayout>();
        grid.SetEnabled(true);
        grid.runOnce = true;
        grid.columns = columns;
        grid.fitToHolder = false;
        grid.cellSize = {cell, cell};
        grid.spacing = {pitch - cell, pitch - cell};
        grid.childAlignment = ChildAlignment::UpperCenter;
        // The rows take up rows × pitch minus one gap, so half a gap on top centres them when the
        // height is the tighter direction.
        grid.padding.top = (pitch - cell) / 2;
        grid.Apply();
    }
    metrics = {cell, pitch, BoardOutlineBand(pitch), cell * CORNER_SHARE};
    const Board& board = Model();
    // The outline rule also asks about cells outside the board, such as (-1, -1) for the top-left
    // corner, so Contains has to come before At.
    auto valid = [&board](int r, int c) {
        return board.matrix.Contains(r, c) && board.matrix.At(r, c).kind != TileKind::Hole;
    };
    // One size for every number of the board, small enough that its widest two-digit number
    // stands inside the face's disc with room around it.
    const float numberSize = cell * NumberShare(numbers);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            GridCell* gridCell = matrixGrid.At(r, c);
            gridCell->gridImage->cornerRadius = metrics.cornerRadius;
            gridCell->CheckOutline({r, c}, valid, metrics);
            if (auto* number = dynamic_cast<NumberTile*>(matrixNumber.At(r, c)); number && number->label)
                number->label->fontSize = numberSize;
            if (auto* face = dynamic_cast<FaceTile*>(matrixNumber.At(r, c)); face && face->hintGlow)
                face->hintGlow->cornerRadius = metrics.cornerRadius * 1.2f;
        }
}

// Picks the font size by the highest number on the board, not by each tile's own. With a cell of
// 200, a board up to 8 uses 92, one up to 15 uses 76 and one up to 48 uses 68.
float PuzzleController::NumberShare(int highestNumber) {
    if (highestNumber < 10) return 0.46f;
    return highestNumber < 40 ? 0.38f : 0.34f;
}

// Taken from the background cell and not from the tile, because a tile may be sliding or lifted
// away from its place.
Vec2 PuzzleController::CellPosition(int row, int col) const {
    return matrixGrid.At(row, col)->GetNode().WorldPivot();
}

// MirrorExchange gives a tile its new coordinates when the slide starts, so the coordinates of a
// moving tile are its destination.
bool PuzzleController::HeadedFor(Coords cell) const {
    for (BaseTile* moving : movingTiles)
        if (moving->GetCoords() == cell) return true;
    return false;
}

// Changes model and mirror together, outside the tap path: it raises no event, plays no sound and
// does not check for a win. Returns null, with nothing changed, when either cell is off the board
// or a tile is still sliding into the target.
BaseTile* PuzzleController::Swap(int row, int col, int newRow, int newCol, bool fastMove) {
    if (!session || !matrixNumber.Contains(row, col) || !matrixNumber.Contains(newRow, newCol))
        return nullptr;
    if (HeadedFor({newRow, newCol})) return nullptr;
    session->board.Swap(row, col, newRow, newCol);
    return MirrorExchange(row, col, newRow, newCol, fastMove);
}

// Repeats on the tiles an exchange the model has already made. The order of the cells matters: the
// tile at the first slides, the one at the second jumps. For a tile at (1, 2) and the blank at (1,
// 3), the matrix and both coordinates change at once, the tile slides right and the blank appears
// at (1, 2). Both cells must hold a tile object.
BaseTile* PuzzleController::MirrorExchange(int row, int col, int newRow, int newCol, bool fastMove) {
    BaseTile* from = matrixNumber.At(row, col);
    BaseTile* item = matrixNumber.At(newRow, newCol);
    Vec2 source = CellPosition(row, col), target = CellPosition(newRow, newCol);
    matrixNumber.At(row, col) = item;
    matrixNumber.At(newRow, newCol) = from;
    from->SetCoords({newRow, newCol});
    item->SetCoords({row, col});
    if (fastMove) {
        from->FinishMove();
        from->GetNode().SetWorldPivot(target);
    } else {
        // Listed before DoMove, so the callback finds the entry even if the move ends at once.
        movingTiles.push_back(from);
        // The move's tween lives on the tile, which a reset gives back to its pool.
        ComponentRef<PuzzleController> self(this);
        from->DoMove(target, col != newCol, [self, from] {
            if (PuzzleController* board = self.Get()) {
                // Removes every entry of this tile, because one turned round in mid-slide was
                // added twice. An entry left behind would keep the wait for the celebration from
                // ending.
                board->movingTiles.erase(
                    std::remove(board->movingTiles.begin(), board->movingTiles.end(), from),
                    board->movingTiles.end());
                board->RefreshGrid(from->GetCoords());
            }
        });
        // Both backgrounds show during the slide: the target is not covered until the tile stops,
        // and the source now belongs to the blank. The callback above refreshes the target again
        // at the end.
        RefreshGrid({newRow, newCol});
        RefreshGrid({row, col});
    }
    // The blank never animates.
    item->GetNode().SetWorldPivot(source);
    from->UpdateName();
    item->UpdateName();
    return from;
}

bool PuzzleController::OnPointerDown(BaseTile& tile, const PointerEvent&) {
    if (Solved()) return false;
    return ClickToSwap(tile);
}

// Returns false, with the board unchanged, when there is no session, the tile is still sliding,
// the game is solved or the session refuses the tap. The hint ends before the session is asked, so
// even a refused tap lowers the hinted tile.
bool PuzzleController::ClickToSwap(BaseTile& tile) {
    if (!session || tile.Move() || Solved()) return false;
    EndHint(); // the hinted tile goes back to its cell before anything moves
    // The session decides and counts the move; the tiles then play its exchanges. Every
    // exchange ends on the blank's cell, which no moving tile is heading for (a moving tile
    // stands on its own destination in the model), so none of them is ever refused.
    auto plan = session->Tap(tile.GetCoords());
    if (!plan) return false;
    PlayPlan(*plan);
    return true;
}

// The common end of tap, undo and redo, called after the session has changed. The order of the
// exchanges matters because each one moves the blank: with the blank in column 0, 1 to 0 and then
// 2 to 1 shifts two tiles left, while the reverse order would mix them up. CheckSolve comes last,
// so the move is announced before the win.
void PuzzleController::PlayPlan(const SlidePlan& plan) {
    for (const Exchange& exchange : plan.exchanges)
        MirrorExchange(exchange.from.row, exchange.from.col, exchange.to.row, exchange.to.col, false);
    onTileMove.Raise(Moves());
    SoundPlayer::Play("select");
    GameNotifications::RaiseMove();
    CheckSolve();
}

// Returns whether the wanted state holds, so switching off succeeds even with no peek open, as
// ResetBoard needs. Switching on is refused for a daily board, without a session, or when the goal
// list does not have one entry per cell.
bool PuzzleController::ShowPeek(bool on) {
    if (!on) {
        if (peekHolder) peekHolder->Destroy();
        peekHolder = nullptr;
        for (Node* holder : {gridHolder, numberHolder})
            if (holder) holder->SetActive(true);
        return true;
    }
    const Board& board = Model();
    if (!session || board.isDaily || !puzzleHolder || size.row <= 0 || size.col <= 0 ||
        board.solvedGrid.size() != static_cast<size_t>(size.row * size.col))
        return false;
    if (peekHolder) return true;
    peekHolder = &puzzleHolder->AddChild("peekHolder");
    peekHolder->Stretch();
    // The live tiles step aside (their moves go on unseen), so only the goal shows.
    for (Node* holder : {gridHolder, numberHolder})
        if (holder) holder->SetActive(false);
    Node& cells = peekHolder->AddChild("peekCells");
    cells.Stretch();
    Vec2 area = numberHolder->Size();
    // The same pitch and cell formula as in LayoutHolders; the two must agree for the goal numbers
    // to stand where the live tiles do.
    float pitch = std::min(area.x / static_cast<float>(size.col), area.y / static_cast<float>(size.row));
    float cell = pitch * CELL_SHARE;
    auto& grid = cells.Add<GridLayout>();
    grid.columns = size.col;
    grid.fitToHolder = false;
    grid.cellSize = {cell, cell};
    grid.spacing = {pitch - cell, pitch - cell};
    grid.childAlignment = ChildAlignment::UpperCenter;
    grid.padding.top = (pitch - cell) / 2;
    Color ink = ThemeDataColors::Title();
    for (size_t i = 0; i < board.solvedGrid.size(); ++i) {
        int goal = board.solvedGrid[i];
        // The slot is added before the blank is skipped, because the grid places by child order
        // and would otherwise pull later numbers forward. On a board of 4 columns, i = 5 becomes
        // "peek_1_1".
        Node& slot = cells.AddChild("peek_" + std::to_string(i / static_cast<size_t>(size.col)) + "_" +
                                    std::to_string(i % static_cast<size_t>(size.col)));
        if (goal <= 0) continue; // the blank's goal cell stays empty
        auto& face = slot.Add<Image>();
        Color tileColor = ThemeDataColors::TileColor();
        face.color = {tileColor.r, tileColor.g, tileColor.b, PEEK_FACE_ALPHA};
        face.shape = ImageShape::RoundedRect;
        face.cornerRadius = metrics.cornerRadius;
        face.raycastTarget = false;
        Node& number = slot.AddChild("number");
        number.Stretch();
        auto& label = number.Add<Text>();
        label.text = std::to_string(goal);
        label.font = "NotoSans-Bold";
        label.fontSize = cell * NumberShare(numbers);
        label.color = {ink.r, ink.g, ink.b, PEEK_NUMBER_ALPHA};
        label.alignment = TextAlign::Center;
        label.verticalAlignment = TextVerticalAlign::Middle;
        label.raycastTarget = false;
        label.followsTextSize = false;
    }
    grid.Apply();
    return true;
}

bool PuzzleController::Undo() {
    if (!session || Solved()) return false;
    EndHint();
    // A tile still sliding from the move being taken back turns round from where it is.
    auto plan = session->Undo();
    if (!plan) return false;
    PlayPlan(*plan);
    return true;
}

bool PuzzleController::Redo() {
    if (!session || Solved()) return false;
    EndHint();
    auto plan = session->Redo();
    if (!plan) return false;
    PlayPlan(*plan);
    return true;
}

// Equal distances count as horizontal. A tile at (2, 1) with the blank at (0, 1) and a swipe of
// (3, 40) is vertical, and (2 - 0) × 40 > 0, so it acts as a tap on that tile. A tile still
// sliding falls through to the arrow rule.
bool PuzzleController::OnSwipe(BaseTile& tile, Vec2 delta) {
    if (Solved()) return false;
    auto blank = Model().FindBlank();
    if (!blank) return false;
    Coords at = tile.GetCoords();
    // Canvas y grows upwards, rows grow downwards.
    bool horizontal = std::abs(delta.x) >= std::abs(delta.y);
    bool towardsBlank = horizontal ? (blank->row == at.row && (blank->col - at.col) * delta.x > 0)
                                   : (blank->col == at.col && (at.row - blank->row) * delta.y > 0);
    if (towardsBlank && !tile.Move()) return ClickToSwap(tile);
    // Elsewhere on the board a swipe moves the tile beside the blank its way, as the arrows do.
    if (horizontal) return OnKey(delta.x > 0 ? Key::Right : Key::Left);
    return OnKey(delta.y > 0 ? Key::Up : Key::Down);
}

void PuzzleController::FlashOutline() {
    // The rim lights in the hint colour while the wave crosses the board, then settles back.
    std::vector<ComponentRef<Image>> lines;
    for (OutlineCell* cell : outlineCells)
        if (cell)
            for (Image* line : cell->lines)
                lines.emplace_back(line);
    if (lines.empty() || !outlineHolder) return;
    Color rest = ThemeDataColors::OutlineColor(), lit = ThemeDataColors::HintColor();
    // Holds references instead of plain pointers, because an image may be gone before the sequence
    // ends; such lines are skipped.
    auto paint = [lines, rest, lit](float v) {
        for (const ComponentRef<Image>& ref : lines)
            if (Image* line = ref.Get()) line->color = Lerp(rest, lit, v);
    };
    // Larger boards light up more slowly, to keep pace with the wave: 4 × 4 gives 0.1 × 8 = 0.8,
    // followed by 0.6 to settle.
    float rise = 0.1f * static_cast<float>(size.row + size.col);
    Sequence::Create()
        .Append(Tween::Value(0.0f, 1.0f, std::max(rise, 0.2f), paint).SetEase(Ease::OutSine))
        .Append(Tween::Value(1.0f, 0.0f, 0.6f, paint).SetEase(Ease::InOutSine))
        .BindTo(Owner(*outlineHolder));
}

float PuzzleController::TouchSlop() {
    Engine* engine = Engine::Current();
    if (!engine) return SwipeRule::TouchSlop({}, 1);
    Vec2 screen{static_cast<float>(engine->Options().screenWidth),
                static_cast<float>(engine->Options().screenHeight)};
    return SwipeRule::TouchSlop(screen, engine->GetCanvasScaler().ScaleFactor(screen));
}

// The tile side is worked out as in LayoutHolders and stays 0 while no board is loaded.
bool PuzzleController::IsSwipe(Vec2 delta) const {
    float tileSide = 0;
    if (numberHolder && size.col > 0 && size.row > 0) {
        Vec2 holder = numberHolder->Size();
        tileSide =
            std::min(holder.x / static_cast<float>(size.col), holder.y / static_cast<float>(size.row)) *
            CELL_SHARE;
    }
    return SwipeRule::IsSwipe(delta, TouchSlop(), tileSide);
}

// The step from a cell to the blank when they are side by side, else (0, 0). With the blank at (2,
// 3), cell (2, 2) gives (0, 1), while cell (1, 2) is diagonal, sums to 2 and gives (0, 0).
Coords PuzzleController::BlankStepFrom(Coords cell) const {
    if (!session) return {0, 0};
    auto blank = Model().FindBlank();
    if (!blank) return {0, 0};
    Coords step{blank->row - cell.row, blank->col - cell.col};
    if (std::abs(step.row) + std::abs(step.col) != 1) return {0, 0};
    return step;
}

// A key names the way the tile travels, so the tile is looked up on the opposite side of the
// blank: with the blank at (1, 1), Left moves the tile at (1, 2). Undo and Redo go first because
// they make their own checks.
bool PuzzleController::OnKey(Key key) {
    if (key == Key::Undo) return Undo();
    if (key == Key::Redo) return Redo();
    auto blank = Model().FindBlank();
    if (Solved() || !blank) return false;
    Coords from = *blank;
    switch (key) {
    case Key::Left: // the tile right of the blank slides left
    case Key::A:
        from.col += 1;
        break;
    case Key::Right:
    case Key::D:
        from.col -= 1;
        break;
    case Key::Up: // the tile below the blank slides up
    case Key::W:
        from.row += 1;
        break;
    case Key::Down:
    case Key::S:
        from.row -= 1;
        break;
    default:
        return false;
    }
    // With the blank at an edge the tile's place can lie off the board; the key then does nothing.
    // A hole has a tile object too, so the IsEmpty test below is needed as well.
    if (!matrixNumber.Contains(from.row, from.col)) return false;
    BaseTile* tile = matrixNumber.At(from);
    return tile && !tile->IsEmpty() && ClickToSwap(*tile);
}

// Works the answer out from the board on each call, with the level's rules when the session has a
// level and from the board alone otherwise.
bool PuzzleController::IsSolved() {
    if (!session) return false;
    if (!session->level) return WinCheck::IsSolved(session->board);
    return WinCheck::IsSolved(session->board, *session->level);
}

// The win is announced in two steps: onSolved at once, while the last tile may still be sliding,
// and onGameCompleted through TweenTiles after all tiles have stopped. Without an engine only the
// first happens. The wait is kept in endWait so that a reset can cancel it.
void PuzzleController::CheckSolve() {
    // The session found the board solved with the move that solved it.
    if (!Solved()) return;
    GameLog::Print(GameLog::GAME(), "Solved");
    onSolved.Raise();
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Once the last tile has stopped, the celebration.
    endWait = engine->GetScheduler().WaitUntil([this] { return movingTiles.empty(); },
                                               [this] { TweenTiles(true); }, Owner(GetNode()));
}

void PuzzleController::TweenTiles(bool useCallback) {
    ComponentRef<PuzzleController> self(this);
    // The namespace is spelled out because inside this class TweenTiles means the method. With
    // useCallback false the wave plays but onGameCompleted is not raised.
    korvel::TweenTiles::Play(
        *this,
        [self] {
            SoundPlayer::Play("level_complete");
            if (PuzzleController* board = self.Get()) board->FlashOutline();
        },
        [useCallback] {
            if (useCallback) onGameCompleted.Raise();
        },
        korvel::TweenTiles::DAILY);
}

// A background is hidden only under a resting, numbered or block tile; under a blank, sliding or
// lifted one it shows. Nothing tracks this by itself, so call it whenever one of those states
// changes.
void PuzzleController::RefreshGrid(Coords at) {
    if (!matrixGrid.Contains(at.row, at.col)) return;
    GridCell* cell = matrixGrid.At(at);
    BaseTile* tile = matrixNumber.At(at);
    if (!cell || !cell->gridImage) return;
    bool covered = tile && !tile->IsEmpty() && !tile->IsBlank() && !tile->Move() && !tile->Lifted();
    cell->gridImage->SetEnabled(!covered);
}

nlohmann::ordered_json PuzzleController::StateJson() const {
    std::string rows;
    // Rows are joined with a bar between them: rows a and b give "a|b".
    for (const auto& row : Model().GetPuzzleData())
        rows += (rows.empty() ? "" : "|") + row;
    nlohmann::ordered_json state;
    state["rows"] = rows;
    state["size"] = {size.row, size.col};
    std::shared_ptr<Level> level = CurrentLevelLoaded();
    state["type"] = level && level->IsDaily() ? "daily" : level ? GameTypeLowerName(level->gameType) : "";
    state["moves"] = Moves();
    state["time"] = session ? session->time : 0.0f;
    state["solved"] = Solved();
    return state;
}

void PuzzleController::FinishMovesForBench() {
    // The loop relies on FinishMove running the callback from MirrorExchange, which takes the tile
    // off the list.
    while (!movingTiles.empty())
        movingTiles.back()->FinishMove();
}

// hintTile doubles as the lock that allows one hint at a time. hintMoving is set while the tile
// rises and again while it returns, and hintActived from the end of the rise until the hint is
// over. A refused hint returns before usedHint is set and costs the player nothing.
bool PuzzleController::ShowHint(Coords cell, float seconds) {
    if (!session || Solved() || hintTile || !matrixNumber.Contains(cell.row, cell.col)) return false;
    BaseTile* tile = matrixNumber.At(cell);
    if (!tile || tile->IsEmpty() || tile->IsBlank() || tile->Move()) return false;
    hintTile = tile;
    hintMoving = true;
    // A game that showed a hint counts its win, but sets no best time or fewest moves.
    session->usedHint = true;
    ComponentRef<PuzzleController> self(this);
    tile->DoHint([self] {
        if (PuzzleController* board = self.Get()) {
            board->hintMoving = false;
            board->hintActived = true;
        }
    });
    // Without an engine no return is scheduled, and the tile stays lifted until EndHint.
    if (Engine* engine = Engine::Current())
        hintBack = engine->GetScheduler().Delay(
            seconds,
            [this] {
                if (!hintTile) return;
                BaseTile* lifted = hintTile;
                hintMoving = true;
                ComponentRef<PuzzleController> self(this);
                lifted->DoHintBack([self, lifted] {
                    PuzzleController* board = self.Get();
                    // EndHint may have run and another tile been hinted since; a late callback
                    // must not clear the newer hint.
                    if (!board || board->hintTile != lifted) return;
                    board->hintTile = nullptr;
                    board->hintActived = board->hintMoving = false;
                });
            },
            false, Owner(*this));
    return true;
}

// Ends a hint at once, without the return animation, and does nothing more than cancel the timer
// when no tile is lifted. hintTile is cleared before the tweens are killed, so a late return
// callback fails its check. The tile is then put on its cell and the background refreshed, which
// leaves it at rest before a move starts.
void PuzzleController::EndHint() {
    hintBack.Cancel();
    if (!hintTile) return;
    BaseTile* tile = hintTile;
    hintTile = nullptr;
    hintActived = hintMoving = false;
    Tween::KillTweensOf(tile->GetNode());
    tile->DoHideHint(0, Ease::Linear);
    tile->CompleteHint();
    tile->GetNode().SetWorldPivot(CellPosition(tile->Row(), tile->Col()));
    RefreshGrid(tile->GetCoords());
}

// (-1, -1) stands for no hint, as (0, 0) is a real cell.
Coords PuzzleController::HintTile() const {
    return hintTile ? hintTile->GetCoords() : Coords{-1, -1};
}

BaseTile* PuzzleController::TileShowing(int number) const {
    for (BaseTile* tile : matrixNumber.Cells())
        if (auto* numbered = dynamic_cast<NumberTile*>(tile); numbered && numbered->Index() == number)
            return tile;
    return nullptr;
}

} // namespace korvel
