#pragma once
// Named pools of reusable node pieces (board tiles, calendar days). Get takes a free
// piece, or makes one more when the pool is empty; Release deactivates a piece, takes it
// out of the tree and keeps it for the next Get. Each piece remembers its pool.
//
// Get and Release move nodes at once: do not call them while a walk over the same parent's
// children is under way.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace korvel {

class Node;

class PoolPiece final : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PoolPiece>(*this); }
    std::string poolName;
};

class Pool {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    Pool() = default;
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Registers (or replaces the factory of) a pool and makes `prewarm` pieces up front.
    void Register(const std::string& name, Factory factory, int prewarm = 0);
    bool Has(const std::string& name) const { return pools.count(name) > 0; }

    // An active piece under parent (appended last); null, logged, for an unknown pool.
    Node* Get(const std::string& name, Node& parent);
    // Returns a piece to its pool; false (logged) for a node that came from no pool here.
    bool Release(Node& piece);

    size_t FreeCount(const std::string& name) const;
    // Pieces made so far by a pool (in use and free).
    size_t CreatedCount(const std::string& name) const;
    void Clear();

private:
    struct Entry {
        Factory factory;
        std::vector<std::unique_ptr<Node>> free;
        size_t created = 0;
    };
    std::unique_ptr<Node> Make(const std::string& name, Entry& entry);

    std::map<std::string, Entry> pools;
};

} // namespace korvel
