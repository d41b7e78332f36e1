#pragma once
// The curves one vector calculation works on, apart from the document: copies of the selected
// profiling, pocketing and V-carving curves (with the generated extra curves a custom selection
// adds), their nestings, and the drilling curves. The calculation fills it at the start of a run
// and empties it at the end; the strategy gets it handed over for the run.

#include "vector/curve_list.h"

#include <array>
#include <memory>
#include <vector>

namespace kelvora {

class CurveNesting;
class Polyline;

class VectorWorkingSet {
public:
    VectorWorkingSet();
    ~VectorWorkingSet();
    VectorWorkingSet(const VectorWorkingSet&) = delete;
    VectorWorkingSet& operator=(const VectorWorkingSet&) = delete;

    // By kind: 0 profiling, 1 pocketing, 2 V-carving (other kinds clamp to that range).
    CurveList& curves(int kind) { return m_curves[index(kind)]; }
    const CurveList& curves(int kind) const { return m_curves[index(kind)]; }
    // The nesting over the kind's curves; empty until the calculation nests them.
    CurveNesting& nesting(int kind) const { return *m_nestings[index(kind)]; }
    // Borrowed from the project's vector data: valid while the run lasts.
    std::vector<Polyline*>& drillCurves() { return m_drillCurves; }
    const std::vector<Polyline*>& drillCurves() const { return m_drillCurves; }

    // Empties the three lists, their nestings and the drilling curves.
    void clear();

private:
    static std::size_t index(int kind);

    std::array<CurveList, 3> m_curves;
    std::array<std::unique_ptr<CurveNesting>, 3> m_nestings;
    std::vector<Polyline*> m_drillCurves;
};

// A strategy that machines a vector operation's curves takes the working set from the
// calculation instead of asking the operation: handed over before the run, null after it.
class IVectorWorkingSetUser {
public:
    virtual void setWorkingSet(const VectorWorkingSet* set) = 0;

protected:
    ~IVectorWorkingSetUser() = default;
};

} // namespace kelvora
