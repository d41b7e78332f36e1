#pragma once
// The DXF group-code reader shared by the 2D and 3D DXF formats: it walks the file as group
// code / value pairs, collects BLOCK definitions and INSERT entities itself, hands every other
// entity to the format, and at the end copies each inserted block, transformed, into the block
// holding the insert. Only a value after group code 0 names an entity.

#include "foundation/math/point3d.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_reader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace kelvora {

class File;
class IProgress;
class Matrix4x4;

// One INSERT entity; group codes in brackets.
struct InsertRecord {
    std::string blockName;        // 2
    std::string layer;            // 8
    Point3D position;             // 10, 20, 30
    Point3D scale{1.0, 1.0, 1.0}; // 41, 42, 43
    double rotation = 0.0;        // 50, degrees about Z
    int columnCount = 1;          // 70
    int rowCount = 1;             // 71
    double columnSpacing = 0.0;   // 44, along the parent block's X
    double rowSpacing = 0.0;      // 45, along the parent block's Y
};

// A BLOCK definition (or the ENTITIES section); the formats add what the block holds.
class DXFBlock {
public:
    virtual ~DXFBlock() = default;
    virtual int itemCount() const = 0;
    // What one copy of the block adds to the load, in points: the budget of the insert
    // expansion. By default one point per item.
    virtual std::int64_t pointCount() const { return itemCount(); }
    // How many of the first items fit in the given points, and what the first count items add.
    virtual int itemsWithin(std::int64_t points) const { return int(std::clamp<std::int64_t>(points, 0, itemCount())); }
    virtual std::int64_t pointsOfFirst(int count) const { return count; }

    std::string name;                 // group 2, case kept
    Point3D basePoint;                // groups 10, 20, 30, file units
    std::deque<InsertRecord> inserts; // read inside this block, expanded after the read
};

class DXFFileReader : public FileReader {
public:
    // Name of the block that receives the ENTITIES section.
    static constexpr const char* kMainBlockName = "===mainentitiesblock===";
    // The expansion stops copying once the copies would add this many points in one read:
    // nested arrays multiply, and a few lines of a hostile file could otherwise ask for
    // billions. Counting points, not items, keeps a block of many-point curves from passing.
    static constexpr std::int64_t kMaxExpandedPoints = 16'000'000;
    // The budget of the following reads (tests use small ones).
    void setExpansionBudget(std::int64_t points) { m_expansionBudget = points; }
    // A second budget of the expansion, in items (entities) copied: a format whose items are
    // heavy objects sets one, for the points alone would let millions of them through.
    void setItemBudget(std::int64_t items) { m_itemBudget = items; }

    explicit DXFFileReader(const File& file);
    virtual ~DXFFileReader() = default;

    // Loaded, Cancelled, Unreadable (an entity or an INSERT without a group, or an INSERT
    // without a block name), Empty (nothing read). A group code line, or a numeric value line, that
    // is no number throws std::invalid_argument (std::out_of_range when out of range), as does a
    // group code line missing at the end of a truncated file.
    LoadResult readFile(IProgress& progress, bool inch, int progressLimit);

    // The next line as a number in C-locale notation; see readFile for the exceptions. A
    // decimal comma ("2,5") is read as a point, and the read's warnings say so.
    double readDouble();
    int readInt();
    // The next line as a group code (readInt). The formats' readGroupCode reads through it: a
    // code 0 is remembered, so the scan knows that the next line names an entity.
    int readCode();
    // Ends an entity reader that has already read the name of the entity after its own: the
    // scan goes on with that entity.
    void resumeAtEntity(std::string upperName);

    DXFBlock* currentBlock() const { return m_blockStack.empty() ? nullptr : m_blockStack.back(); }
    const std::string& line() const { return m_line; }
    bool inch() const { return m_inch; }
    // Problems the read mended or skipped (a block inserting itself, an expansion cut short,
    // entities the format refused); the read itself went on.
    const std::vector<std::string>& warnings() const { return m_warnings; }
    void addWarning(std::string text) { m_warnings.push_back(std::move(text)); }

protected:
    // A new empty block of the reader's kind, kept in the reader's list.
    virtual DXFBlock* createBlock() = 0;
    // The first block of the list named exactly name, or null.
    virtual DXFBlock* findBlock(const std::string& name) = 0;
    // The next group code; false when reading must stop.
    virtual bool readGroupCode(int& code) = 0;
    // Called with the upper-cased name of each entity (the value after group code 0) in a block
    // or in ENTITIES: 1 go on, 0 read error, -1 cancelled. The format may read the entity's group
    // codes up to the next code 0 or leave them: the scan skips what is left of an entity.
    virtual int readEntity(const std::string& line, IProgress& progress, std::uint64_t fileSize, int progressLimit) = 0;
    // Copies the first count items of source's own content (not its inserts), transformed by
    // matrix, into target; insert.layer is the layer the copies take ("" keeps their own).
    virtual void insertBlock(const InsertRecord& insert, const DXFBlock& source, const Matrix4x4& matrix,
                             DXFBlock& target, int count) = 0;

    void setMainBlock(DXFBlock* block) { m_mainBlock = block; }
    DXFBlock* mainBlock() const { return m_mainBlock; }

private:
    // What became of one insert's copies: how many it asked for, how many were made whole, and
    // whether the budget cut the next one part way.
    struct CopyCount {
        std::int64_t asked = 0;
        std::int64_t whole = 0;
        bool cutPart = false;
    };

    void readBlockHeader();
    bool readInsert();
    // Copies the inserts of block into it (the main block's, at the end of a read).
    void expandInserts(DXFBlock& block, std::vector<const DXFBlock*>& expanding);
    // The copies of insert, each placed by the insert's matrix and then by outer, into target;
    // expanding holds the blocks being copied (a block met again inserts itself).
    CopyCount copyInsert(const InsertRecord& insert, const Matrix4x4& outer, const std::string& outerLayer,
                         DXFBlock& target, std::vector<const DXFBlock*>& expanding);
    // One copy of source with its own inserts; false when the budget ended it.
    bool copyBlock(const InsertRecord& insert, const DXFBlock& source, const Matrix4x4& matrix, DXFBlock& target,
                   std::vector<const DXFBlock*>& expanding);
    std::string nextLine();
    bool atEntityName() const;

    const File* m_file = nullptr;
    DXFBlock* m_mainBlock = nullptr;
    std::deque<DXFBlock*> m_blockStack;
    std::string m_line;
    std::uint64_t m_zeroCodeLines = ~std::uint64_t(0); // linesRead() just after a code 0 was read
    std::string m_resumeName;                          // an entity name read ahead by a format
    bool m_resume = false;
    bool m_inch = false;
    std::int64_t m_expansionBudget = kMaxExpandedPoints;
    std::int64_t m_expandedPoints = 0;
    std::int64_t m_itemBudget = kMaxExpandedPoints;
    std::int64_t m_expandedItems = 0;
    std::int64_t m_cutInserts = 0; // inserts of this read that copied less than asked
    bool m_cutByPoints = false;    // the last cut was for the points, not the entities
    std::int64_t m_visitedInserts = 0;
    std::set<std::string> m_refusedInserts; // blocks already named as inserting themselves
    std::int64_t m_decimalCommas = 0;       // values of this read written as "2,5"
    std::string m_firstDecimalComma;        // the first of them and what it was read as
    std::vector<std::string> m_warnings;
};

} // namespace kelvora
