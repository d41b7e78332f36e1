#include "vector/extra_curves.h"

#include "foundation/settings/isettings.h"
#include "vector/polyline.h"

#include <cmath>

namespace kelvora {

ExtraCurves::ExtraCurves(const ExtraCurves& other)
{
    assign(other);
}

ExtraCurves& ExtraCurves::operator=(const ExtraCurves& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

void ExtraCurves::assign(const ExtraCurves& other)
{
    copySettings(other);
    m_curves.clear();
    appendCopies(other.m_curves, m_curves);
    m_aroundSelectionId = other.m_aroundSelectionId;
    m_blockEdgeCount = other.m_blockEdgeCount;
}

void ExtraCurves::copySettings(const ExtraCurves& other)
{
    m_atBlockEdge = other.m_atBlockEdge;
    m_blockEdgeOffset = other.m_blockEdgeOffset;
    m_aroundSelection = other.m_aroundSelection;
    m_aroundSelectionOffset = other.m_aroundSelectionOffset;
    m_noEnclosed = other.m_noEnclosed;
    m_skipSelection = other.m_skipSelection;
}

bool ExtraCurves::settingsEqual(const ExtraCurves& o) const
{
    return m_atBlockEdge == o.m_atBlockEdge && m_aroundSelection == o.m_aroundSelection
           && m_noEnclosed == o.m_noEnclosed && m_skipSelection == o.m_skipSelection
           && std::abs(m_blockEdgeOffset - o.m_blockEdgeOffset) <= 1e-6
           && std::abs(m_aroundSelectionOffset - o.m_aroundSelectionOffset) <= 1e-6;
}

bool ExtraCurves::operator==(const ExtraCurves& other) const
{
    return settingsEqual(other) && equalLists(m_curves, other.m_curves);
}

bool ExtraCurves::setCurves(const CurveList& blockEdgeCurves, const CurveList& aroundSelectionCurves, std::uint64_t id)
{
    clearCurves();
    appendCopies(blockEdgeCurves, m_curves);
    m_blockEdgeCount = static_cast<std::uint64_t>(blockEdgeCurves.size());
    appendCopies(aroundSelectionCurves, m_curves);
    m_aroundSelectionId = aroundSelectionCurves.empty() ? 0 : id;
    m_cachedNoEnclosed = skipsEnclosedCurves();
    return m_cachedNoEnclosed;
}

void ExtraCurves::copyCurvesTo(CurveList& list) const
{
    appendCopies(m_curves, list);
}

void ExtraCurves::copyAroundSelectionCurvesTo(CurveList& list) const
{
    for (int i = static_cast<int>(m_blockEdgeCount); i < m_curves.size(); ++i)
        addCurveCopy(list, *m_curves[i]);
}

void ExtraCurves::appendCurvePointersTo(CurveList& list) const
{
    appendPolylines(m_curves, list);
}

void ExtraCurves::clearCurves()
{
    m_curves.clear();
    m_aroundSelectionId = 0;
    m_blockEdgeCount = 0;
}

void ExtraCurves::reset()
{
    m_atBlockEdge = false;
    m_aroundSelection = false;
    m_noEnclosed = false;
    m_skipSelection = false;
    m_blockEdgeOffset = 0.0;
    m_aroundSelectionOffset = 0.0;
    clearCurves();
}

void ExtraCurves::writeTo(ISettings& s, const std::string& prefix) const
{
    if (!hasExtraCurves())
        return;
    s.setBool(prefix + "ExtraCurveAtBlockEdge", m_atBlockEdge);
    s.setDouble(prefix + "ExtraCurvesBlockOffset", m_blockEdgeOffset);
    s.setBool(prefix + "ExtraCurveAroundSelection", m_aroundSelection);
    s.setDouble(prefix + "ExtraCurvesSelectionOffset", m_aroundSelectionOffset);
    s.setBool(prefix + "ExtraCurvesSelectionNoEnclosed", skipsEnclosedCurves());
    s.setBool(prefix + "ExtraCurvesSelectionSkipForCalc", skipsSelectionForCalculation());
}

void ExtraCurves::readFrom(ISettings& s, const std::string& prefix)
{
    // Older files kept one offset for both curves.
    const double older = s.getDouble(prefix + "ExtraCurvesOffset", 0.0);
    m_atBlockEdge = s.getBool(prefix + "ExtraCurveAtBlockEdge", false);
    m_blockEdgeOffset = s.getDouble(prefix + "ExtraCurvesBlockOffset", older);
    m_aroundSelection = s.getBool(prefix + "ExtraCurveAroundSelection", false);
    m_aroundSelectionOffset = s.getDouble(prefix + "ExtraCurvesSelectionOffset", older);
    m_noEnclosed = s.getBool(prefix + "ExtraCurvesSelectionNoEnclosed", false);
    m_skipSelection = s.getBool(prefix + "ExtraCurvesSelectionSkipForCalc", false);
}

} // namespace kelvora
