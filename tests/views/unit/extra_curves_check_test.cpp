/*
 * Checks when the extra curve settings are accepted for the current selection, and when the curve
 * around the selection may be switched on or off.
 */
#include "views/edit/extra_curves_check.h"

#include "vector/extra_curves.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(ExtraCurvesCheck, CurveAroundSelectionNeedsASelectionAndAnOffset)
{
    struct Case {
        const char* name;
        bool blockEdge;
        double blockEdgeOffset;
        bool around;
        double aroundOffset;
        bool hasSelection;
        ExtraCurvesCheck expected;
    };
    // Only the curve around the selection has conditions: its offset may be negative but not 0,
    // while the block edge curve accepts 0. If both the selection and the offset are missing,
    // NoSelection is reported, so the selection has to be tested first.
    const Case cases[] = {
        {"nothing on", false, 0, false, 0, false, ExtraCurvesCheck::Accepted},
        {"block edge at offset 0", true, 0, false, 0, false, ExtraCurvesCheck::Accepted},
        {"around, zero offset", false, 0, true, 0, true, ExtraCurvesCheck::ZeroAroundSelectionOffset},
        {"around, negative offset", false, 0, true, -2, true, ExtraCurvesCheck::Accepted},
        {"around, positive offset", true, 1, true, 3, true, ExtraCurvesCheck::Accepted},
        {"around without selection", false, 0, true, 3, false, ExtraCurvesCheck::NoSelection},
        {"around, zero offset, no selection", false, 0, true, 0, false, ExtraCurvesCheck::NoSelection},
        {"zero offset while around is off", false, 0, false, 0, true, ExtraCurvesCheck::Accepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtraCurves settings;
        settings.setExtraCurveAtBlockEdge(c.blockEdge);
        settings.setExtraCurveAtBlockEdgeOffset(c.blockEdgeOffset);
        settings.setExtraCurveAroundSelection(c.around);
        settings.setExtraCurveAroundSelectionOffset(c.aroundOffset);
        EXPECT_EQ(c.expected, checkExtraCurves(settings, c.hasSelection));
    }
}

TEST(ExtraCurvesCheck, AroundSelectionCanBeSwitchedOffWithoutSelectionOnlyWhenItWasOn)
{
    ExtraCurves off;
    ExtraCurves on;
    on.setExtraCurveAroundSelection(true);
    EXPECT_TRUE(aroundSelectionChangeable(true, off));
    EXPECT_FALSE(aroundSelectionChangeable(false, off));
    // Without a selection the option can still be changed if it is already on; otherwise the user
    // could not turn off a setting that checkExtraCurves rejects.
    EXPECT_TRUE(aroundSelectionChangeable(false, on));
}

} // namespace
} // namespace kelvora
