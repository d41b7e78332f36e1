#pragma once
// Writes a grid of heights as an XYZ point file: a header line, then "x y z" per grid point in
// C "%e" form, the first index running fastest, LF line ends. The grid export of the Z-grid
// layer passes its grid through IHeightGrid; there is no XYZ reader.

#include "foundation/core/file.h"
#include "geometry/io/cad_load_result.h"

namespace kelvora {

class IProgress;

// Read access to a two-index grid of heights in mm.
class IHeightGrid {
public:
    virtual ~IHeightGrid() = default;
    virtual int countFirst() const = 0;
    virtual int countSecond() const = 0;
    virtual double value(int first, int second) const = 0;
};

// Which points of the grid are written and how far apart: i from startFirst below
// countFirst - cutFirst, j from startSecond below countSecond - cutSecond.
struct XyzPointWindow {
    double dx = 1.0; // mm between points along the first index
    double dy = 1.0; // mm along the second
    int startFirst = 0;
    int startSecond = 0;
    int cutFirst = 0;
    int cutSecond = 0;
};

class File_XYZ final : public File {
public:
    File_XYZ(std::filesystem::path path, bool inch);
    ~File_XYZ() override;

    // Points (i * dx, j * dy, grid(i, j)) over the window; all three divided by 25.4 with inch.
    // Returns Loaded when written, Cancelled when cancelled through the progress: the partial
    // file is then deleted. Throws std::ios_base::failure when the file cannot be created or
    // written.
    LoadResult write(IProgress* progress, const IHeightGrid& grid, const XyzPointWindow& window, int textId);

private:
    bool m_inch = false;
};

} // namespace kelvora
