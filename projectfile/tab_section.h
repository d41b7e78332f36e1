#pragma once
// The geometry support tabs of a part: the tab method in the part section and, for tabs the
// user placed, one section per tab with its shape name and matrix. Reads the two older
// forms too (other section names and matrix keys; four fixed bridges by corner points).

#include <functional>
#include <string>

namespace kelvora {

class ISettings;
class Matrix4x4;
class Part;
struct SectionReadState;

// Builds a tab of the named shape placed by the matrix and adds it to the part; false when
// the shape is unknown. The default takes the shape from the application's tab shapes.
using TabMaker =
    std::function<bool(Part& part, const std::string& shape, const Matrix4x4& matrix, const std::string& name)>;
TabMaker applicationTabMaker();

void writeGeometryTabs(ISettings& settings, const Part& part, const std::string& partSection);
// Returns 0 or the report bit for tabs that could not be built.
int readGeometryTabs(ISettings& settings, const SectionReadState& state, Part& part, const std::string& partSection,
                     const TabMaker& makeTab = applicationTabMaker());

// "%f" of each entry joined with "|".
std::string matrixRowText(const Matrix4x4& matrix, int row);
// Splits at "|" into the row's entries; extra numbers are ignored, missing ones read as 0.0.
// A piece that is not a number throws std::invalid_argument, one out of range std::out_of_range.
void parseMatrixRow(const std::string& text, Matrix4x4& matrix, int row);

} // namespace kelvora
