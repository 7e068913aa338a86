/*
 * Owns idle nodes in free lists by pool name and passes that ownership to a parent node and back.
 * Make tags each piece with its pool's name, and Release uses the tag to find the list it returns
 * to. A pool has to be registered before Get can serve it.
 */
#include "platform/Pool.h"

#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace korvel {

Pool::~Pool() = default;

std::unique_ptr<Node> Pool::Make(const std::string& name, Entry& entry) {
    std::unique_ptr<Node> piece = entry.factory ? entry.factory() : nullptr;
    // A failed make leaves the created count unchanged.
    if (!piece) return nullptr;
    piece->GetOrAdd<PoolPiece>().poolName = name;
    ++entry.created;
    return piece;
}

void Pool::Register(const std::string& name, Factory factory, int prewarm) {
    // Registering a name again keeps its free pieces and count, so Get hands out the old pieces
    // before the new factory is used.
    Entry& entry = pools[name];
    entry.factory = std::move(factory);
    for (int i = 0; i < prewarm; ++i)
        if (auto piece = Make(name, entry)) {
            piece->SetActive(false);
            entry.free.push_back(std::move(piece));
        }
}

Node* Pool::Get(const std::string& name, Node& parent) {
    auto it = pools.find(name);
    if (it == pools.end()) {
        LogStream::Write(LogType::Error, "No pool named " + name);
        return nullptr;
    }
    Entry& entry = it->second;
    std::unique_ptr<Node> piece;
    if (!entry.free.empty()) {
        // The piece released last is reused first.
        piece = std::move(entry.free.back());
        entry.free.pop_back();
    } else {
        piece = Make(name, entry); // grows by one
    }
    if (!piece) {
        LogStream::Write(LogType::Error, "Pool " + name + " could not make a piece");
        return nullptr;
    }
    // Placed first, then switched on: its components wake once, under their new parent.
    Node& placed = parent.AddChild(std::move(piece));
    placed.SetActive(true);
    return &placed;
}

bool Pool::Release(Node& piece) {
    auto* tag = piece.Get<PoolPiece>();
    auto it = tag ? pools.find(tag->poolName) : pools.end();
    // This also catches a tagged piece whose pool was cleared; it stays where it is.
    if (it == pools.end() || piece.IsDestroyed()) {
        LogStream::Write(LogType::Error, "Released " + piece.Path() + ", which belongs to no pool here");
        return false;
    }
    // Its old animations must not play on in its next use.
    piece.Visit([](Node& n) {
        Tween::KillTweensOf(n);
        return true;
    });
    // Ownership is taken from the parent, so a piece without one cannot be stored.
    if (!piece.Parent()) {
        LogStream::Write(LogType::Error, "Released " + piece.name + ", which is not in the tree");
        return false;
    }
    piece.SetActive(false); // switched off before it leaves, so it never runs parked
    std::unique_ptr<Node> owned = piece.Parent()->RemoveChild(piece);
    it->second.free.push_back(std::move(owned));
    return true;
}

size_t Pool::FreeCount(const std::string& name) const {
    auto it = pools.find(name);
    return it == pools.end() ? 0 : it->second.free.size();
}

size_t Pool::CreatedCount(const std::string& name) const {
    auto it = pools.find(name);
    return it == pools.end() ? 0 : it->second.created;
}

void Pool::Clear() {
    // Destroys the free pieces only. Those in use stay with their parents, and Release refuses
    // them until their pool name is registered again.
    pools.clear();
}

} // namespace korvel
