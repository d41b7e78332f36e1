/*
 * Exports a window of a height grid as text, one point per line, in mm or scaled to inches. Stream
 * failures surface as exceptions, while cancellation is polled through the progress after each row
 * and ends with the partial file deleted.
 */
#include "geometry/io/file_xyz.h"

#include "foundation/text/numtext.h"
#include "foundation/text/path_utils.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/progress_report.h"

#include <fstream>
#include <string>

namespace kelvora {

File_XYZ::File_XYZ(std::filesystem::path path, bool inch) : File(std::move(path)), m_inch(inch) {}

File_XYZ::~File_XYZ() = default;

LoadResult File_XYZ::write(IProgress* progress, const IHeightGrid& grid, const XyzPointWindow& window, int textId)
{
    std::ofstream out;
    // Set before open, so that a failed open throws just as a failed write does.
    out.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    out.open(m_path, std::ios_base::out | std::ios_base::binary | std::ios_base::trunc);
    progresstext::start(progress, textId, toUtf8String(m_path));
    out << "# Kelvora XYZ export\n";

    const double f = m_inch ? 0.03937007874015748 : 1.0;
    const int countFirst = grid.countFirst();
    const int countSecond = grid.countSecond();
    std::string line;
    for (int j = window.startSecond; j < countSecond - window.cutSecond; ++j) {
        for (int i = window.startFirst; i < countFirst - window.cutFirst; ++i) {
            // Coordinates come from the grid index, not the window: with startFirst 10 and dx 0.5
            // the first x is 5 mm, not 0.
            line = numtext::scientific(i * window.dx * f, 6);
            line += ' ';
            line += numtext::scientific(j * window.dy * f, 6);
            line += ' ';
            line += numtext::scientific(grid.value(i, j) * f, 6);
            line += '\n';
            out.write(line.data(), std::streamsize(line.size()));
        }
        if (!progresstext::percentage(progress, 98 * j / countSecond)) {
            // A cancelled export must not leave a file that looks complete.
            out.close();
            remove();
            return LoadResult::Cancelled;
        }
    }
    // Closed explicitly because this last flush can fail: here that throws, whereas the stream's
    // destructor would swallow it.
    out.close();
    return LoadResult::Loaded;
}

} // namespace kelvora
