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

namespace kelvora {

namespace {

enum class ReadState { Outside, InBlocks, InBlock, InEntities };

// Deeper chains of blocks inside blocks are dropped: the expansion recurses once per level.
constexpr int kMaxBlockNesting = 256;

constexpr double kMmPerInch = 25.4;

[[noreturn]] void throwNotANumber(const std::string& text)
{
    throw std::invalid_argument("DXF value is not a number: \"" + text + "\"");
}

} // namespace

DXFFileReader::DXFFileReader(const File& file) : m_file(&file) {}

std::string DXFFileReader::nextLine()
{
    return readLine();
}

double DXFFileReader::readDouble()
{
    const std::string text = nextLine();
    double value = 0.0;
    const numtext::PrefixResult r = numtext::parseDoublePrefix(text, value);
    if (r.status == numtext::ParseStatus::Invalid)
        throwNotANumber(text);
    if (r.status == numtext::ParseStatus::OutOfRange)
        throw std::out_of_range("DXF value is out of range: \"" + text + "\"");
    return value;
}

int DXFFileReader::readInt()
{
    const std::string text = nextLine();
    int value = 0;
    const numtext::PrefixResult r = numtext::parseIntPrefix(text, value);
    if (r.status == numtext::ParseStatus::Invalid)
        throwNotANumber(text);
    if (r.status == numtext::ParseStatus::OutOfRange)
        throw std::out_of_range("DXF value is out of range: \"" + text + "\"");
    return value;
}

int DXFFileReader::readFile(IProgress& progress, bool inch, int progressLimit)
{
    m_inch = inch;
    m_warnings.clear();
    m_expandedItems = 0;
    m_expansionCut = false;
    open(*m_file);
    try {
        const std::uint64_t size = fileSize();
        const std::uint64_t sampleEvery = std::max<std::uint64_t>(1, size / 10000);
        std::uint64_t lineCounter = 0;
        std::int64_t position = 0;

        m_mainBlock->name = kMainBlockName;
        m_blockStack.clear();
        m_blockStack.push_back(m_mainBlock);
        ReadState state = ReadState::Outside;
        bool ok = true;
        bool cancelled = false;

        while (!eof()) {
            m_line = toUpperCopy(nextLine());
            if (lineCounter++ % sampleEvery == 0)
                position = progressPosition();

            bool entity = false;
            switch (state) {
            case ReadState::Outside:
                if (m_line == "BLOCKS")
                    state = ReadState::InBlocks;
                else if (m_line == "ENTITIES")
                    state = ReadState::InEntities;
                break;
            case ReadState::InBlocks:
                if (m_line == "BLOCK") {
                    readBlockHeader();
                    state = ReadState::InBlock;
                } else if (m_line == "ENTITIES") {
                    state = ReadState::InEntities;
                }
                break;
            case ReadState::InBlock:
                if (m_line == "ENDBLK") {
                    if (m_blockStack.size() > 1)
                        m_blockStack.pop_back();
                    state = ReadState::InBlocks;
                } else {
                    entity = true;
                }
                break;
            case ReadState::InEntities:
                entity = true;
                break;
            }

            if (entity) {
                if (m_line == "INSERT") {
                    ok = readInsert();
                } else {
                    const int r = readEntity(m_line, progress, size, progressLimit);
                    ok = r != 0;
                    if (r == -1) {
                        cancelled = true;
                        break;
                    }
                }
                position = progressPosition();
            }

            if (!eof()) {
                const int percent =
                    size == 0 ? 0
                              : static_cast<int>(static_cast<double>(position) * progressLimit / static_cast<double>(size));
                if (!progress.setPercentage(percent)) {
                    cancelled = true;
                    break;
                }
            }
            if (!ok)
                break;
        }

        std::vector<const DXFBlock*> expanding;
        expandInserts(*m_mainBlock, expanding);

        int result = 0;
        if (cancelled)
            result = 1;
        else if (!ok)
            result = 7;
        else if (m_mainBlock->itemCount() == 0)
            result = 9;
        close();
        progress.setPercentage(progressLimit);
        return result;
    } catch (...) {
        close();
        throw;
    }
}

void DXFFileReader::readBlockHeader()
{
    DXFBlock* block = createBlock();
    m_blockStack.push_back(block);
    int code = 0;
    while (readGroupCode(code) && code != 0) {
        switch (code) {
        case 2:
            block->name = nextLine();
            break;
        case 10:
            block->basePoint.x = readDouble();
            break;
        case 20:
            block->basePoint.y = readDouble();
            break;
        case 30:
            block->basePoint.z = readDouble();
            break;
        default:
            skipLine();
            break;
        }
    }
}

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
    const bool named = !insert.blockName.empty();
    currentBlock()->inserts.push_back(std::move(insert));
    return named;
}

void DXFFileReader::expandInserts(DXFBlock& block, std::vector<const DXFBlock*>& expanding)
{
    expanding.push_back(&block);
    while (!block.inserts.empty()) {
        const InsertRecord insert = block.inserts.front();
        block.inserts.pop_front();
        if (insert.blockName.empty())
            continue;
        DXFBlock* source = findBlock(insert.blockName);
        if (!source)
            continue;
        if (std::find(expanding.begin(), expanding.end(), source) != expanding.end()) {
            addWarning("Block \"" + insert.blockName + "\" inserts itself; the insert was dropped.");
            continue;
        }
        if (static_cast<int>(expanding.size()) >= kMaxBlockNesting) {
            addWarning("Blocks are nested too deeply at block \"" + insert.blockName +
                       "\"; the insert was dropped.");
            continue;
        }
        expandInserts(*source, expanding);
        // An array without rows or columns copies nothing; its other count may still be huge.
        if (insert.columnCount <= 0 || insert.rowCount <= 0)
            continue;

        const double unit = m_inch ? kMmPerInch : 1.0;
        Matrix4x4 m;
        m.translate(source->basePoint * -unit);
        m.scale(insert.scale.x, insert.scale.y, insert.scale.z);
        m.rotateZ(insert.rotation * DEG_TO_RAD);
        m.translate(insert.position * unit);
        const std::int64_t copyCost = std::max(1, source->itemCount());
        for (int c = 0; c < insert.columnCount && !m_expansionCut; ++c) {
            for (int r = 0; r < insert.rowCount; ++r) {
                if (m_expandedItems + copyCost > kMaxExpandedItems) {
                    if (!m_expansionCut)
                        addWarning("The block inserts ask for too many copies; the expansion was cut short.");
                    m_expansionCut = true;
                    break;
                }
                m_expandedItems += copyCost;
                Matrix4x4 placed = m;
                placed.translate(c * insert.columnSpacing * unit, r * insert.rowSpacing * unit, 0.0);
                insertBlock(insert, *source, placed, block);
            }
        }
    }
    expanding.pop_back();
}

} // namespace kelvora
