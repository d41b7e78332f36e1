/*
 * Fills a region with parallel rows by cutting it into bands along Y and turning each piece of a
 * band into a curve with a lower, a side and an upper pass. Stretches of upper passes are first
 * handed to the band above, then curves that meet from band to band are joined into chains, which
 * are written out as paths. The hand-over has to come before the linking, because linking moves
 * the curves out of their bands.
 */
#include "toolpath/strategies/vector/zig_zag_paths.h"

#include "foundation/math/rect2d.h"
#include "toolpath/strategies/vector/ps_zig_zag_curve.h"
#include "vector/integer_paths.h"

#include <memory>

namespace kelvora::toolpath {

using clip::Path64;
using clip::Paths64;

namespace {

using Curves = std::vector<std::unique_ptr<PSZigZagCurve>>;

// Band b lies between levels[b] and levels[b + 1], so levels must hold one entry more than bands.
std::vector<Curves> buildBandCurves(std::vector<Paths64>& bands, const std::vector<std::int64_t>& levels,
                                    ZigZagMode mode, bool noSide)
{
    std::vector<Curves> curves(bands.size());
    bool reversed = mode == ZigZagMode::OneWayReversed;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        for (Path64& piece : bands[b]) {
            auto curve = std::make_unique<PSZigZagCurve>();
            curve->build(piece, levels[b], levels[b + 1], reversed, mode == ZigZagMode::ZigZag, noSide);
            curves[b].push_back(std::move(curve));
        }
        // Direction follows the band's index, even past an empty band: bands 0, 1, 2 run forward,
        // reversed, forward. The one-way modes keep their starting direction.
        if (mode == ZigZagMode::ZigZag)
            reversed = !reversed;
    }
    return curves;
}

// Stretches of a curve's upper pass that dip below its row lead into the band above.
void handOverUpperPasses(std::vector<Curves>& bands)
{
    for (std::size_t k = 0; k + 1 < bands.size(); ++k)
        for (const auto& curve : bands[k]) {
            Paths64 stretches;
            if (!curve->splitUpperPassAtRow(stretches))
                continue;
            for (const Path64& stretch : stretches)
                for (const auto& next : bands[k + 1])
                    if (next->endsAtStart(stretch)) {
                        // The first curve that fits takes the stretch; stopping here keeps it from
                        // being cut twice.
                        next->prependToLowerPass(stretch);
                        break;
                    }
        }
}

// Greedy linking that empties the bands: a chain climbs one band at a time and ends at the first
// band without a match. With 1, 2 and 1 curves that all fit, the first chain takes three and the
// leftover of the middle band starts its own.
std::vector<Curves> linkZigZagChains(std::vector<Curves>& bands)
{
    std::vector<Curves> chains;
    for (std::size_t b = 0; b < bands.size(); ++b)
        while (!bands[b].empty()) {
            Curves chain;
            chain.push_back(std::move(bands[b].front()));
            bands[b].erase(bands[b].begin());
            for (std::size_t next = b + 1; next < bands.size(); ++next) {
                Curves& band = bands[next];
                auto it = band.begin();
                while (it != band.end() && !chain.back()->upperStartIsStartOf(**it))
                    ++it;
                if (it == band.end())
                    break;
                chain.push_back(std::move(*it));
                band.erase(it);
            }
            chains.push_back(std::move(chain));
        }
    return chains;
}

// Only the last curve of a chain writes its upper pass; the others contribute just their lower and
// side passes.
void writeZigZagChains(const std::vector<Curves>& chains, bool noSide, Paths64& out)
{
    for (const Curves& chain : chains) {
        if (chain.empty())
            continue;
        out.emplace_back();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Without a shared point a new path starts, so no straight cut is drawn across the
            // gap.
            if (i > 0 && !chain[i - 1]->endIsStartOf(*chain[i]))
                out.emplace_back();
            chain[i]->appendLowerAndSide(out.back());
        }
        const PSZigZagCurve& last = *chain.back();
        // The upper pass continues the side pass only when the curve connects through its side.
        if (!(last.isZigZag() && !noSide))
            out.emplace_back();
        last.appendUpper(out.back());
    }
}

} // namespace

namespace zigzag_detail {

std::vector<Paths64> assignPiecesToBands(const std::vector<std::int64_t>& levels, Paths64& pieces)
{
    // The size check keeps the unsigned subtraction from wrapping when there are no levels.
    std::vector<Paths64> bands(levels.size() > 1 ? levels.size() - 1 : 0);
    const auto bandOf = [&](std::int64_t y) -> int {
        for (std::size_t i = 0; i < bands.size(); ++i)
            if (levels[i] <= y && y < levels[i + 1])
                return static_cast<int>(i);
        return -1;
    };
    for (Path64& piece : pieces) {
        if (piece.empty())
            continue;
        // Bands include their lower level but not their upper one. With levels 0, 10, 20, a piece
        // starting at y = 20 finds no band, so its second point, say y = 15, places it in band 1.
        int band = bandOf(piece[0].y);
        if (band < 0 && piece.size() >= 2)
            band = bandOf(piece[1].y);
        if (band >= 0)
            bands[static_cast<std::size_t>(band)].push_back(std::move(piece));
    }
    return bands;
}

} // namespace zigzag_detail

// Appends to out and leaves it untouched when returning false; the negated comparison also rejects
// a NaN step.
bool zigZagPaths(const Paths64& region, Paths64& out, double step, ZigZagMode mode, bool noSide)
{
    const Rect2D bounds = pathsBounds(region);
    // A step below one integer unit would make rows without end.
    if (!bounds.isValid() || !(step >= 1.0 / kPathScale))
        return false;
    Paths64 pieces;
    const std::vector<std::int64_t> levels = cutIntoBands(region, bounds, step, pieces);
    std::vector<Paths64> bandPieces = zigzag_detail::assignPiecesToBands(levels, pieces);
    std::vector<Curves> bands = buildBandCurves(bandPieces, levels, mode, noSide);
    handOverUpperPasses(bands);
    writeZigZagChains(linkZigZagChains(bands), noSide, out);
    return true;
}

} // namespace kelvora::toolpath
