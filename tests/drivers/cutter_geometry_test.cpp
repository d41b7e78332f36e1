// Derived geometry and kind tests of every cutter type and special kind, against values
// worked out by hand from the shape definitions.

#include "drivers/cutter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Expected values below are written to five decimals.
constexpr double kLengthTol = 1e-5;

// One derived value of a case, held as a pointer to a const getter so that a single loop can check
// different getters. The label goes into the failure trace, where the pointer itself would say
// nothing. Values are compared within kLengthTol, angles included.
struct Expect {
    const char* what;
    double (Cutter::*get)() const;
    double value;
};

// One cutter set-up with its expected results. build receives a default cutter and changes it; it
// is a plain function pointer, so the lambdas in the table cannot capture anything. expects may
// cover just a few getters, but trueTests is complete: a test listed in kTests and absent from
// this set must return false.
struct Case {
    const char* name;
    void (*build)(Cutter&);
    std::vector<Expect> expects;
    std::set<std::string> trueTests;
};

// Pairs a yes/no method with the name under which the cases refer to it.
struct NamedTest {
    const char* name;
    bool (Cutter::*test)() const;
};

// The names are matched as text against trueTests, so a misspelt one fails at run time and not at
// compile time. Adding a row here means adding its name to each case in kCases where the method
// returns true.
const NamedTest kTests[] = {
    {"isFlat", &Cutter::isFlat},
    {"isBallNose", &Cutter::isBallNose},
    {"isConical", &Cutter::isConical},
    {"hasTipDiameter", &Cutter::hasTipDiameter},
    {"hasShapedTip", &Cutter::hasShapedTip},
    {"isSpecial", &Cutter::isSpecial},
    {"isChainsaw", &Cutter::isChainsaw},
    {"isRoundedDisc", &Cutter::isRoundedDisc},
    {"isHotWire", &Cutter::isHotWire},
    {"isLaser", &Cutter::isLaser},
    {"isSawOrDisc", &Cutter::isSawOrDisc},
    {"isHotWireOrHorizontal", &Cutter::isHotWireOrHorizontal},
    {"isHorizontalWithSwapYZ", &Cutter::isHorizontalWithSwapYZ},
    {"isSpecialNonLaser", &Cutter::isSpecialNonLaser},
    {"hasRectangularSpecialProfile", &Cutter::hasRectangularSpecialProfile},
    {"isShaftWiderThanFlute", &Cutter::isShaftWiderThanFlute},
    {"isFluteWiderThanShaft", &Cutter::isFluteWiderThanShaft},
    {"isBallNoseWithTip", &Cutter::isBallNoseWithTip},
    {"isConicalWithTip", &Cutter::isConicalWithTip},
    {"isConicalWithoutTip", &Cutter::isConicalWithoutTip},
    {"isConicalWithFlatTip", &Cutter::isConicalWithFlatTip},
    {"isCuttingLengthShorterThanTip", &Cutter::isCuttingLengthShorterThanTip},
    {"isCuttingLengthWithinTip", &Cutter::isCuttingLengthWithinTip},
    {"isTipLimitingLayerDepth", &Cutter::isTipLimitingLayerDepth},
    {"isCuttingLengthBeyondFlute", &Cutter::isCuttingLengthBeyondFlute},
};

// Each row builds on a default cutter: diameter 6, cutting length 10, free and flute length 50.
// Tip height is taken off the flute to get the cylindrical part, so the 45 degree V-bit has 50 - 3
// = 47. For a ball nose the layer depth is the cutting length less the ball height, 10 - 3 = 7.
// For a conical cutter it is the tip height, or half the cutting length when the cut ends inside
// the tip.
const Case kCases[] = {
    {"flat D6",
     [](Cutter& c) { c.setTypeAndDimensions(CutterType::Flat, 6, 0, 0); },
     {{"ballRadius", &Cutter::getBallRadius, 0},
      {"coneHeight", &Cutter::getConeHeight, 0},
      {"tipHeight", &Cutter::getTipHeight, 0},
      {"apexOffset", &Cutter::getApexOffset, 0},
      {"bottomDiameter", &Cutter::getBottomDiameter, 6},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 10},
      {"diameterAtMaximumLayerDepth", &Cutter::getDiameterAtMaximumLayerDepth, 6},
      {"cylindricalFluteLength", &Cutter::getCylindricalFluteLength, 50},
      {"usableConeHeight", &Cutter::getUsableConeHeight, 0},
      {"freeShaftLength", &Cutter::getFreeShaftLength, 0},
      {"outerDiameter", &Cutter::getOuterDiameter, 6},
      {"cuttingWidth", &Cutter::getCuttingWidth, 6}},
     {"isFlat"}},
    // R / tan 45 = 3; the layer depth is limited by the cone.
    {"V-bit D6 45deg CL10",
     [](Cutter& c) { c.setTypeAndDimensions(CutterType::ConicalVBit, 6, 2, 45); },
     {{"tipDiameter forced to 0", &Cutter::getTipDiameter, 0},
      {"coneHeight", &Cutter::getConeHeight, 3},
      {"ballTipHeight", &Cutter::getBallTipHeight, 0},
      {"tipHeight", &Cutter::getTipHeight, 3},
      {"apexOffset", &Cutter::getApexOffset, 0},
      {"bottomDiameter", &Cutter::getBottomDiameter, 0},
      {"usableConeHeight", &Cutter::getUsableConeHeight, 3},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 3},
      {"cylindricalFluteLength", &Cutter::getCylindricalFluteLength, 47}},
     {"isConical", "hasShapedTip", "isConicalWithoutTip", "isTipLimitingLayerDepth"}},
    // Cone 3 / tan 30 = 5.19615 is longer than the cutting length 4; depth CL/2 = 2;
    // width there 2 * tan 30 * 2 = 2.30940.
    {"V-bit D6 30deg CL4",
     [](Cutter& c) {
         // The angle lies between the axis and the flank, so a smaller angle means a longer cone:
         // 45 degrees gives 3 for this diameter, 30 degrees gives 5.19615.
         c.setTypeAndDimensions(CutterType::ConicalVBit, 6, 0, 30);
         // Ends the cut inside the cone, which makes both cutting length tests true. The 45 degree
         // row keeps the default length 10, well past its cone, and has neither.
         c.setCuttingLength(4);
     },
     {{"coneHeight", &Cutter::getConeHeight, 5.19615},
      {"usableConeHeight", &Cutter::getUsableConeHeight, 4},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 2},
      {"diameterAtMaximumLayerDepth", &Cutter::getDiameterAtMaximumLayerDepth, 2.30940}},
     {"isConical", "hasShapedTip", "isConicalWithoutTip", "isTipLimitingLayerDepth", "isCuttingLengthShorterThanTip",
      "isCuttingLengthWithinTip"}},
    // (3 - 0.5) / tan 30 = 4.33013; full cone 5.19615, so the tip sits 0.86603 above the apex.
    {"conical flat tip D6 tip1 30deg CL4",
     [](Cutter& c) {
         // The tip of 1 is kept for this type, whereas the V-bit above drops the tip it is given.
         c.setTypeAndDimensions(CutterType::ConicalFlatTip, 6, 1, 30);
         // The layer depth is again 4 / 2 = 2. The width there starts from the tip: 1 + 2 * 2 *
         // tan 30 = 3.30940, exactly the tip's 1 more than the V-bit has.
         c.setCuttingLength(4);
     },
     {{"coneHeight", &Cutter::getConeHeight, 4.33013},
      {"ballTipHeight", &Cutter::getBallTipHeight, 0},
      {"tipHeight", &Cutter::getTipHeight, 4.33013},
      {"apexOffset", &Cutter::getApexOffset, 0.86603},
      {"bottomDiameter", &Cutter::getBottomDiameter, 1},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 2},
      {"diameterAtMaximumLayerDepth", &Cutter::getDiameterAtMaximumLayerDepth, 3.30940}},
     {"isConical", "hasTipDiameter", "hasShapedTip", "isConicalWithTip", "isConicalWithFlatTip",
      "isTipLimitingLayerDepth", "isCuttingLengthShorterThanTip", "isCuttingLengthWithinTip"}},
    {"ball nose D6 CL10",
     [](Cutter& c) { c.setTypeAndDimensions(CutterType::BallNose, 6, 2, 30); },
     {{"tipDiameter forced to 0", &Cutter::getTipDiameter, 0},
      {"cuttingAngle forced to 45", &Cutter::getCuttingAngle, 45},
      {"ballRadius", &Cutter::getBallRadius, 3},
      {"ballHeight", &Cutter::getBallHeight, 3},
      {"tipHeight", &Cutter::getTipHeight, 3},
      {"coneHeight", &Cutter::getConeHeight, 0},
      {"bottomDiameter", &Cutter::getBottomDiameter, 6},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 7},
      {"cylindricalFluteLength", &Cutter::getCylindricalFluteLength, 47}},
     {"isBallNose", "hasShapedTip"}},
    // The cutting length lies within 1e-4 above the ball height 3.
    {"ball nose D6 CL3.00005",
     [](Cutter& c) {
         c.setTypeAndDimensions(CutterType::BallNose, 6, 0, 0);
         // The depth left is 3.00005 - 3 = 0.00005. That is five times kLengthTol, so a result of
         // 0 would not pass. The length counts as within the tip because of the margin, yet not as
         // shorter than the tip, which is why only one of those two names is listed.
         c.setCuttingLength(3.00005);
     },
     {{"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 0.00005}},
     {"isBallNose", "hasShapedTip", "isCuttingLengthWithinTip", "isTipLimitingLayerDepth"}},
    {"ball nose D6 CL2 (layer depth not negative)",
     [](Cutter& c) {
         c.setTypeAndDimensions(CutterType::BallNose, 6, 0, 0);
         // Here 2 - 3 would be -1, which is held at 0. The length is now really below the ball
         // height, so isCuttingLengthShorterThanTip joins the set.
         c.setCuttingLength(2);
     },
     {{"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 0}},
     {"isBallNose", "hasShapedTip", "isCuttingLengthShorterThanTip", "isCuttingLengthWithinTip",
      "isTipLimitingLayerDepth"}},
    // Tip narrower than D: corner radius 3 - 1.
    {"ball nose flat tip D6 tip2",
     [](Cutter& c) { c.setTypeAndDimensions(CutterType::BallNoseFlatTip, 6, 2, 30); },
     {{"cuttingAngle forced to 45", &Cutter::getCuttingAngle, 45},
      {"ballRadius", &Cutter::getBallRadius, 2},
      {"ballHeight", &Cutter::getBallHeight, 2},
      {"tipHeight", &Cutter::getTipHeight, 2},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 8},
      {"bottomDiameter", &Cutter::getBottomDiameter, 6}},
     {"isBallNose", "hasTipDiameter", "hasShapedTip", "isBallNoseWithTip"}},
    {"ball nose flat tip D6 tip6 (hemisphere)",
     [](Cutter& c) { c.setTypeAndDimensions(CutterType::BallNoseFlatTip, 6, 6, 45); },
     {{"ballRadius", &Cutter::getBallRadius, 3}, {"ballHeight", &Cutter::getBallHeight, 3}},
     {"isBallNose", "hasTipDiameter", "hasShapedTip", "isBallNoseWithTip"}},
    // Spherical end of radius 5: cap height 5 - sqrt(25 - 9) = 1.
    {"ball nose flat tip D6 tip10 (spherical cap)",
     [](Cutter& c) { c.setTypeAndDimensions(CutterType::BallNoseFlatTip, 6, 10, 45); },
     {{"ballRadius", &Cutter::getBallRadius, 5},
      {"ballHeight", &Cutter::getBallHeight, 1},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 9}},
     {"isBallNose", "hasTipDiameter", "hasShapedTip", "isBallNoseWithTip"}},
    // Cone (3 - 1) / tan 45 = 2; ball 1 / cos 45 = 1.41421 high 1.41421 - 1; the full cone
    // would be 3 high, so the tip lies 3 - 2.41421 above its apex.
    {"conical ball tip D6 tip2 45deg",
     [](Cutter& c) { c.setTypeAndDimensions(CutterType::ConicalBallTip, 6, 2, 45); },
     {{"coneHeight", &Cutter::getConeHeight, 2},
      {"ballTipRadius", &Cutter::getBallTipRadius, 1.41421},
      {"ballTipHeight", &Cutter::getBallTipHeight, 0.41421},
      {"conicalTipHeight", &Cutter::getConicalTipHeight, 2.41421},
      {"tipHeight", &Cutter::getTipHeight, 2.41421},
      {"apexOffset", &Cutter::getApexOffset, 0.58579},
      {"bottomDiameter", &Cutter::getBottomDiameter, 2},
      {"usableConeHeight", &Cutter::getUsableConeHeight, 2},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 2.41421},
      {"diameterAtMaximumLayerDepth", &Cutter::getDiameterAtMaximumLayerDepth, 6}},
     {"isConical", "hasTipDiameter", "hasShapedTip", "isConicalWithTip", "isTipLimitingLayerDepth"}},
    // Flute 4 below a shaft 8 joined by a 30 degree slope: (4 - 2) / tan 30 = 3.46410 high.
    {"multiple diameter, shaft wider",
     [](Cutter& c) {
         // Lets flute and shaft have sizes of their own; a single-diameter cutter has one diameter
         // for both and no slope between them.
         c.setMultipleDiameter(true);
         c.setTypeAndDimensions(CutterType::Flat, 4, 0, 0);
         c.setShaftDiameter(8);
         c.setSlopeAngle(30);
         // The free length of 50 is shared out as flute 20, slope 3.46410 and free shaft 26.53590.
         c.setFluteLength(20);
         // Reaches 5 past the flute, which turns on isCuttingLengthBeyondFlute. The outer diameter
         // and the cutting width still stay at the flute's 4; the widths that take the shaft into
         // account are tested separately below.
         c.setCuttingLength(25);
     },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 4},
      {"maximumDiameter", &Cutter::getMaximumDiameter, 8},
      {"maximumRadius", &Cutter::getMaximumRadius, 4},
      {"slopeHeight", &Cutter::getSlopeHeight, 3.46410},
      {"effectiveSlopeAngle", &Cutter::getEffectiveSlopeAngle, 30},
      {"freeShaftLength", &Cutter::getFreeShaftLength, 26.53590},
      {"cylindricalFluteLength", &Cutter::getCylindricalFluteLength, 20},
      {"outerDiameter", &Cutter::getOuterDiameter, 4},
      {"cuttingWidth", &Cutter::getCuttingWidth, 4}},
     {"isFlat", "isShaftWiderThanFlute", "isCuttingLengthBeyondFlute"}},
    {"multiple diameter, flute wider",
     [](Cutter& c) {
         // Comes first so that the 8 in the next call goes to the flute alone and the shaft keeps
         // its default 6.
         c.setMultipleDiameter(true);
         c.setTypeAndDimensions(CutterType::Flat, 8, 0, 0);
         // With the flute wider than the shaft there is no slope to subtract, so the free shaft is
         // 50 - 20 = 30. The effective slope angle is 0 for the same reason, whatever angle is
         // set.
         c.setFluteLength(20);
     },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 8},
      {"shaftDiameter", &Cutter::getShaftDiameter, 6},
      {"slopeHeight", &Cutter::getSlopeHeight, 0},
      {"effectiveSlopeAngle", &Cutter::getEffectiveSlopeAngle, 0},
      {"freeShaftLength", &Cutter::getFreeShaftLength, 30}},
     {"isFlat", "isFluteWiderThanShaft"}},
    {"chainsaw preset",
     [](Cutter& c) { c.setDefaults(true, SpecialCutterKind::Chainsaw); },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 70},
      {"specialCutterWidth", &Cutter::getSpecialCutterWidth, 10},
      {"cuttingLength", &Cutter::getCuttingLength, 200},
      {"bottomDiameter", &Cutter::getBottomDiameter, 70},
      {"maximumLayerDepth", &Cutter::getMaximumLayerDepth, 200},
      {"outerDiameter", &Cutter::getOuterDiameter, 70},
      {"cuttingWidth", &Cutter::getCuttingWidth, 10}},
     {"isSpecial", "isChainsaw", "isSawOrDisc", "isSpecialNonLaser", "hasRectangularSpecialProfile"}},
    {"disc preset",
     [](Cutter& c) { c.setDefaults(true, SpecialCutterKind::Disc); },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 250},
      {"specialCutterWidth", &Cutter::getSpecialCutterWidth, 3},
      {"cuttingLength", &Cutter::getCuttingLength, 125},
      {"cuttingWidth", &Cutter::getCuttingWidth, 3}},
     {"isSpecial", "isSawOrDisc", "isSpecialNonLaser", "hasRectangularSpecialProfile"}},
    {"rounded disc preset",
     [](Cutter& c) { c.setDefaults(true, SpecialCutterKind::RoundedDisc); },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 100},
      {"specialCutterWidth", &Cutter::getSpecialCutterWidth, 20},
      {"cuttingLength", &Cutter::getCuttingLength, 50}},
     {"isSpecial", "isRoundedDisc", "isSawOrDisc", "isSpecialNonLaser"}},
    {"hot wire preset",
     [](Cutter& c) { c.setDefaults(true, SpecialCutterKind::HotWire); },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 0.25},
      {"specialCutterWidth", &Cutter::getSpecialCutterWidth, 0.25},
      {"cuttingLength", &Cutter::getCuttingLength, 10}},
     {"isSpecial", "isHotWire", "isHotWireOrHorizontal", "isSpecialNonLaser", "hasRectangularSpecialProfile"}},
    // Nozzle (16 - 4) / 2 over 6 high: atan 1 = 45 degrees. A laser uses its beam width.
    {"laser preset",
     [](Cutter& c) { c.setDefaults(true, SpecialCutterKind::Laser); },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 0.1},
      {"freeLength", &Cutter::getFreeLength, 30},
      {"specialCutterWidth", &Cutter::getSpecialCutterWidth, 0},
      {"nozzleTotalDiameter", &Cutter::getLaserNozzleTotalDiameter, 16},
      {"nozzleTipDiameter", &Cutter::getLaserNozzleTipDiameter, 4},
      {"nozzleSlopeHeight", &Cutter::getLaserNozzleSlopeHeight, 6},
      {"nozzleAngle", &Cutter::getLaserNozzleAngle, 45},
      {"outerDiameter", &Cutter::getOuterDiameter, 0.1},
      {"cuttingWidth", &Cutter::getCuttingWidth, 0.1}},
     {"isSpecial", "isLaser"}},
    // A nozzle tip wider than the nozzle is held at the nozzle's size: no slope left.
    {"laser nozzle tip 20",
     [](Cutter& c) { c.setLaser(0.1, 30, 16, 6, 20); },
     {{"nozzleTipDiameter", &Cutter::getLaserNozzleTipDiameter, 16}, {"nozzleAngle", &Cutter::getLaserNozzleAngle, 0}},
     {"isSpecial", "isLaser"}},
    // A beam wider than the nozzle widens it.
    {"laser beam wider than nozzle",
     [](Cutter& c) { c.setLaser(20, 30, 16, 6, 4); },
     {{"nozzleTotalDiameter", &Cutter::getLaserNozzleTotalDiameter, 20},
      {"nozzleTipDiameter", &Cutter::getLaserNozzleTipDiameter, 20}},
     {"isSpecial", "isLaser"}},
    // setSpecial gives a horizontal cutter the width 100.
    {"horizontal cutter with swap",
     [](Cutter& c) { c.setSpecial(SpecialCutterKind::HorCutter, 6, 6, 10, true); },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 6},
      {"specialCutterWidth", &Cutter::getSpecialCutterWidth, 100},
      {"cuttingWidth", &Cutter::getCuttingWidth, 100},
      {"outerDiameter", &Cutter::getOuterDiameter, 6}},
     {"isSpecial", "isHotWireOrHorizontal", "isHorizontalWithSwapYZ", "isSpecialNonLaser",
      "hasRectangularSpecialProfile"}},
    // Special-kind tests require the special type: a flat cutter keeps the kind it had.
    {"flat cutter that was a laser",
     [](Cutter& c) {
         // Leaves the laser kind and the 0.1 beam behind, so the next call has something to
         // override.
         c.setLaser(0.1, 30, 16, 6, 4);
         // The diameter must move from 0.1 to 6, and isFlat must be the one test that holds: a
         // kind test that looked at the stored kind without the type would add isLaser to the
         // result.
         c.setTypeAndDimensions(CutterType::Flat, 6, 0, 0);
     },
     {{"fluteDiameter", &Cutter::getFluteDiameter, 6}},
     {"isFlat"}},
};

// Builds a flute of 4, 20 long, below a shaft of 8. The cutting length decides whether the shaft
// takes part in the cut: 25 passes the end of the flute, 10 does not.
void makeSteppedCutter(Cutter& c, double cuttingLength)
{
    // Has to precede the sizes, since with a single diameter setting the shaft to 8 would widen
    // the flute as well.
    c.setMultipleDiameter(true);
    c.setTypeAndDimensions(CutterType::Flat, 4, 0, 0);
    c.setShaftDiameter(8);
    c.setFluteLength(20);
    c.setCuttingLength(cuttingLength);
}

TEST(CutterGeometry, WidthsUseTheShaftOnlyWhereItCuts)
{
    // forceShaft is the argument passed to the methods under test; the fields after it are the
    // expected results.
    struct WidthCase {
        const char* name;
        void (*build)(Cutter&);
        bool forceShaft;
        bool shaftInCut;
        double cutDiameter, envelopeDiameter, envelopeWidth;
    };
    // Forcing counts the shaft in even when the cut ends at 10, inside the flute, so the diameter
    // goes from 4 to 8. It has no such effect on the chainsaw, which gets true and still reports
    // no shaft in the cut. There the envelope has two sizes, 70 across the blade and 10 for its
    // width. The laser's special width is 0, so its envelope width comes from the beam's 0.1.
    const WidthCase cases[] = {
        {"stepped, cutting length past the flute", [](Cutter& c) { makeSteppedCutter(c, 25); }, false, true, 8, 8, 8},
        {"stepped, cutting within the flute", [](Cutter& c) { makeSteppedCutter(c, 10); }, false, false, 4, 4, 4},
        {"stepped, shaft forced", [](Cutter& c) { makeSteppedCutter(c, 10); }, true, true, 8, 8, 8},
        {"chainsaw: special width", [](Cutter& c) { c.setDefaults(true, SpecialCutterKind::Chainsaw); }, true, false,
         70, 70, 10},
        {"laser: beam width", [](Cutter& c) { c.setDefaults(true, SpecialCutterKind::Laser); }, false, false, 0.1, 0.1,
         0.1},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Cutter cutter;
        c.build(cutter);
        // The same forceShaft goes to all four calls, because the three sizes depend on the answer
        // checked here.
        EXPECT_EQ(cutter.isShaftInCut(c.forceShaft), c.shaftInCut);
        EXPECT_DOUBLE_EQ(cutter.getCutDiameter(c.forceShaft), c.cutDiameter);
        EXPECT_DOUBLE_EQ(cutter.getEnvelopeDiameter(c.forceShaft), c.envelopeDiameter);
        EXPECT_DOUBLE_EQ(cutter.getEnvelopeWidth(c.forceShaft), c.envelopeWidth);
    }
}

TEST(CutterGeometry, VBitDiameterAtLayerDepthIsExactlyTheFluteDiameter)
{
    // tan 45 degrees is 0.9999999999999999; without snapping the width would fall short of 6.
    Cutter cutter;
    cutter.setTypeAndDimensions(CutterType::ConicalVBit, 6, 0, 45);
    // Compared exactly on purpose. The table test allows 1e-5 and would not notice an error in the
    // last digit of the double.
    EXPECT_EQ(cutter.getDiameterAtMaximumLayerDepth(), 6.0);
}

TEST(CutterGeometry, ZeroCuttingAngleGivesAnInfiniteConeWithoutThrowing)
{
    // This constructor takes no angle and leaves it at 0, so the cone height becomes 3 / tan 0, a
    // division by zero that gives infinity in floating point.
    Cutter cutter(CutterType::ConicalVBit, 6);
    // Pins the premise of the next check: with the 45 degrees a default cutter has, the height
    // would be a finite 3.
    EXPECT_EQ(cutter.getCuttingAngle(), 0.0);
    EXPECT_TRUE(std::isinf(cutter.getConeHeight()));
}

TEST(CutterGeometry, DiffersInCuttingSize)
{
    // change is applied to one of two equal cutters, and differs says whether the comparison must
    // notice it.
    struct SizeCase {
        const char* name;
        void (*change)(Cutter&);
        bool differs;
    };
    // Compared with an unchanged cutter of the same kind.
    const SizeCase flatCases[] = {
        {"same", [](Cutter&) {}, false},
        {"other diameter", [](Cutter& c) { c.setShaftDiameter(8); }, true},
        {"other length only", [](Cutter& c) { c.setCuttingLength(30); }, false},
        {"other shape only", [](Cutter& c) { c.setTypeAndDimensions(CutterType::BallNose, 6, 0, 0); }, false},
        {"NaN diameter", [](Cutter& c) { c.setShaftDiameter(std::nan("")); }, true},
    };
    // For an ordinary cutter the diameter is what counts: 6 against 8 differs, while another
    // cutting length or a ball nose of the same 6 does not. NaN must count as different, although
    // a check such as abs(a - b) > limit would be false for it.
    for (const SizeCase& c : flatCases) {
        SCOPED_TRACE(c.name);
        Cutter base;
        Cutter other;
        c.change(other);
        // Asked of the changed cutter with the unchanged one as argument, so in the NaN case the
        // invalid value is on the calling side.
        EXPECT_EQ(other.differsInCuttingSize(base), c.differs);
    }
    // The preset disc is 250 across, 3 wide and has a cutting length of 125. Each change repeats
    // two of these numbers and alters the third: width 4 is a different cutting size, cutting
    // length 100 is not.
    const SizeCase discCases[] = {
        {"same", [](Cutter&) {}, false},
        {"other width", [](Cutter& c) { c.setSpecial(SpecialCutterKind::Disc, 250, 4, 125, false); }, true},
        {"other cutting length", [](Cutter& c) { c.setSpecial(SpecialCutterKind::Disc, 250, 3, 100, false); }, false},
    };
    for (const SizeCase& c : discCases) {
        SCOPED_TRACE(c.name);
        // Both start from the same preset, so any difference comes from change alone.
        Cutter base(SpecialCutterKind::Disc);
        Cutter other(SpecialCutterKind::Disc);
        c.change(other);
        EXPECT_EQ(other.differsInCuttingSize(base), c.differs);
    }
}

// Runs the whole kCases table. Derived values are checked one by one within the tolerance, then
// the yes/no methods are checked together as a set.
TEST(CutterGeometry, DerivedValuesAndKindTestsOfEveryTypeAndKind)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new cutter per case, because the build functions set just part of the state and would
        // otherwise inherit the sizes or the special kind of the row before.
        Cutter cutter;
        c.build(cutter);
        for (const Expect& e : c.expects) {
            SCOPED_TRACE(e.what);
            // The brackets around cutter.*e.get are required, as a call binds more tightly than
            // the member pointer operator.
            EXPECT_NEAR((cutter.*e.get)(), e.value, kLengthTol);
        }
        // Gathers the names of the methods that return true. Comparing sets makes the order in
        // kTests irrelevant and reports a method that wrongly holds as well as one that wrongly
        // does not.
        std::set<std::string> actual;
        for (const NamedTest& t : kTests) {
            if ((cutter.*t.test)())
                actual.insert(t.name);
        }
        EXPECT_EQ(actual, c.trueTests);
    }
}

} // namespace
} // namespace kelvora
