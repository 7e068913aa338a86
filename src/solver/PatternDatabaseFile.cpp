/*
 * Turns a set of pattern tables into one checksummed byte file and back. Writing gathers the whole
 * file in a string, hashes it, appends the hash and hands the string over in a single write.
 * Reading goes front to back through a Reader that hashes as it goes, and compares each field with
 * what the caller expects before moving on. The result is all or nothing: the first mismatch drops
 * the tables already read and leaves a reason in `error`.
 */
#include "solver/PatternDatabaseFile.h"

#include <cstring>
#include <fstream>

#include "platform/FileSystem.h"

namespace korvel {

namespace {

constexpr char MAGIC[4] = {'K', 'P', 'D', 'B'};

class Fnv {
public:
    // The hash carries over between calls, so only the order of the bytes counts, not how they are
    // split. That is why one call over the whole buffer in Write matches the many small ones made
    // while reading.
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            hash ^= p[i];
            hash *= 0x100000001b3ull;
        }
    }
    uint64_t Value() const { return hash; }

private:
    uint64_t hash = 0xcbf29ce484222325ull;
};

void PutU8(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
}

// Shifting the value out byte by byte keeps the file the same whatever the machine's byte order:
// 258 becomes 2, 1, 0, 0.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        PutU8(out, (value >> (8 * i)) & 0xFF);
}

// Reads from the file and hashes what it read.
class Reader {
public:
    explicit Reader(std::ifstream& in) : in(in) {}
    // A short read gives false and leaves the hash as it was.
    bool Bytes(void* into, size_t bytes) {
        if (!in.read(static_cast<char*>(into), static_cast<std::streamsize>(bytes))) return false;
        hash.Add(into, bytes);
        return true;
    }
    bool U8(unsigned& value) {
        unsigned char byte = 0;
        if (!Bytes(&byte, 1)) return false;
        value = byte;
        return true;
    }
    bool U32(uint32_t& value) {
        unsigned char b[4];
        if (!Bytes(b, 4)) return false;
        // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would
        // be shifted into the sign bit.
        value = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
        return true;
    }
    uint64_t Hash() const { return hash.Value(); }

private:
    // Held by reference, so Read can go on with the same stream, past the hashing, for the
    // checksum.
    std::ifstream& in;
    Fnv hash;
};

} // namespace

bool PatternDatabaseFile::Write(const std::string& path, int side, int blankGoal,
                                const std::vector<const PatternDatabase*>& tables, std::string& error) {
    std::string out(MAGIC, sizeof MAGIC);
    PutU32(out, VERSION);
    // One-byte fields keep only the low eight bits, so the side, blank cell, table count, group
    // sizes and goal cells must stay below 256.
    PutU8(out, static_cast<unsigned>(side));
    PutU8(out, static_cast<unsigned>(blankGoal));
    PutU8(out, static_cast<unsigned>(tables.size()));
    PutU8(out, 0);
    for (const PatternDatabase* table : tables) {
        PutU8(out, static_cast<unsigned>(table->GroupGoals().size()));
        for (int goal : table->GroupGoals())
            PutU8(out, static_cast<unsigned>(goal));
        PutU32(out, static_cast<uint32_t>(table->Packed().size()));
        out.append(reinterpret_cast<const char*>(table->Packed().data()), table->Packed().size());
    }
    Fnv hash;
    hash.Add(out.data(), out.size());
    // Taken before the loop appends to `out`, so the sum does not cover itself.
    uint64_t sum = hash.Value();
    for (int i = 0; i < 8; ++i)
        PutU8(out, static_cast<unsigned>((sum >> (8 * i)) & 0xFF));
    if (!FileSystem::WriteAtomic(path, out)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

std::vector<std::unique_ptr<PatternDatabase>> PatternDatabaseFile::Read(const std::string& path, int side,
                                                                        int blankGoal,
                                                                        const std::vector<std::vector<int>>& groups,
                                                                        std::string& error) {
    std::vector<std::unique_ptr<PatternDatabase>> tables;
    auto fail = [&](const std::string& why) {
        error = why;
        return std::vector<std::unique_ptr<PatternDatabase>>{};
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("no file " + path);
    Reader read(in);
    char magic[4];
    uint32_t version = 0;
    unsigned fileSide = 0, fileBlank = 0, count = 0, spare = 0;
    if (!read.Bytes(magic, 4) || std::memcmp(magic, MAGIC, 4) != 0) return fail(path + " is not a table file");
    if (!read.U32(version) || version != VERSION)
        return fail(path + " has format version " + std::to_string(version) + ", not " + std::to_string(VERSION));
    if (!read.U8(fileSide) || !read.U8(fileBlank) || !read.U8(count) || !read.U8(spare))
        return fail(path + " ends inside its header");
    if (static_cast<int>(fileSide) != side || static_cast<int>(fileBlank) != blankGoal || count != groups.size())
        return fail(path + " holds the tables of another board");
    int cells = side * side;
    for (const auto& group : groups) {
        unsigned size = 0;
        if (!read.U8(size) || size != group.size()) return fail(path + " holds other groups");
        for (int goal : group) {
            unsigned fileGoal = 0;
            if (!read.U8(fileGoal) || static_cast<int>(fileGoal) != goal) return fail(path + " holds other groups");
        }
        uint32_t bytes = 0;
        // Checked before the allocation, so a damaged length cannot ask for a huge buffer. Three
        // tiles on 16 cells have 16 * 15 * 14 = 3360 placements, hence 1680 bytes.
        if (!read.U32(bytes) || bytes != PatternDatabase::PackedBytes(cells, group.size()))
            return fail(path + " has a table of the wrong size");
        std::vector<uint8_t> packed(bytes);
        if (!read.Bytes(packed.data(), bytes)) return fail(path + " ends inside a table");
        tables.push_back(PatternDatabase::FromPacked(side, side, blankGoal, group, std::move(packed)));
    }
    uint64_t expected = read.Hash();
    unsigned char sum[8];
    // Read straight from the stream, since the stored sum is not part of what was hashed.
    if (!in.read(reinterpret_cast<char*>(sum), 8)) return fail(path + " has no checksum");
    uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
        stored |= uint64_t{sum[i]} << (8 * i);
    if (stored != expected) return fail(path + " is damaged (checksum mismatch)");
    if (in.peek() != std::char_traits<char>::eof()) return fail(path + " has bytes after its checksum");
    return tables;
}

} // namespace korvel
