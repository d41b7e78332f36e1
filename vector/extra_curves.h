#pragma once
// The extra curves of one kind of vector operation: a curve along the material block edge and a
// curve around the selected curves, each at a distance, with the flags that skip enclosed or
// selected curves, and the curves last generated from these settings. The vector operation
// generates the curves; this record keeps them until their inputs change.

#include "vector/curve_list.h"

#include <cstdint>
#include <string>

namespace kelvora {

class ISettings;

class ExtraCurves {
public:
    ExtraCurves() = default;
    ExtraCurves(const ExtraCurves& other);
    ExtraCurves& operator=(const ExtraCurves& other);
    ~ExtraCurves() = default;

    // Settings, copies of the held curves, the around-selection id and the block-edge count.
    void assign(const ExtraCurves& other);
    // The four flags and the two offsets.
    void copySettings(const ExtraCurves& other);
    // Flags equal, offsets within 1e-6.
    bool settingsEqual(const ExtraCurves& other) const;
    // Settings equal and the held curves pairwise equal.
    bool operator==(const ExtraCurves& other) const;
    bool operator!=(const ExtraCurves& other) const { return !(*this == other); }

    void setExtraCurveAtBlockEdge(bool on) { m_atBlockEdge = on; }
    void setExtraCurveAtBlockEdgeOffset(double offset) { m_blockEdgeOffset = offset; }
    void setExtraCurveAroundSelection(bool on) { m_aroundSelection = on; }
    void setExtraCurveAroundSelectionOffset(double offset) { m_aroundSelectionOffset = offset; }
    void setSkipEnclosedCurves(bool on) { m_noEnclosed = on; }
    void setSkipSelectionForCalculation(bool on) { m_skipSelection = on; }

    bool extraCurveAtBlockEdge() const { return m_atBlockEdge; }
    double extraCurveAtBlockEdgeOffset() const { return m_blockEdgeOffset; }
    bool hasExtraCurveAroundSelection() const { return m_aroundSelection; }
    double extraCurveAroundSelectionOffset() const { return m_aroundSelectionOffset; }
    bool hasExtraCurves() const { return m_atBlockEdge || m_aroundSelection; }
    // The raw flags count only with the curve around the selection.
    bool skipsEnclosedCurves() const { return m_aroundSelection && m_noEnclosed; }
    bool skipsSelectionForCalculation() const { return m_aroundSelection && m_skipSelection; }

    // Replaces the held curves by copies (block-edge curves first); returns the no-enclosed
    // state it caches.
    bool setCurves(const CurveList& blockEdgeCurves, const CurveList& aroundSelectionCurves, std::uint64_t id);
    bool cachedSkipsEnclosed() const { return m_cachedNoEnclosed; }
    int curveCount() const { return m_curves.size(); }
    bool hasCurves() const { return !m_curves.empty(); }
    std::uint64_t blockEdgeCount() const { return m_blockEdgeCount; }
    std::uint64_t aroundSelectionId() const { return m_aroundSelectionId; }
    void copyCurvesTo(CurveList& list) const;
    void copyAroundSelectionCurvesTo(CurveList& list) const;
    // The held curves themselves (they stay owned here): list should be borrowing.
    void appendCurvePointersTo(CurveList& list) const;
    void clearCurves();
    void reset();

    // prefix is "Profile", "Pocket", "VCarve" or "Drillhole". Written only with extra curves.
    void writeTo(ISettings& settings, const std::string& prefix) const;
    void readFrom(ISettings& settings, const std::string& prefix);

private:
    bool m_atBlockEdge = false;
    double m_blockEdgeOffset = 0.0;
    bool m_aroundSelection = false;
    double m_aroundSelectionOffset = 0.0;
    bool m_noEnclosed = false;
    bool m_skipSelection = false;
    CurveList m_curves;
    std::uint64_t m_blockEdgeCount = 0;
    std::uint64_t m_aroundSelectionId = 0;
    bool m_cachedNoEnclosed = false;
};

} // namespace kelvora
