// The vector operation's profiling tabs and dog-bones: methods, settings, custom lists kept
// against the profiling curves, the effective lists the toolpath engine cuts, and their text
// form in project files.

#include "model/vector/vector_operation.h"

#include "drivers/cutter.h"
#include "foundation/text/numtext.h"
#include "model/part/part.h"
#include "vector/curve_nesting.h"
#include "vector/curve_region.h"
#include "vector/polyline.h"
#include "vector/vector_settings.h"

#include <algorithm>

namespace kelvora {

namespace {

std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from <= text.size() && !text.empty()) {
        const std::size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    return pieces;
}

// Refreshes each record's curve by identifier; removes the records whose curve is gone.
template <typename Record>
bool checkAgainst(std::vector<Record>& records, const std::vector<Polyline*>& curves)
{
    bool kept = true;
    for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
        Record& r = records[static_cast<std::size_t>(i)];
        const auto it =
            std::find_if(curves.begin(), curves.end(), [&r](const Polyline* c) { return c->curveId() == r.curveId; });
        if (it != curves.end()) {
            r.curve = *it;
        } else {
            records.erase(records.begin() + i);
            kept = false;
        }
    }
    return kept;
}

} // namespace

// Records "id;field;..." joined by "|". A record whose curve is gone, or whose fields cannot be
// read, is dropped and counted: a damaged project text must not stop the reader.
template <typename Make>
int VectorOperation::readCurveRecords(const std::string& text, std::size_t fieldCount, Make make) const
{
    int missing = 0;
    for (const std::string& piece : splitAt(text, '|')) {
        const std::vector<std::string> fields = splitAt(piece, ';');
        std::uint64_t id = 0;
        Polyline* curve =
            fields.size() == fieldCount && parseCurveIdText(fields[0], id) ? findCurveById(id, true) : nullptr;
        if (!curve || !make(curve, fields))
            ++missing;
    }
    return missing;
}

// --- Dog-bones -----------------------------------------------------------------------------------

void VectorOperation::setProfilingDogbonesMethod(int method, const std::vector<DogboneRecord>* list)
{
    if (part() && part()->useRotationAxis())
        return;
    const bool listDiffers = method == 2 && list && *list != m_customDogbones;
    if (method != m_profileDogboneMethod || listDiffers) {
        m_profileDogboneMethod = method;
        if (method != 2)
            m_customDogbones.clear();
        else if (listDiffers)
            m_customDogbones = *list;
        changed();
    }
    checkCustomDogbones();
}

int VectorOperation::profilingDogbonesMethod() const
{
    return part() && part()->useRotationAxis() ? 0 : m_profileDogboneMethod;
}

bool VectorOperation::setDogboneSettings(const DogboneSettings& settings, bool invalidate)
{
    if (settings == m_dogboneSettings)
        return false;
    m_dogboneSettings = settings;
    setModified();
    if (invalidate)
        parametersChanged(false);
    return true;
}

bool VectorOperation::checkCustomDogbones()
{
    std::vector<Polyline*> curves;
    profilingCurvesWithExtras(curves);
    return checkAgainst(m_customDogbones, curves);
}

void VectorOperation::findAutomaticDogbones(std::vector<DogboneRecord>& out) const
{
    DogboneSettings s = DogboneSettings::defaultDogboneSettings();
    s.applyBlockHeight(*this);
    std::vector<Polyline*> curves;
    workingProfilingCurves(curves, true);
    findDogbones(curves, placement(), s, m_profileStrategy == ProfilingSide::InsideRight, *this, s.effectiveSlotSize(),
                 out);
}

void VectorOperation::effectiveDogbones(std::vector<DogboneRecord>& out) const
{
    out.clear();
    if (profilingDogbonesMethod() == 1)
        findAutomaticDogbones(out);
    else
        out = m_customDogbones;
    DogboneSettings own = m_dogboneSettings;
    own.applyBlockHeight(*this);
    for (DogboneRecord& r : out)
        r.computeGeometry(placement(), *this, own.effectiveSlotSize(), !hasZeroAllowanceOrFinishing());
}

void VectorOperation::updateCustomDogboneGeometry()
{
    if (m_profileDogboneMethod != 2)
        return;
    DogboneSettings own = m_dogboneSettings;
    own.applyBlockHeight(*this);
    for (DogboneRecord& r : m_customDogbones)
        r.computeGeometry(placement(), *this, own.effectiveSlotSize(), false);
}

std::string VectorOperation::customDogbonesText() const
{
    std::string text;
    for (const DogboneRecord& r : m_customDogbones) {
        if (!text.empty())
            text += '|';
        text += std::to_string(r.curveId) + ';' + std::to_string(r.cornerIndex) + ';' + std::to_string(r.boneType) + ';'
                + std::to_string(r.side);
    }
    return text;
}

int VectorOperation::setCustomDogbonesFromText(const std::string& text)
{
    std::vector<DogboneRecord> records;
    const int missing = readCurveRecords(text, 4, [&records](Polyline* curve, const std::vector<std::string>& f) {
        int corner = -1;
        int type = 1;
        int side = 0;
        if (!numtext::parseInt(f[1], corner) || !numtext::parseInt(f[2], type) || !numtext::parseInt(f[3], side))
            return false;
        records.emplace_back().set(curve, corner, type, side);
        return true;
    });
    setProfilingDogbonesMethod(2, &records);
    return missing;
}

// --- Tabs ----------------------------------------------------------------------------------------

bool VectorOperation::setProfilingTabsMethod(int method, const std::vector<TabRecord>* list)
{
    const bool listDiffers = method == 2 && list && *list != m_customTabs;
    if (method != m_profileTabMethod || listDiffers) {
        m_profileTabMethod = method;
        if (method != 2)
            m_customTabs.clear();
        else if (listDiffers)
            m_customTabs = *list;
        changed();
    }
    return checkCustomTabs();
}

bool VectorOperation::setTabSettings(const ProfilingTabSettings& settings, bool invalidate)
{
    if (settings == m_tabSettings)
        return false;
    m_tabSettings = settings;
    setModified();
    if (invalidate)
        parametersChanged(false);
    return true;
}

double VectorOperation::tabHeightForPart() const
{
    const ProfilingTabSettings& s =
        m_profileTabMethod == 1 ? ProfilingTabSettings::defaultTabSettings() : m_tabSettings;
    return s.tabHeight(part() ? part()->materialBlock().heightZ() : 0.0);
}

double VectorOperation::tabLengthForCutter() const
{
    const ProfilingTabSettings& s =
        m_profileTabMethod == 1 ? ProfilingTabSettings::defaultTabSettings() : m_tabSettings;
    return s.tabLength(cutter() ? cutter()->getFluteDiameter() : 0.0, false);
}

bool VectorOperation::checkCustomTabs()
{
    std::vector<Polyline*> curves;
    profilingCurvesWithExtras(curves);
    return checkAgainst(m_customTabs, curves);
}

void VectorOperation::placeCustomTabs()
{
    if (m_profileTabMethod != 2)
        return;
    for (TabRecord& r : m_customTabs)
        r.placeOnCurve(placement());
}

bool VectorOperation::findAutomaticTabs(const ProfilingTabSettings& s, std::vector<TabRecord>& out) const
{
    std::vector<Polyline*> curves;
    workingProfilingCurves(curves, true);
    const double flute = cutter() ? cutter()->getFluteDiameter() : 0.0;
    bool any = false;
    for (Polyline* c : curves) {
        Polyline placed(*c);
        placed.transform(placement());
        any = placeAutomaticTabs(s, flute, placed, c, out) > 0 || any;
    }
    return any;
}

bool VectorOperation::isIslandCurve(const Polyline* curve) const
{
    // the profiling nesting exists while a calculation runs: the strategy asks for the tabs then
    const CurveNesting& n = nesting(kProfile);
    return curve && n.isCalculated() && n.hasIslandWithHash(curve->curveId());
}

void VectorOperation::effectiveTabs(std::vector<TabRecord>& out) const
{
    out.clear();
    std::vector<TabRecord> base;
    if (m_profileTabMethod == 1)
        findAutomaticTabs(ProfilingTabSettings::defaultTabSettings(), base);
    else
        base = m_customTabs;
    const double allowance = xyAllowance();
    const double radius = effectiveCuttingDiameter() / 2.0;
    if (hasZeroAllowanceOrFinishing()) {
        for (TabRecord r : base) {
            r.computePosition(placement(), *this, radius, isIslandCurve(r.curve));
            out.push_back(r);
        }
    }
    if (allowance != 0.0) {
        for (TabRecord r : base) {
            r.computePosition(placement(), *this, radius + allowance, isIslandCurve(r.curve));
            out.push_back(r);
        }
    }
}

std::string VectorOperation::customTabsText() const
{
    std::string text;
    for (const TabRecord& r : m_customTabs) {
        if (!text.empty())
            text += '|';
        text += std::to_string(r.curveId) + ';' + std::to_string(r.segmentIndex) + ';' + numtext::fixed(r.fraction, 6);
    }
    return text;
}

int VectorOperation::setCustomTabsFromText(const std::string& text)
{
    std::vector<TabRecord> records;
    const int missing = readCurveRecords(text, 3, [&records](Polyline* curve, const std::vector<std::string>& f) {
        int segment = -1;
        float fraction = 0.0F;
        if (!numtext::parseInt(f[1], segment) || !numtext::parseFloat(f[2], fraction))
            return false;
        records.emplace_back().set(curve, segment, fraction);
        return true;
    });
    setProfilingTabsMethod(2, &records);
    return missing;
}

} // namespace kelvora
