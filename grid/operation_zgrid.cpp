/*
 * Builds an operation's CAD height grid from facets or a bitmap, and manages the grid of tool tip
 * heights that belongs to it. A CAD fill runs from initialise through the window, the rasterised
 * batches and the bottom-side finish to the row clamps, and only then clears the dirty flag. The
 * tip grid starts at NO_VALUE, is raised or merged from strips, and then has skip masks built and
 * holder contacts filtered by them. Both classes keep a pointer to the operation's settings and
 * read it in later calls, so the settings must outlive the grids.
 */
#include "grid/operation_zgrid.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "foundation/math/angles.h"
#include "foundation/platform/row_parallel.h"
#include "geometry/facet.h"
#include "grid/cutter_zgrid.h"
#include "grid/tilt_transform.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kelvora {

namespace {

// Null settings and a count of zero or less both fall back to the platform default.
int threadsOf(const ZGridSettings* s)
{
    return s && s->threadCount > 0 ? s->threadCount : defaultThreadCount();
}

} // namespace

// ---- OperationZGrid ----

OperationZGrid::OperationZGrid(const ZGridSettings* settings, bool clearBeforeFill)
    : CadZGrid(clearBeforeFill), m_settings(settings)
{
}

// The cancel paths of the fills also come through here, so the area extents go together with the
// cells they describe.
void OperationZGrid::reset()
{
    CadZGrid::reset();
    m_firstRowPerColumn.clear();
    m_lastRowPerColumn.clear();
    m_firstColumnPerRow.clear();
    m_lastColumnPerRow.clear();
}

void OperationZGrid::computeWindow()
{
    CadZGrid::computeWindow();
    const GridOperationKind kind = m_settings->kind;
    if (kind == GridOperationKind::Geometry || kind == GridOperationKind::Bitmap) {
        // Only positive margins narrow the window; negative ones count as zero. Rows 0 to 99 with
        // a leading margin of 5 and a trailing one of 3 become 5 to 96.
        m_firstRow += std::max(m_settings->leadingRowMargin, 0) * m_marginMultiplier;
        m_firstColumn += std::max(m_settings->leadingColumnMargin, 0) * m_marginMultiplier;
        m_lastRow -= std::max(m_settings->trailingRowMargin, 0) * m_marginMultiplier;
        m_lastColumn -= std::max(m_settings->trailingColumnMargin, 0) * m_marginMultiplier;
    }
    // Taken after the margins, so it gives back one row of them (5 becomes 4), and never steps
    // before row 0.
    if (kind == GridOperationKind::Geometry && m_settings->extraLeadingRow && m_firstRow > 0)
        --m_firstRow;
    // Must stay last: the window's indices are final only here.
    updateWindowLimits();
}

void OperationZGrid::initialise(const OperationGridSetup& g)
{
    // Geometry grids may have per-row limits, and so may bitmap grids unless they hold their own
    // relief triangles; vector grids ignore the request.
    const GridOperationKind kind = m_settings->kind;
    m_perRowLimits =
        g.perRowLimits
        && (kind == GridOperationKind::Geometry || (kind == GridOperationKind::Bitmap && !g.bitmapOwnFacets));
    m_rotaryUnwrap = m_settings->useRotationAxis && !g.noRotaryUnwrap;
    m_suppressMirror = g.suppressMirror;
    m_bitmapOwnFacets = g.bitmapOwnFacets;
    m_facetSet = g.facetSet;
    m_noRotaryUnwrap = g.noRotaryUnwrap;
    m_marginMultiplier = 1;
    setThreadCount(threadsOf(m_settings));
    // The frame is set before allocate. Its last flag asks for a border, needed for the bottom
    // side as well as for the facet set.
    setup(CadGridFrame{g.rows, g.columns, m_settings->stepX, m_settings->stepY, g.blockBottomZ, g.blockTopZ,
                       g.floorValue, g.bottomLimit, g.invertZ, g.invertZ || g.facetSet});
    allocate(m_settings->usesProjection);
}

void OperationZGrid::sizeAreaExtents()
{
    m_firstRowPerColumn.resizeAndFill(getNumColumns(), 0);
    m_lastRowPerColumn.resizeAndFill(getNumColumns(), 0);
    m_firstColumnPerRow.resizeAndFill(getNumRows(), 0);
    m_lastColumnPerRow.resizeAndFill(getNumRows(), 0);
}

// Progress is shared out as 80% for the facets, 10% for the bottom-side finish and 10% for the row
// clamps.
GridResult OperationZGrid::fill(IProgress* progress, int progressStart, int progressEnd, bool progressPerFacet,
                                bool keepEmpty, bool noFacets, const IGridFacetSource& source)
{
    if (m_clearBeforeFill)
        reallocate();
    computeWindow();
    const int span = progressEnd - progressStart;
    const int first = source.firstFacet(m_facetSet);
    // With no facets the loop below does not run, but the finish and the clamps still do, so the
    // grid ends up bounded and no longer dirty.
    const int count = noFacets ? 0 : source.facetCount(m_facetSet);

    // Facets are fetched in batches and each batch is rasterised in parallel. A source that
    // allows it is also read in parallel, each thread into its own slots of the batch; the
    // accepted facets then close up in index order, as a fetch on this thread lists them.
    constexpr int kBatch = 1 << 16;
    // A full batch of 65536 facets splits into 16 chunks; 150000 facets make batches of 65536,
    // 65536 and 18928.
    constexpr int kFetchChunk = 1 << 12;
    const bool parallelFetch = source.concurrent() && threadCount() > 1;
    std::vector<Facet> batch;
    // One byte per flag rather than vector<bool>, whose packed bits would make threads writing
    // neighbouring flags race.
    std::vector<std::uint8_t> accepted;
    batch.reserve(std::size_t(std::min(count, kBatch)));
    try {
        for (int v = first; v < first + count;) {
            batch.clear();
            const int end = std::min(first + count, v + kBatch);
            if (parallelFetch) {
                const int n = end - v;
                // Sized before the threads start, since they write into its slots and a
                // reallocation would move them.
                batch.resize(std::size_t(n));
                accepted.assign(std::size_t(n), 0);
                forEachChunk(n, kFetchChunk, threadCount(), [&](int a, int b) {
                    // The chunk's upper index b is inclusive.
                    for (int k = a; k <= b; ++k)
                        accepted[std::size_t(k)] =
                            source.facet(v + k, m_facetSet, m_noRotaryUnwrap, batch[std::size_t(k)]) ? 1 : 0;
                });
                // The facets before the first refused one stay where they are: moving a whole
                // batch onto itself cost the fill a serial pass over its bytes.
                std::size_t kept = std::size_t(std::find(accepted.begin(), accepted.end(), 0) - accepted.begin());
                // Flags 1, 1, 0, 1 start with kept at 2; facet 3 then moves to slot 2 and kept
                // ends at 3. Since kept never passes k, no facet is overwritten before it has
                // moved.
                for (std::size_t k = kept; k < std::size_t(n); ++k)
                    if (accepted[k])
                        batch[kept++] = batch[k];
                batch.resize(kept);
                // Both branches leave v one past the batch, which the loop condition and the
                // progress formula rely on.
                v = end;
            } else {
                for (; v < end; ++v) {
                    Facet f;
                    if (source.facet(v, m_facetSet, m_noRotaryUnwrap, f))
                        batch.push_back(f);
                }
            }
            rasterizeFacets(batch);
            if (progress) {
                // The last facet reaches the full 80%, and the max avoids dividing by zero for a
                // single facet. Over 0 to 100 with 131073 facets, the first batch reports 39.
                const int p = progressPerFacet
                                  ? progressStart + int((v - 1 - first) * (0.8 * span) / std::max(count - 1, 1))
                                  : progressStart;
                // Thrown rather than returned, so a cancel here shares its cleanup with a
                // ProcessException coming out of the fetch or the rasteriser.
                if (!progress->setPercentage(p))
                    throw ProcessException(1);
            }
        }
    } catch (const ProcessException&) {
        reset();
        return GridResult::Cancelled;
    }

    const GridOperationKind kind = m_settings->kind;
    if (m_invertZ && !(kind == GridOperationKind::Bitmap && m_bitmapOwnFacets)) {
        // Vector operations mirror regardless of the other settings; the rest mirror unless that
        // is suppressed or the strategy runs at an angle.
        const bool mirror = kind == GridOperationKind::Vector || !(m_suppressMirror || m_settings->parallelAngle);
        const bool ownNeighbour = m_suppressMirror && m_settings->firstRowIsOwnNeighbour;
        if (finishBottomSide(progress, progressStart + int(0.8 * span), progressStart + int(0.9 * span), true, mirror,
                             ownNeighbour)
            != GridResult::Done)
            return GridResult::Cancelled;
    }
    const double w = m_perRowLimits ? m_settings->rowXOffset : 0.0;
    // Empty cells stay empty when the caller asks for it, and for a bitmap's own relief triangles.
    const bool fillEmpty = !(keepEmpty || (kind == GridOperationKind::Bitmap && m_bitmapOwnFacets));
    if (clampRowsForOperation(progress, progressStart + int(0.9 * span), progressEnd, w, fillEmpty) != GridResult::Done)
        return GridResult::Cancelled;
    m_dirty = false;
    // A refusal at this last report still discards the finished grid, so Cancelled does not leave
    // a usable result behind.
    if (progress && !progress->setPercentage(progressEnd)) {
        reset();
        return GridResult::Cancelled;
    }
    return GridResult::Done;
}

// Ends with the same bottom-side and clamp steps as fill, but the finish is not skipped for
// bitmap-owned facets and the mirror flag is always set.
GridResult OperationZGrid::fillFromBitmapOperation(IProgress* progress, int progressStart, int progressEnd,
                                                   const BitmapFillSettings& b)
{
    const int span = progressEnd - progressStart;
    if (fillFromBitmap(progress, progressStart, progressStart + int(0.8 * span), b) != GridResult::Done)
        return GridResult::Cancelled;
    const int nominalColumns = getNumColumns();
    // Columns are counted past the border: with 2 border columns and 360 nominal ones, column 361
    // takes the values of column 2. It comes before the finish and the clamps so that they work on
    // the closed seam. A single column would only copy onto itself.
    if (b.closeSeam && nominalColumns > 1)
        for (int r = 0; r < m_rows; ++r)
            set(r, borderColumns() + nominalColumns - 1, get(r, borderColumns()));
    if (m_invertZ) {
        const bool ownNeighbour = m_suppressMirror && m_settings->firstRowIsOwnNeighbour;
        if (finishBottomSide(progress, progressStart + int(0.8 * span), progressStart + int(0.9 * span), false, true,
                             ownNeighbour)
            != GridResult::Done)
            return GridResult::Cancelled;
    }
    const double w = m_perRowLimits ? m_settings->rowXOffset : 0.0;
    if (clampRowsForOperation(progress, progressStart + int(0.9 * span), progressEnd, w, !b.projectedOnGeometry)
        != GridResult::Done)
        return GridResult::Cancelled;
    m_dirty = false;
    return GridResult::Done;
}

GridResult OperationZGrid::clampRowsForOperation(IProgress* progress, int progressStart, int progressEnd, double w,
                                                 bool fillEmpty)
{
    // Without per-row limits the map returns each level unchanged, so all rows share the same
    // bounds.
    const ToolTiltTransform* tilt = m_perRowLimits ? m_settings->tilt : nullptr;
    // The markers of "no limit" stay what they are: mapped they would overflow.
    auto map = [&](double x, double z) { return tilt && z != NO_VALUE && z != DBL_MAX ? tilt->tiltedZ(x, z) : z; };
    const int rows = std::min(getNumRows(), m_rows);
    for (int i = 0; i < rows; ++i) {
        // With a step of 0.5 and w = 2, row 10 lies at x = 3, and its top is the higher of the
        // levels mapped at 2.75 and 3.25.
        const double x = i * m_stepX - w;
        const double floor = map(x, m_floorValue);
        // A node holds the highest point over its closed cell: under a tilted tool the block's
        // top slants across the cell, and its uphill edge bounds what the cell may hold.
        const double top = std::max(map(x - m_stepX / 2.0, m_blockTopZ), map(x + m_stepX / 2.0, m_blockTopZ));
        clampRow(i, top, map(x, m_bottomLimit), floor, fillEmpty, floor);
        if (!reportRow(progress, progressStart, progressEnd, i, rows)) {
            reset();
            return GridResult::Cancelled;
        }
    }
    return GridResult::Done;
}

bool OperationZGrid::isNoModelCell(int row, int column) const
{
    // Without masks the test is an exact comparison with the untilted floor, so a surface lying
    // exactly at that height counts as no model too.
    return m_masksEnabled ? m_noModelMask.get(row, column) : get(row, column) == m_floorValue;
}

// ---- InterZGrid ----

InterZGrid::InterZGrid(const ZGridSettings* settings, bool strip)
    : m_settings(settings), m_strip(strip), m_threads(threadsOf(settings))
{
}

// Starts a new calculation: earlier heights and holder contacts are dropped, and the column window
// spans the whole CAD width.
void InterZGrid::initialise(int cadRows, int cadColumns, int rows, int columns, double stepX, double stepY,
                            bool rampMode)
{
    m_cadRows = cadRows;
    m_cadColumns = cadColumns;
    m_stepX = stepX;
    m_stepY = stepY;
    m_rampMode = rampMode;
    resizeAndFill(rows, columns, NO_VALUE);
    // Copied once so that later calls agree with whether the mask was sized, even if the setting
    // changes in between.
    m_holderTracking = m_settings->holderTracking;
    if (m_holderTracking)
        m_holderMask.resize(rows, columns, false);
    else
        m_holderMask.clear();
    m_hasHolderContact = false;
    m_firstColumn = 0;
    m_lastColumn = cadColumns - 1;
    m_angleCosine = m_settings->parallelAngle ? std::cos(m_settings->movementAngleDeg * DEG_TO_RAD) : 0.0;
    // Replaces a count given through setThreadCount, so that call has to follow this one.
    m_threads = threadsOf(m_settings);
}

// The base initialise must come first, because it resets the column window that is narrowed here.
void InterZGrid::initialiseWithCutter(const InterGridLayout& l, const CutterZGrid& cutter)
{
    initialise(l.cadRows, l.cadColumns, l.rows, l.columns, l.stepX, l.stepY, l.rampMode);
    m_leadingRowMargin = l.leadingRowMargin;
    m_leadingColumnMargin = l.leadingColumnMargin;
    m_trailingRowMargin = l.trailingRowMargin;
    m_trailingColumnMargin = l.trailingColumnMargin;
    // Only the address is kept, so the cutter grid must outlive its use here.
    m_cutter = &cutter;
    // Half the cutter's width, rounded up: 7 columns give 4, and over 100 CAD columns the window
    // becomes 4 to 95.
    const int hc = (cutter.getNumColumns() + 1) / 2;
    // On the rotation axis the window is not inset by the cutter; only negative margins narrow it.
    if (m_settings->useRotationAxis) {
        m_firstColumn = l.leadingColumnMargin < 0 ? -l.leadingColumnMargin : 0;
        m_lastColumn = l.cadColumns - 1 + std::min(l.trailingColumnMargin, 0);
    } else {
        m_firstColumn = hc;
        m_lastColumn = l.cadColumns - hc - 1;
        // A leading margin of -2 moves the start from 4 to 6, and a trailing one of -3 moves the
        // end from 95 to 92. A strip keeps the plain inset.
        if (!m_strip) {
            if (l.leadingColumnMargin < 0)
                m_firstColumn = hc - l.leadingColumnMargin;
            if (l.trailingColumnMargin < 0)
                m_lastColumn += l.trailingColumnMargin;
        }
    }
    m_singleCell = cutter.getNumRows() == 1 && cutter.getNumColumns() == 1;
}

// Rows outside the grid are ignored, but the column is not checked and must be valid.
void InterZGrid::raiseCell(int row, int column, double value, bool holder)
{
    if (row < 0 || row >= m_rows)
        return;
    double& cell = m_values[index(row, column)];
    if (!m_holderTracking) {
        if (value > cell)
            cell = value;
        return;
    }
    // A higher value brings its own flag, and on a tie the holder wins. Cutter and holder both at
    // 5 leave the cell marked in either order; a cutter value of 6 then unmarks it. The result
    // therefore does not depend on the order of the calls.
    if (value > cell) {
        cell = value;
        m_holderMask.set(row, column, holder);
    } else if (value == cell && holder) {
        m_holderMask.setBit(row, column);
    }
}

// A strip holds its one column at index 0, whatever column of this grid it stands for.
void InterZGrid::copyColumnFromStrip(const InterZGrid& strip, int column)
{
    copyColumn(strip, 0, column);
    if (m_holderTracking && strip.m_holderTracking)
        m_holderMask.copyColumn(strip.m_holderMask, 0, column);
}

void InterZGrid::mergeColumnFromStrip(const InterZGrid& strip, int column)
{
    if (!m_holderTracking || !strip.m_holderTracking) {
        mergeColumnMax(strip, column);
        return;
    }
    const int rows = std::min(m_rows, strip.m_rows);
    for (int r = 0; r < rows; ++r) {
        const double s = strip.get(r, 0);
        const double here = get(r, column);
        // Height and holder flag move together, so the flag keeps describing what decided the
        // height. On equal heights this grid's own pair stays.
        if (s != NO_VALUE && (here == NO_VALUE || here < s)) {
            set(r, column, s);
            m_holderMask.set(r, column, strip.m_holderMask.get(r, 0));
        }
    }
}

// Frees what later steps do not need: a projected vector operation keeps the extents and masks 1
// and 2, holder tracking keeps the extents and the heights, and mask 0 goes in every case.
void InterZGrid::release()
{
    if (!m_settings->projectedVector) {
        if (!m_holderTracking) {
            m_firstRowPerColumn.clear();
            m_lastRowPerColumn.clear();
            m_firstColumnPerRow.clear();
            m_lastColumnPerRow.clear();
        }
    }
    m_skipMasks[0].reset();
    if (!m_settings->projectedVector) {
        m_skipMasks[1].reset();
        m_skipMasks[2].reset();
    }
    if (!m_holderTracking)
        clear();
}

void InterZGrid::sizeAreaExtents()
{
    // UNSET_INT marks a row or column without an area, which lowestLevel passes over.
    m_firstRowPerColumn.resizeAndFill(m_columns, UNSET_INT);
    m_lastRowPerColumn.resizeAndFill(m_columns, UNSET_INT);
    m_firstColumnPerRow.resizeAndFill(m_rows, UNSET_INT);
    m_lastColumnPerRow.resizeAndFill(m_rows, UNSET_INT);
}

// Heights, holder mask and mask 0 share row indices, so they have to shrink together.
void InterZGrid::keepFirstRow()
{
    DoubleArray2D::keepFirstRow();
    if (m_holderTracking)
        m_holderMask.keepFirstRow();
    m_skipMasks[0].keepFirstRow();
}

void InterZGrid::copyLastRowToFirst()
{
    // A single row is already its own first row, and an empty grid has nothing to copy.
    if (m_rows < 2)
        return;
    std::copy_n(row(m_rows - 1), m_columns, row(0));
    m_skipMasks[0].copyLastRowToFirst();
}

double InterZGrid::lowestLevel(double start) const
{
    double level;
    // Rows are rings here, so each column is read only within its own ring range, cut to the grid.
    // Nodes outside it do not affect the level.
    if (const RoundGridRanges* round = m_settings->roundRanges) {
        level = start;
        for (int c = 0; c < m_columns && c < int(round->firstRing.size()); ++c)
            for (int r = std::max(round->firstRing[std::size_t(c)], 0);
                 r <= std::min(round->lastRing[std::size_t(c)], m_rows - 1); ++r)
                level = std::min(level, get(r, c));
    } else if (m_settings->parallelAngle && m_firstRowPerColumn.size() == m_columns) {
        // Used only while there is one extent per column; once release has cleared them, the
        // whole-grid minimum below takes over.
        level = start;
        for (int c = 0; c < m_columns; ++c) {
            const int r0 = m_firstRowPerColumn.get(c);
            const int r1 = m_lastRowPerColumn.get(c);
            if (r0 == UNSET_INT || r1 == UNSET_INT)
                continue;
            for (int r = std::max(r0, 0); r <= std::min(r1, m_rows - 1); ++r)
                level = std::min(level, get(r, c));
        }
    } else {
        // Here start is a lower bound, while in the branches above it is an upper one: with start
        // -4 and a lowest node of -7 this gives -4, the others -7.
        level = std::max(start, getMinimum());
    }
    // The operation's limit has the last word: a level of -7 with a limit of -5 returns -5.
    return std::max(level, m_settings->lowestLevel);
}

GridResult InterZGrid::buildSkipMasks(const SkipMaskSettings& settings, const DoubleArray2D& heights,
                                      const CadZGrid& cad, const SkipMaskFinish& finish, IProgress* progress,
                                      int progressStart, int progressEnd)
{
    // A tilted part gets only its tilt window, if one is given; the ring and depth rules are for
    // the untilted case.
    auto finishMask = [&](GridSkipMask& mask) {
        if (finish.tilted) {
            if (finish.tiltWindow)
                finish.tiltWindow(mask);
            return;
        }
        mask.markOutsideRings();
        if (finish.depthRule)
            finish.depthRule(mask);
    };
    auto buildAndFinish = [&](GridSkipMask& mask) {
        mask.build();
        finishMask(mask);
    };
    m_skipMasks[0].setup(settings, heights, cad);
    // The area goes in first: the ambient pass only adds to it.
    if (m_skipMasks[0].buildFreeform(progress, progressStart, progressEnd) != GridResult::Done)
        return GridResult::Cancelled;
    if (finish.crosswiseKind >= 0) {
        // Copied before mask 0 is built, so the second pass starts from the area alone and not
        // from cells skipped for the first pass's direction.
        m_skipMasks[0].copyTo(m_skipMasks[1]);
        m_skipMasks[1].setDirectionKind(finish.crosswiseKind);
        buildAndFinish(m_skipMasks[1]);
    }
    buildAndFinish(m_skipMasks[0]);
    // The contour mask is built from its own settings and does not pass through finishMask.
    if (finish.contour) {
        m_skipMasks[2].buildContourMask(*finish.contour, heights, cad, finish.contourIgnoreEnclosed,
                                        finish.floorHeight);
    }
    return GridResult::Done;
}

// Needs mask 0 built and finished first; an empty mask removes no contacts.
void InterZGrid::clearHolderWhereSkipped()
{
    if (!m_holderTracking)
        return;
    const GridSkipMask& mask = m_skipMasks[0];
    if (mask.isNonEmpty())
        for (int r = 0; r < std::min(m_rows, mask.countX()); ++r)
            for (int c = 0; c < std::min(m_columns, mask.countY()); ++c)
                if (mask.isSkipped(r, c))
                    m_holderMask.clearBit(r, c);
    // Renewed even when nothing was cleared, since hasHolderContact returns this stored answer and
    // does not look at the mask.
    m_hasHolderContact = m_holderMask.any();
}

void InterZGrid::restrictHolderMask(const BitBooleanArray2D& mask)
{
    if (!m_holderTracking)
        return;
    // Can only remove contacts, so the stored answer has to be worked out again.
    m_holderMask.andWith(mask);
    m_hasHolderContact = m_holderMask.any();
}

} // namespace kelvora
