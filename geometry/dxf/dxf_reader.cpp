/*
 * Turns a DXF file into filled blocks in two phases. The scan in readFile tracks its section with
 * a small state machine, passes entities to the format and only records inserts; the expansion
 * then starts from the main block, with copyInsert and copyBlock calling each other down the
 * nesting. Expansion waits for the end of the scan, so a block may be defined after an insert that
 * names it. Both phases share per-read counters that readFile resets, and the main block must be
 * set before it is called. A cut by a budget travels back up as false or as fewer whole copies
 * than asked.
 */
#include "geometry/dxf/dxf_reader.h"

#include "foundation/core/file.h"
#include "foundation/core/progress.h"
#include "foundation/math/angles.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/text/numtext.h"
#include "foundation/text/string_utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kelvora {

namespace {

// InBlocks lies between definitions, InBlock inside one. InEntities is never left: every later
// name up to EOF, section names included, goes to readInsert or the format.
enum class ReadState { Outside, InBlocks, InBlock, InEntities };

// Deeper chains of blocks inside blocks are dropped: the expansion recurses once per level.
constexpr int kMaxBlockNesting = 256;

// Applied to base points, insert positions and array spacings during expansion; scale factors have
// no unit and stay as read.
constexpr double kMmPerInch = 25.4;

// Throws for a value line that holds no number, or one out of range.
void checkParsed(numtext::ParseStatus status, const std::string& text)
{
    if (status == numtext::ParseStatus::Invalid)
        throw std::invalid_argument("DXF value is not a number: \"" + text + "\"");
    if (status == numtext::ParseStatus::OutOfRange)
        throw std::out_of_range("DXF value is out of range: \"" + text + "\"");
}

// Only the parse status is checked, not how much of the line was consumed, so text after the
// number does not throw.
int toInt(const std::string& text)
{
    int value = 0;
    checkParsed(numtext::parseIntPrefix(text, value).status, text);
    return value;
}

} // namespace

// Keeps a pointer, not a copy: the file must outlive every readFile call.
DXFFileReader::DXFFileReader(const File& file) : m_file(&file) {}

std::string DXFFileReader::nextLine()
{
    return readLine();
}

// Parses a prefix first and looks at the character that stopped it; only a comma there leads to a
// second attempt.
double DXFFileReader::readDouble()
{
    const std::string text = nextLine();
    double value = 0.0;
    const numtext::PrefixResult read = numtext::parseDoublePrefix(text, value);
    checkParsed(read.status, text);
    // A writer that followed a comma locale puts "2,5" for 2.5; read as far as the comma it
    // would silently become 2.
    if (read.consumed < text.size() && text[read.consumed] == ',') {
        std::string dotted = trimmedCopy(text);
        const std::size_t comma = dotted.find(',');
        dotted[comma] = '.';
        double withPoint = 0.0;
        // The comma must come before any point or exponent, and the whole text must then parse.
        // "2,5" gives 2.5; "1.5,2" has its point first and stays 1.5.
        if (dotted.find_first_of(".eE") == comma && numtext::parseDouble(dotted, withPoint)) {
            // The text holds the closing quote but not the opening one, which the warning in
            // readFile supplies: 2,5" as 2.5.
            if (m_decimalCommas++ == 0)
                m_firstDecimalComma = trimmedCopy(text) + "\" as " + numtext::toText(withPoint);
            value = withPoint;
        }
    }
    return value;
}

int DXFFileReader::readInt()
{
    return toInt(nextLine());
}

int DXFFileReader::readCode()
{
    const int code = readInt();
    // Stores the line count rather than a flag, so the mark expires by itself as soon as another
    // line is read.
    if (code == 0)
        m_zeroCodeLines = linesRead();
    return code;
}

// The name must already be upper case, as the scan compares it unchanged. It is taken in place of
// the next line, so no line is consumed for it.
void DXFFileReader::resumeAtEntity(std::string upperName)
{
    m_resumeName = std::move(upperName);
    m_resume = true;
}

bool DXFFileReader::atEntityName() const
{
    return m_zeroCodeLines == linesRead();
}

// Clears what the previous read left in the reader's counters and warnings; the two budgets keep
// their settings. Any exception closes the file and is passed on.
LoadResult DXFFileReader::readFile(IProgress& progress, bool inch, int progressLimit)
{
    m_inch = inch;
    m_warnings.clear();
    m_expandedPoints = 0;
    m_expandedItems = 0;
    m_cutInserts = 0;
    m_cutByPoints = false;
    m_visitedInserts = 0;
    m_refusedInserts.clear();
    m_decimalCommas = 0;
    m_resume = false;
    open(*m_file);
    // A count no file reaches, so the first line is read as a group code and not as an entity
    // name.
    m_zeroCodeLines = ~std::uint64_t(0);
    try {
        const std::uint64_t size = fileSize();
        // Refreshes the position about every size / 10000 passes: 500 for a file of 5,000,000
        // bytes. The minimum of 1 keeps the modulo below from dividing by zero for small files.
        const std::uint64_t sampleEvery = std::max<std::uint64_t>(1, size / 10000);
        std::uint64_t lineCounter = 0;
        std::int64_t position = 0;

        m_mainBlock->name = kMainBlockName;
        m_blockStack.clear();
        // The main block stays at the bottom of the stack, so currentBlock returns it whenever no
        // definition is open.
        m_blockStack.push_back(m_mainBlock);
        ReadState state = ReadState::Outside;
        bool sectionStart = false; // the last entity was SECTION: its group 2 names the section
        bool ok = true;
        bool cancelled = false;

        while (!eof()) {
            if (lineCounter++ % sampleEvery == 0)
                position = progressPosition();

            // Between entities, and after an entity the format left unread, the file is read
            // as code / value pairs; values are never taken for entity names.
            bool named = m_resume || atEntityName();
            if (!named) {
                const std::string codeText = nextLine();
                // Tested before toInt, which would throw on the empty text. An empty code line
                // with more lines after it still throws.
                if (codeText.empty() && eof())
                    break; // blank lines at the end
                const int code = toInt(codeText);
                if (code == 0) {
                    m_zeroCodeLines = linesRead();
                    named = true;
                } else if (code == 2 && sectionStart) {
                    const std::string section = toUpperCopy(nextLine());
                    if (section == "BLOCKS" && state == ReadState::Outside)
                        state = ReadState::InBlocks;
                    else if (section == "ENTITIES" && state != ReadState::InBlock)
                        state = ReadState::InEntities;
                } else {
                    skipLine();
                }
            }

            bool entity = false;
            if (named) {
                if (m_resume) {
                    m_line = std::move(m_resumeName);
                    m_resume = false;
                } else {
                    m_line = toUpperCopy(nextLine());
                }
                if (m_line == "EOF")
                    break;
                // Set anew at each name, so a group 2 belonging to any other entity is never taken
                // for a section name.
                sectionStart = m_line == "SECTION" && state != ReadState::InEntities;
                switch (state) {
                case ReadState::Outside:
                case ReadState::InBlocks:
                    if (state == ReadState::InBlocks && m_line == "BLOCK") {
                        readBlockHeader();
                        state = ReadState::InBlock;
                    }
                    break;
                case ReadState::InBlock:
                    if (m_line == "ENDBLK") {
                        // Keeps the main block on the stack whatever ENDBLK lines the file holds.
                        if (m_blockStack.size() > 1)
                            m_blockStack.pop_back();
                        state = ReadState::InBlocks;
                    } else {
                        entity = true;
                    }
                    break;
                case ReadState::InEntities: entity = true; break;
                }
            }

            if (entity) {
                if (m_line == "INSERT") {
                    ok = readInsert();
                } else {
                    const int r = readEntity(m_line, progress, size, progressLimit);
                    ok = r != 0;
                    // Cancelling leaves ok true, as only 0 is a read error; the separate flag
                    // decides the result.
                    if (r == -1) {
                        cancelled = true;
                        break;
                    }
                }
                position = progressPosition();
            }

            if (!eof()) {
                // Scales to the caller's share of the progress: position 500 of 2000 with a limit
                // of 80 gives 20.
                const int percent =
                    size == 0
                        ? 0
                        : static_cast<int>(static_cast<double>(position) * progressLimit / static_cast<double>(size));
                if (!progress.setPercentage(percent)) {
                    cancelled = true;
                    break;
                }
            }
            if (!ok)
                break;
        }

        // Runs after a cancelled or failed scan too, on the inserts recorded so far. It must
        // precede the itemCount test below, or a drawing made only of inserts would count as
        // Empty.
        std::vector<const DXFBlock*> expanding;
        expandInserts(*m_mainBlock, expanding);
        // expandInserts has already described the first cut, so three cuts add "2 more" here.
        if (m_cutInserts > 1)
            addWarning(numtext::toText(m_cutInserts - 1) + " more block inserts were cut short the same way.");
        if (m_decimalCommas > 0)
            addWarning("Read " + numtext::toText(m_decimalCommas)
                       + " numbers written with a decimal comma as decimal numbers (the first, \"" + m_firstDecimalComma
                       + ").");

        LoadResult result = LoadResult::Loaded;
        if (cancelled)
            result = LoadResult::Cancelled;
        else if (!ok)
            result = LoadResult::Unreadable;
        else if (m_mainBlock->itemCount() == 0)
            result = LoadResult::Empty;
        close();
        progress.setPercentage(progressLimit);
        return result;
    } catch (...) {
        close();
        throw;
    }
}

// Pushes the new block before reading its groups, so the entities and inserts that follow land in
// it until ENDBLK. The base point stays in file units; copyInsert converts it.
void DXFFileReader::readBlockHeader()
{
    DXFBlock* block = createBlock();
    m_blockStack.push_back(block);
    int code = 0;
    while (readGroupCode(code) && code != 0) {
        switch (code) {
        case 2: block->name = nextLine(); break;
        case 10: block->basePoint.x = readDouble(); break;
        case 20: block->basePoint.y = readDouble(); break;
        case 30: block->basePoint.z = readDouble(); break;
        default: skipLine(); break;
        }
    }
}

// Records the insert without looking up its block. False for a missing name ends the scan as
// Unreadable.
bool DXFFileReader::readInsert()
{
    InsertRecord insert;
    int code = 0;
    while (readGroupCode(code) && code != 0) {
        switch (code) {
        case 2: insert.blockName = nextLine(); break;
        case 8: insert.layer = nextLine(); break;
        case 10: insert.position.x = readDouble(); break;
        case 20: insert.position.y = readDouble(); break;
        case 30: insert.position.z = readDouble(); break;
        case 41: insert.scale.x = readDouble(); break;
        case 42: insert.scale.y = readDouble(); break;
        case 43: insert.scale.z = readDouble(); break;
        case 44: insert.columnSpacing = readDouble(); break;
        case 45: insert.rowSpacing = readDouble(); break;
        case 50: insert.rotation = readDouble(); break;
        case 70: insert.columnCount = readInt(); break;
        case 71: insert.rowCount = readInt(); break;
        default: skipLine(); break;
        }
    }
    // Must be taken before the move below, which may empty the name.
    const bool named = !insert.blockName.empty();
    currentBlock()->inserts.push_back(std::move(insert));
    return named;
}

void DXFFileReader::expandInserts(DXFBlock& block, std::vector<const DXFBlock*>& expanding)
{
    // Only what lands in the load is made and counted: a block's inserts are followed through
    // to the entities at every copy, never expanded into the block's definition first.
    expanding.push_back(&block);
    for (const InsertRecord& insert : block.inserts) {
        const CopyCount copied = copyInsert(insert, Matrix4x4(), std::string(), block, expanding);
        if (copied.whole < copied.asked && m_cutInserts++ == 0) {
            // The first cut is named; later ones are only counted, a hostile file may hold many.
            const bool part = copied.cutPart;
            addWarning("Block \"" + insert.blockName + "\" inserted " + numtext::toText(copied.asked)
                       + " times would add too many " + (m_cutByPoints ? "points" : "entities") + "; "
                       + numtext::toText(copied.whole) + (part ? " copies and part of one more" : " copies")
                       + " were loaded.");
        }
    }
    // The copies are now in the block itself; keeping the records would add them again if it were
    // expanded once more.
    block.inserts.clear();
    expanding.pop_back();
}

// A refused or empty insert returns 0 asked and 0 whole, which callers read as nothing to do;
// whole below asked means a budget ran out and stops them.
DXFFileReader::CopyCount DXFFileReader::copyInsert(const InsertRecord& insert, const Matrix4x4& outer,
                                                   const std::string& outerLayer, DXFBlock& target,
                                                   std::vector<const DXFBlock*>& expanding)
{
    CopyCount count;
    // Every insert met costs a little, so that arrays of inserts that copy nothing (of no rows,
    // of a block that does not exist) cannot hold the read either.
    if (++m_visitedInserts > 4 * m_itemBudget) {
        m_cutByPoints = false;
        // One asked and none whole makes every caller up the chain see a cut and stop.
        count.asked = 1;
        return count;
    }
    if (insert.blockName.empty())
        return count;
    const DXFBlock* source = findBlock(insert.blockName);
    if (!source)
        return count;
    // The list holds just the chain from the main block down to here, so a block may be inserted
    // many times side by side but not within itself.
    if (std::find(expanding.begin(), expanding.end(), source) != expanding.end()) {
        // The set's insert succeeds once per name, which limits the warning to one per block; the
        // prefix keeps this case apart from the nesting one.
        if (m_refusedInserts.insert("self:" + insert.blockName).second)
            addWarning("Block \"" + insert.blockName + "\" inserts itself; the insert was dropped.");
        return count;
    }
    if (static_cast<int>(expanding.size()) >= kMaxBlockNesting) {
        if (m_refusedInserts.insert("deep:" + insert.blockName).second)
            addWarning("Blocks are nested too deeply at block \"" + insert.blockName + "\"; the insert was dropped.");
        return count;
    }
    // An array without rows or columns copies nothing; its other count may still be huge.
    if (insert.columnCount <= 0 || insert.rowCount <= 0)
        return count;

    const double unit = m_inch ? kMmPerInch : 1.0;
    Matrix4x4 m;
    // The order matters: base point to the origin, then scale, rotate and place. With base (1,0),
    // scale 2, rotation 180 and position (10,0), point (3,0) goes to (2,0), (4,0), (-4,0) and ends
    // at (6,0).
    m.translate(source->basePoint * -unit);
    m.scale(insert.scale.x, insert.scale.y, insert.scale.z);
    m.rotateZ(insert.rotation * DEG_TO_RAD);
    m.translate(insert.position * unit);
    // The outermost insert on a layer of its own gives the copies its layer.
    const bool ownLayer = !insert.layer.empty() && insert.layer != "0";
    const std::string layer = !outerLayer.empty() ? outerLayer : ownLayer ? insert.layer : std::string();
    InsertRecord placedInsert = insert;
    placedInsert.layer = layer;
    // Widened before multiplying: 100000 by 100000 would overflow an int.
    count.asked = std::int64_t(insert.columnCount) * insert.rowCount;
    expanding.push_back(source);
    for (std::int64_t k = 0; k < count.asked; ++k) {
        // Fills a column before starting the next: with 3 rows, k = 4 is column 1, row 1.
        const int c = int(k / insert.rowCount);
        const int r = int(k % insert.rowCount);
        Matrix4x4 placed = m;
        // Added after the rotation, so the array's grid does not turn with its copies; the outer
        // matrix then moves the grid as a whole.
        placed.translate(c * insert.columnSpacing * unit, r * insert.rowSpacing * unit, 0.0);
        placed.multiply(outer);
        const std::int64_t before = m_expandedItems;
        if (!copyBlock(placedInsert, *source, placed, target, expanding)) {
            count.cutPart = m_expandedItems > before;
            break;
        }
        ++count.whole;
    }
    expanding.pop_back();
    return count;
}

// Copies the source's own items first, then follows its inserts with this copy's matrix and layer,
// so that nested copies go straight into target.
bool DXFFileReader::copyBlock(const InsertRecord& insert, const DXFBlock& source, const Matrix4x4& matrix,
                              DXFBlock& target, std::vector<const DXFBlock*>& expanding)
{
    const std::int64_t madeBefore = m_expandedItems;
    const int items = source.itemCount();
    if (items > 0) {
        const std::int64_t pointsLeft = std::max<std::int64_t>(0, m_expansionBudget - m_expandedPoints);
        const std::int64_t itemsLeft = std::max<std::int64_t>(0, m_itemBudget - m_expandedItems);
        // A block with items but no points is still charged one point per copy.
        const std::int64_t points = std::max<std::int64_t>(1, source.pointCount());
        int fitting = items;
        if (points > pointsLeft || items > itemsLeft) {
            // The copy that passes the budget is cut there: its first entities are loaded.
            const int byPoints = source.itemsWithin(pointsLeft);
            // The tighter budget wins. With one point per item, 100 items, 60 points and 80 items
            // left, 60 are copied and the cut is put down to points; a tie is put down to
            // entities.
            fitting = int(std::min<std::int64_t>(byPoints, itemsLeft));
            m_cutByPoints = byPoints < itemsLeft;
        }
        if (fitting > 0) {
            insertBlock(insert, source, matrix, target, fitting);
            m_expandedPoints += fitting == items ? points : source.pointsOfFirst(fitting);
            m_expandedItems += fitting;
        }
        // A cut copy does not go on to its nested inserts.
        if (fitting < items)
            return false;
    }
    for (const InsertRecord& nested : source.inserts) {
        const CopyCount copied = copyInsert(nested, matrix, insert.layer, target, expanding);
        if (copied.whole < copied.asked)
            return false;
    }
    // A copy that made nothing (a block of nested empty blocks) still costs one entity, so
    // that arrays of nothing cannot hold the read.
    if (m_expandedItems == madeBefore) {
        if (m_expandedItems >= m_itemBudget) {
            m_cutByPoints = false;
            return false;
        }
        // An enclosing copy sees this charge as something made, so it adds none of its own.
        ++m_expandedItems;
    }
    return true;
}

} // namespace kelvora
