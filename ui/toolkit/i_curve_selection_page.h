#pragma once
// What the graphical curve selection asks the vector operation page that opened it: the page's
// unsaved cutter and Z settings and the operation the page edits. Pages of the wizards do not
// offer it, so the selection then shows no depths and no cutter rules.

#include <optional>

namespace kelvora {
class VectorOperation;
} // namespace kelvora

class ICurveSelectionPage {
public:
    virtual ~ICurveSelectionPage() = default;

    // A conical cutter with tip diameter 0 on the page: it profiles on the curve only.
    virtual bool hasSharpConicalCutter() const = 0;
    // The page projects the operation onto the part's geometry.
    virtual bool isProjectedOnGeometry() const = 0;
    // The page's machining depth below the material top, positive downwards (mm).
    virtual double zDepth() const = 0;
    // The operation the page edits (its stored selection).
    virtual const kelvora::VectorOperation& pageOperation() const = 0;
    // How deep the V-carving of the page operation's last calculation reaches below the curve
    // depth (mm); none while that operation is not calculated.
    virtual std::optional<double> calculatedVCarveDepth() const = 0;

protected:
    ICurveSelectionPage() = default;
    ICurveSelectionPage(const ICurveSelectionPage&) = default;
    ICurveSelectionPage& operator=(const ICurveSelectionPage&) = default;
};
