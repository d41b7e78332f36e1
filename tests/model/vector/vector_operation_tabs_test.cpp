// The vector operation's custom tabs and dog-bones read from their stored texts.

#include "model/vector/vector_operation.h"

#include "model/vector/vector_operation_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora {
namespace {

// Checks that a damaged entry costs only itself: the setters return how many entries they refused,
// and the texts written back hold the survivors.
TEST_F(VectorOperationTest, CustomTabAndDogboneTextsSurviveDamage)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    const std::string id = std::to_string(curves[0]->curveId());
    // Refused are the index x, the curve 999 and the entry without a fraction.
    EXPECT_EQ(vop->setCustomTabsFromText(id + ";1;0.500000|" + id + ";x;0.5|999;0;0.5|" + id + ";2"), 3);
    ASSERT_EQ(vop->customTabs().size(), 1U);
    EXPECT_EQ(vop->customTabsText(), id + ";1;0.500000");
    // Refused are a last number beyond 32 bits and a curve that is no number.
    EXPECT_EQ(vop->setCustomDogbonesFromText(id + ";2;1;0|" + id + ";2;1;99999999999|bad;1;1;1"), 2);
    ASSERT_EQ(vop->customDogbones().size(), 1U);
    EXPECT_EQ(vop->customDogbonesText(), id + ";2;1;0");
}

} // namespace
} // namespace kelvora
