/*
 * Stores a part's support tabs as text and builds them again through a TabMaker, so the reading
 * code never adds a tab itself. The method number steers both directions: only method 2 has a
 * count and tab sections, the others are a bare number. Writing uses the current key names alone,
 * while reading picks section words, keys and matrix form by the version flags in
 * SectionReadState. Failed tabs are gathered as a report bit and don't stop the rest.
 */
#include "projectfile/tab_section.h"

#include "foundation/math/matrix4x4.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "foundation/text/numtext.h"
#include "geometry/geometry.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "projectfile/section_read_state.h"
#include "projectfile/stored_counts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kelvora {

namespace {

constexpr int kMatrixSize = 4;

// The tab keys as they hold them: the method and count in the part section, the shape in
// each tab's own section.
struct TabKeys {
    int method = 0;
    int count = 0;
    std::string shape;
};

// Files before 8.0 named the method and the count otherwise.
const StoredKeys<TabKeys>& tabMethodKeys(bool before8_0 = false)
{
    static const StoredKeys<TabKeys> current = {{"GeoSupportTabMethod", &TabKeys::method}};
    static const StoredKeys<TabKeys> older = {{"SupportBlockType", &TabKeys::method}};
    return before8_0 ? older : current;
}

const StoredKeys<TabKeys>& tabCountKeys(bool before8_0 = false)
{
    static const StoredKeys<TabKeys> current = {{"NumberOfGeoSupportTabs", &TabKeys::count}};
    static const StoredKeys<TabKeys> older = {{"NumberOfSupports", &TabKeys::count}};
    return before8_0 ? older : current;
}

const StoredKeys<TabKeys>& tabShapeKeys()
{
    static const StoredKeys<TabKeys> keys = {{"Shape", &TabKeys::shape}};
    return keys;
}

std::string matrixRowKey(int row)
{
    return "MatrixRow" + std::to_string(row);
}

// Writer and reader both build the name here, so they agree on it: section "P", word "Support" and
// index 2 give "P Support2".
std::string tabSectionName(const std::string& partSection, const std::string& word, int index)
{
    return partSection + " " + word + std::to_string(index);
}

std::string tabSectionWord(const SectionReadState& state)
{
    // The older flag is tested first, because a file from before 7.0 is also from before 8.0 and
    // would otherwise get "Support".
    if (state.before7_0)
        return "Geometry";
    return state.before8_0 ? "Support" : "GeoSupportTab";
}

// std::stod's rules and faults: a leading number is taken, the rest ignored.
double toDouble(const std::string& piece)
{
    double value = 0.0;
    const numtext::PrefixResult prefix = numtext::parseDoublePrefix(piece, value);
    if (prefix.status == numtext::ParseStatus::Invalid)
        throw std::invalid_argument("invalid stod argument");
    if (prefix.status == numtext::ParseStatus::OutOfRange)
        throw std::out_of_range("stod argument out of range");
    return value;
}

// Three stored forms lead to the same matrix. The entry in row 1, column 2 is the third piece of
// "MatrixRow1" in current files, "Matrix[1][2]" before 8.0 and "matrix[6]" before 7.0, where 6 is
// 1 * 4 + 2.
Matrix4x4 readTabMatrix(ISettings& settings, const SectionReadState& state)
{
    Matrix4x4 matrix;
    for (int row = 0; row < kMatrixSize; ++row) {
        if (!state.before8_0) {
            parseMatrixRow(settings.getString(matrixRowKey(row), ""), matrix, row);
            continue;
        }
        for (int column = 0; column < kMatrixSize; ++column) {
            const std::string key = state.before7_0
                                        ? "matrix[" + std::to_string(row * kMatrixSize + column) + "]"
                                        : "Matrix[" + std::to_string(row) + "][" + std::to_string(column) + "]";
            matrix.m[row][column] = settings.getDouble(key, 0.0);
        }
    }
    return matrix;
}

int readTabSections(ISettings& settings, const SectionReadState& state, Part& part, const std::string& partSection,
                    int count, const TabMaker& makeTab)
{
    int result = 0;
    const std::string word = tabSectionWord(state);
    for (int i = 0; i < count; ++i) {
        settings.beginGroup(tabSectionName(partSection, word, i));
        TabKeys keys;
        readStoredKeys(settings, tabShapeKeys(), keys, TabKeys());
        const std::string& shape = keys.shape;
        // A section without a shape name is passed over without setting the report bit; only a
        // shape that makeTab refuses sets it. Either way the loop goes on to the next index.
        if (!shape.empty()) {
            const Matrix4x4 matrix = readTabMatrix(settings, state);
            if (!makeTab(part, shape, matrix, ""))
                result |= report::TabsNotLoaded;
        }
        // Must be reached for skipped tabs too, or the next section name would be opened inside
        // this group.
        settings.endGroup();
    }
    return result;
}

// Turns eight stored corner points into one tab. Corners running from 10 to 30 in x give a scale
// of 20 and a centre of 20 on that axis. The order of the points doesn't matter, as only the
// smallest and largest value per axis are kept. A bridge that isn't enabled is no failure and
// returns 0.
int readBridge(ISettings& settings, Part& part, const std::string& name, const TabMaker& makeTab)
{
    if (!settings.getBool(name + " enabled", false))
        return 0;
    const int shapeKind = settings.getInt(name + " bridgeShape", 0);
    constexpr double kHuge = std::numeric_limits<double>::max();
    // The limits start inverted, so the first point replaces both of them whatever its sign.
    double lo[3] = {kHuge, kHuge, kHuge};
    double hi[3] = {-kHuge, -kHuge, -kHuge};
    static const char* const axes[3] = {"x", "y", "z"};
    for (int point = 1; point <= 8; ++point) {
        for (int axis = 0; axis < 3; ++axis) {
            const double v = settings.getDouble(name + " Point" + std::to_string(point) + " " + axes[axis], 0.0);
            lo[axis] = std::min(lo[axis], v);
            hi[axis] = std::max(hi[axis], v);
        }
    }
    // The unit shape scaled to the corners' extent, its centre placed like the geometry.
    Matrix4x4 matrix;
    matrix.scale(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
    double cx = (lo[0] + hi[0]) / 2.0, cy = (lo[1] + hi[1]) / 2.0, cz = (lo[2] + hi[2]) / 2.0;
    // Only the centre goes through the part's geometry transform; the extents used for the scale
    // stay as stored.
    part.geometrySettings().transform().transformPoint(cx, cy, cz);
    matrix.translate(cx, cy, cz);
    // Shape number 0 is a block, and every other number is taken as a cylinder.
    int result = makeTab(part, shapeKind == 0 ? "Block" : "Cylinder", matrix, name) ? 0 : report::TabsNotLoaded;
    const KvProject* project = part.project();
    // Sets the bit even if the tab was made: the part centres its geometry, but the project has no
    // geometry data present.
    if (part.geometrySettings().centeringGeometry() && project && !project->isGeometryDataPresent())
        result |= report::TabsNotLoaded;
    return result;
}

} // namespace

TabMaker applicationTabMaker()
{
    return [](Part& part, const std::string& shape, const Matrix4x4& matrix, const std::string& name) {
        return part.geometryTabSettings().addTab(shape, matrix, name);
    };
}

std::string matrixRowText(const Matrix4x4& matrix, int row)
{
    std::string text;
    for (int column = 0; column < kMatrixSize; ++column) {
        if (column > 0)
            text += '|';
        text += numtext::fixed(matrix.get(row, column));
    }
    return text;
}

// Each pass takes one piece and moves start behind its bar. "1|2" gives 1 and 2, then start is 4,
// past the length of 3, and the last two columns become 0.0.
void parseMatrixRow(const std::string& text, Matrix4x4& matrix, int row)
{
    std::size_t start = 0;
    for (int column = 0; column < kMatrixSize; ++column) {
        if (start > text.size()) {
            matrix.m[row][column] = 0.0;
            continue;
        }
        const std::size_t bar = text.find('|', start);
        const std::size_t end = bar == std::string::npos ? text.size() : bar;
        matrix.m[row][column] = toDouble(text.substr(start, end - start));
        start = bar == std::string::npos ? text.size() + 1 : bar + 1;
    }
}

void writeGeometryTabs(ISettings& settings, const Part& part, const std::string& partSection)
{
    TabKeys keys;
    keys.method = part.geometryTabMethod();
    writeStoredKeys(settings, tabMethodKeys(), keys);
    // The method is already written here, so a reader finds it even when no tabs follow. Without
    // active tabs the count key isn't written, and the reader's default count of 0 then applies.
    if (!part.hasActiveTabs() || part.geometryTabMethod() != 2)
        return;
    const GeometryCollection& tabs = part.geometryTabs();
    keys.count = tabs.count();
    writeStoredKeys(settings, tabCountKeys(), keys);
    for (int i = 0; i < tabs.count(); ++i) {
        const Geometry* tab = tabs.get(i);
        settings.beginGroup(tabSectionName(partSection, "GeoSupportTab", i));
        // The same keys object serves every tab; only the shape table is written inside the group,
        // so method and count don't get repeated there.
        keys.shape = tab->getTabShape();
        writeStoredKeys(settings, tabShapeKeys(), keys);
        for (int row = 0; row < kMatrixSize; ++row)
            settings.setString(matrixRowKey(row), matrixRowText(tab->getMatrix(), row));
        settings.endGroup();
    }
}

int readGeometryTabs(ISettings& settings, const SectionReadState& state, Part& part, const std::string& partSection,
                     const TabMaker& makeTab)
{
    TabKeys keys;
    readStoredKeys(settings, tabMethodKeys(state.before8_0), keys, TabKeys());
    const int method = keys.method;
    if (method != 2) {
        // Methods 1 and 3 are kept and anything else unknown falls back to 0, so a stored 7
        // becomes 0.
        part.setGeometryTabMethod(method == 1 || method == 3 ? method : 0);
        return 0;
    }
    int result = 0;
    if (state.before6_0) {
        for (const char* bridge : {"LeftBridge", "RightBridge", "FrontBridge", "BackBridge"})
            result |= readBridge(settings, part, bridge, makeTab);
    } else {
        readStoredKeys(settings, tabCountKeys(state.before8_0), keys, TabKeys());
        // The loop runs on the bounded value and not on the number as stored; zero or less reads
        // no sections.
        const int count = boundedBySections(settings, keys.count);
        if (count > 0)
            result |= readTabSections(settings, state, part, partSection, count, makeTab);
    }
    // Set once the tabs are added, and also when none could be built, so the part keeps the stored
    // choice. The boundings follow last because they are to take in the finished tabs.
    part.setGeometryTabMethod(2);
    if (part.hasActiveTabs())
        part.updateBoundings(true);
    return result;
}

} // namespace kelvora
