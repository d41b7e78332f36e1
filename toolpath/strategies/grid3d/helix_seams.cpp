#include "toolpath/strategies/grid3d/helix_seams.h"

#include <cmath>
#include <cstddef>

namespace kelvora::toolpath {

namespace {

bool nearSeamValue(double a, double b)
{
    return std::fabs(a - b) <= 1e-6;
}

bool isCut(const TCMovementBaseData& m)
{
    return !(m.isRapid() || m.isNonCutting());
}

// b continues a across the seam: same X and height, at the other end of the turn.
bool continuesAcrossSeam(const TCMovementBaseData& a, const TCMovementBaseData& b, double fullTurn)
{
    if (!nearSeamValue(a.x(), b.x()) || !nearSeamValue(a.z(), b.z()))
        return false;
    return (nearSeamValue(a.y(), fullTurn) && nearSeamValue(b.y(), 0.0))
           || (nearSeamValue(a.y(), 0.0) && nearSeamValue(b.y(), fullTurn));
}

} // namespace

int joinHelixSeams(std::vector<TCMovementBaseData>& records, double fullTurn)
{
    int joined = 0;
    std::vector<TCMovementBaseData> out;
    out.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        out.push_back(records[i]);
        if (!isCut(records[i]))
            continue;
        // the link after a cut: non-cutting records up to the next cut
        std::size_t k = i + 1;
        while (k < records.size() && !isCut(records[k]))
            ++k;
        if (k == records.size())
            continue;
        if (k == i + 1) {
            // a strategy that machines the full turn steps across the seam without a link
            if (continuesAcrossSeam(records[i], records[k], fullTurn)) {
                records[k].setWrapAround();
                ++joined;
            }
            continue;
        }
        // the approach may come down in steps over the landing point
        while (k + 1 < records.size() && isCut(records[k + 1]) && nearSeamValue(records[k + 1].x(), records[k].x())
               && nearSeamValue(records[k + 1].y(), records[k].y()) && records[k + 1].z() < records[k].z())
            ++k;
        TCMovementBaseData next = records[k];
        std::size_t resume = k;
        if (!continuesAcrossSeam(records[i], next, fullTurn)) {
            // or lands on the seam as the link point of a direct link, just before the next cut
            const TCMovementBaseData& seam = records[k - 1];
            if (isCut(seam) || !continuesAcrossSeam(records[i], seam, fullTurn))
                continue;
            next.setPosition(seam.x(), seam.y(), seam.z());
            resume = k - 1;
        }
        next.setWrapAround();
        out.push_back(next);
        ++joined;
        i = resume;
    }
    records.swap(out);
    return joined;
}

} // namespace kelvora::toolpath
