#include "views/edit/extra_curves_check.h"

#include "vector/extra_curves.h"

namespace kelvora {

ExtraCurvesCheck checkExtraCurves(const ExtraCurves& settings, bool hasSelection)
{
    if (!settings.hasExtraCurveAroundSelection())
        return ExtraCurvesCheck::Accepted;
    if (!hasSelection)
        return ExtraCurvesCheck::NoSelection;
    // Only exactly 0 is refused: a negative offset puts the outline inside the selection.
    return settings.extraCurveAroundSelectionOffset() == 0.0 ? ExtraCurvesCheck::ZeroAroundSelectionOffset
                                                             : ExtraCurvesCheck::Accepted;
}

bool aroundSelectionChangeable(bool hasSelection, const ExtraCurves& initialSettings)
{
    return hasSelection || initialSettings.hasExtraCurveAroundSelection();
}

} // namespace kelvora
