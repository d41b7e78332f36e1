#pragma once
// What the extra curves dialog accepts, apart from its widgets: the curve around the selection
// needs a selection to go around and a distance from it.

namespace kelvora {

class ExtraCurves;

enum class ExtraCurvesCheck {
    Accepted,
    ZeroAroundSelectionOffset, // the outline would lie on the selected curves
    NoSelection,               // nothing selected to go around
};

ExtraCurvesCheck checkExtraCurves(const ExtraCurves& settings, bool hasSelection);

// The curve around the selection can be switched while there is a selection, and switched off
// when the operation already has it without one.
bool aroundSelectionChangeable(bool hasSelection, const ExtraCurves& initialSettings);

} // namespace kelvora
