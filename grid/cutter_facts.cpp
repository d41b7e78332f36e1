/*
 * Trims NO_VALUE from both ends of every cutter row, then tests the run left between them to
 * settle the pruning, gap and holder-tie flags.
 */
#include "grid/cutter_facts.h"

#include "grid/cutter_zgrid.h"

#include <cstddef>

namespace kelvora {

CutterFacts::CutterFacts(const CutterZGrid& g)
{
    rows = g.getNumRows();
    columns = g.getNumColumns();
    cr = rows / 2;
    cc = columns / 2;
    leftEdge.assign(std::size_t(rows), columns);
    rightEdge.assign(std::size_t(rows), -1);
    // With 5 rows, cr is 2 and row 0 mirrors row 4; an even count has no middle row to mirror
    // about.
    bool symmetric = rows % 2 == 1;
    bool runs = true;
    bool centreMax = true;
    for (int i = 0; i < rows; ++i) {
        const double* p = g.row(i);
        int l = 0;
        while (l < columns && p[l] == NO_VALUE)
            ++l;
        int r = columns - 1;
        while (r >= 0 && p[r] == NO_VALUE)
            --r;
        leftEdge[std::size_t(i)] = l;
        rightEdge[std::size_t(i)] = r;
        // An empty row clears no flag; if its mirror row has values, that row's own comparison
        // finds the mismatch.
        if (l > r)
            continue;
        const double centre = p[cc];
        if (centre == NO_VALUE || l > cc || r < cc)
            runs = false;
        for (int j = l; j <= r; ++j) {
            if (p[j] == NO_VALUE)
                runs = false;
            else if (p[j] > centre)
                centreMax = false;
            if (g.isHolderCell(i, j) && j != cc && p[j] >= centre)
                holderMayTieCentre = true;
        }
        if (symmetric) {
            const double* q = g.row(rows - 1 - i);
            for (int j = 0; j < columns; ++j)
                if (p[j] != q[j] || g.isHolderCell(i, j) != g.isHolderCell(rows - 1 - i, j))
                    symmetric = false;
        }
    }
    // The span tree covers only the upper half and bounds columns against the centre, so both
    // halves must match and each row must peak there.
    prunable = symmetric && runs && centreMax;
    gapless = runs;
}

} // namespace kelvora
