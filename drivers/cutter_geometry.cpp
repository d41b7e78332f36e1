// The cutter's derived geometry and kind tests. Angles are stored in degrees and converted
// to radians only inside the trigonometric calls.

#include "drivers/cutter.h"

#include "foundation/math/angles.h"
#include "foundation/math/numeric.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

double tanDeg(double degrees)
{
    return std::tan(degrees * DEG_TO_RAD);
}

double cosDeg(double degrees)
{
    return std::cos(degrees * DEG_TO_RAD);
}

} // namespace

// The stored flute diameter counts only with multiple diameter on; otherwise the shaft's is used.
// Geometry should ask here instead of reading m_fluteDiameter.
double Cutter::getFluteDiameter() const
{
    return m_isMultipleDiameter ? m_fluteDiameter : m_shaftDiameter;
}

double Cutter::getFluteRadius() const
{
    return getFluteDiameter() / 2.0;
}

double Cutter::getTipRadius() const
{
    return m_tipDiameter / 2.0;
}

// Reads both fields whatever the flag says, and so relies on them being equal while multiple
// diameter is off.
double Cutter::getMaximumDiameter() const
{
    return std::max(m_fluteDiameter, m_shaftDiameter);
}

double Cutter::getMaximumRadius() const
{
    return getMaximumDiameter() / 2.0;
}

// For a flat tip this is the corner radius: D 10 with tip 4 gives 5 - 2 = 3. Once the tip is as
// wide as the flute or wider, the end is part of a sphere with the tip's radius.
double Cutter::getBallRadius() const
{
    const double R = getFluteRadius();
    const double r = getTipRadius();
    switch (m_type) {
    case CutterType::BallNose: return R;
    case CutterType::BallNoseFlatTip: return R > r ? R - r : r;
    default: return 0.0;
    }
}

// With D 6 and tip 10 the cap is 5 - sqrt(25 - 9) = 1 high. When both are equal the root is 0 and
// the height is the full radius, as for a plain ball nose. The root is taken only where r is at
// least R, so its argument does not go negative.
double Cutter::getBallHeight() const
{
    const double R = getFluteRadius();
    const double r = getTipRadius();
    switch (m_type) {
    case CutterType::BallNose: return R;
    // A tip wider than the flute is a spherical end: the height of its cap.
    case CutterType::BallNoseFlatTip: return R > r ? R - r : r - std::sqrt(r * r - R * R);
    default: return 0.0;
    }
}

// The cutting angle lies between the axis and the flank, so height is radius over tangent: D 6 at
// 30 degrees gives 3 / 0.577, about 5.2. A tip takes its own radius off first.
double Cutter::getConeHeight() const
{
    switch (m_type) {
    case CutterType::ConicalVBit: return getFluteRadius() / tanDeg(m_cuttingAngle);
    case CutterType::ConicalFlatTip:
    case CutterType::ConicalBallTip: return (getFluteRadius() - getTipRadius()) / tanDeg(m_cuttingAngle);
    default: return 0.0;
    }
}

double Cutter::getBallTipHeight() const
{
    if (m_type != CutterType::ConicalBallTip)
        return 0.0;
    const double r = getTipRadius();
    // The ball touches the cone tangentially on a circle of radius r. Its radius is r / cos and
    // its centre lies r * tan above that circle, so the difference is what hangs below. For r 3 at
    // 30 degrees: 3.46 - 1.73 = 1.73.
    return r / cosDeg(m_cuttingAngle) - r * tanDeg(m_cuttingAngle);
}

double Cutter::getBallTipRadius() const
{
    return m_type == CutterType::ConicalBallTip ? getTipRadius() / cosDeg(m_cuttingAngle) : 0.0;
}

// One sum fits all three conical types, because the ball part is 0 for a V-bit and a flat tip.
double Cutter::getConicalTipHeight() const
{
    return getConeHeight() + getBallTipHeight();
}

double Cutter::getTipHeight() const
{
    if (isConical())
        return getConicalTipHeight();
    if (isBallNose())
        return getBallHeight();
    return 0.0;
}

double Cutter::getApexOffset() const
{
    if (!isConical())
        return 0.0;
    // D 10 with a flat tip of 4 at 45 degrees: the full cone is 5 high, the real one 3, so the
    // offset is 2. A V-bit gives 0.
    return getFluteRadius() / tanDeg(m_cuttingAngle) - getConicalTipHeight();
}

double Cutter::getBottomDiameter() const
{
    switch (m_type) {
    case CutterType::ConicalVBit: return 0.0;
    case CutterType::ConicalFlatTip:
    case CutterType::ConicalBallTip: return m_tipDiameter;
    // Ball noses end up here too and report the full flute diameter, not the point or flat they
    // end in.
    default: return getFluteDiameter();
    }
}

double Cutter::getCylindricalFluteLength() const
{
    return m_fluteLength - getTipHeight();
}

// Height of the transition from the flute up to a wider shaft: flute 6 and shaft 10 at 45 degrees
// give (5 - 3) / 1 = 2. getEffectiveSlopeAngle uses the same condition, so change both together.
double Cutter::getSlopeHeight() const
{
    if (!m_isMultipleDiameter || !(m_shaftDiameter > m_fluteDiameter))
        return 0.0;
    return (getMaximumRadius() - getFluteRadius()) / tanDeg(m_slopeAngle);
}

double Cutter::getEffectiveSlopeAngle() const
{
    return m_isMultipleDiameter && m_shaftDiameter > m_fluteDiameter ? m_slopeAngle : 0.0;
}

double Cutter::getFreeShaftLength() const
{
    return m_freeLength - m_fluteLength - getSlopeHeight();
}

double Cutter::getUsableConeHeight() const
{
    return std::min(m_cuttingLength, getConeHeight());
}

double Cutter::getMaximumLayerDepth() const
{
    // A ball nose may use what lies above its ball: cutting length 10 less ball height 3 leaves 7,
    // and a ball taller than the cutting length leaves 0.
    if (isBallNose())
        return std::max(m_cuttingLength - getBallHeight(), 0.0);
    // A cone goes no deeper than its tip or half the cutting length: with cutting length 10, a tip
    // of 3 gives 3 and a tip of 8 gives 5.
    if (isConical())
        return std::min({m_cuttingLength, getConicalTipHeight(), m_cuttingLength / 2.0});
    return m_cuttingLength;
}

double Cutter::getDiameterAtMaximumLayerDepth() const
{
    const double D = getFluteDiameter();
    if (!isConical())
        return D;
    // tan 45 degrees evaluates to 0.9999999999999999; snapping keeps whole results whole.
    const double t = snapToInteger(tanDeg(m_cuttingAngle), 1e-6);
    // A V-bit of D 10 at 45 degrees with cutting length 6 has depth 3, so the width is 0 + 2 * 3 =
    // 6. The last line stops at D, because the flute is cylindrical above the cone.
    const double w = snapToInteger(t * getMaximumLayerDepth(), 1e-6);
    return std::min(m_tipDiameter + 2.0 * w, D);
}

double Cutter::getLaserNozzleTotalDiameter() const
{
    return std::max(m_laserNozzleTotalDiameter, m_shaftDiameter);
}

// The total is never below the beam width, so the outer min cannot push the tip back under the
// beam.
double Cutter::getLaserNozzleTipDiameter() const
{
    return std::min(std::max(m_laserNozzleTipDiameter, m_shaftDiameter), getLaserNozzleTotalDiameter());
}

double Cutter::getLaserNozzleSlopeHeight() const
{
    return m_laserNozzleSlopeHeight;
}

// Angle between the nozzle's axis and its sloped side. The default sizes 16, 4 and 6 give atan(6 /
// 6), or 45 degrees.
double Cutter::getLaserNozzleAngle() const
{
    const double total = getLaserNozzleTotalDiameter();
    const double tip = getLaserNozzleTipDiameter();
    return std::atan((total - tip) / 2.0 / getLaserNozzleSlopeHeight()) * RAD_TO_DEG;
}

// forceShaft skips only the length test; the shaft must still be the wider part. Flute 6 of length
// 20 under a shaft of 10 makes getCutDiameter 10 at cutting length 25, but 6 at 15 unless forced.
bool Cutter::isShaftInCut(bool forceShaft) const
{
    return !isSpecial() && isShaftWiderThanFlute() && (forceShaft || m_cuttingLength > m_fluteLength);
}

double Cutter::getCutDiameter(bool forceShaft) const
{
    return isShaftInCut(forceShaft) ? getMaximumDiameter() : getFluteDiameter();
}

double Cutter::getEnvelopeDiameter(bool forceShaft) const
{
    return isSpecial() ? getMaximumDiameter() : getCutDiameter(forceShaft);
}

// For a disc of 250 by 3 the envelope diameter is 250 and this width 3. A laser has no separate
// width and uses its diameter.
double Cutter::getEnvelopeWidth(bool forceShaft) const
{
    return isSpecialNonLaser() ? m_specialCutterWidth : getEnvelopeDiameter(forceShaft);
}

double Cutter::getOuterDiameter() const
{
    return isSpecialNonLaser() ? getMaximumDiameter() : getFluteDiameter();
}

double Cutter::getCuttingWidth() const
{
    return isSpecialNonLaser() ? m_specialCutterWidth : getFluteDiameter();
}

// ---- Kind tests ----

bool Cutter::isFlat() const
{
    return m_type == CutterType::Flat;
}

bool Cutter::isBallNose() const
{
    return m_type == CutterType::BallNose || m_type == CutterType::BallNoseFlatTip;
}

bool Cutter::isConical() const
{
    return m_type == CutterType::ConicalVBit || m_type == CutterType::ConicalFlatTip
           || m_type == CutterType::ConicalBallTip;
}

// Tells whether the type uses a tip diameter, not whether one is set: a conical flat tip with tip
// 0 passes here but fails isConicalWithTip.
bool Cutter::hasTipDiameter() const
{
    return m_type == CutterType::ConicalFlatTip || m_type == CutterType::BallNoseFlatTip
           || m_type == CutterType::ConicalBallTip;
}

bool Cutter::hasShapedTip() const
{
    return isBallNose() || isConical();
}

bool Cutter::isSpecial() const
{
    return m_type == CutterType::Special;
}

// The type has to be tested as well, because every cutter stores a special kind: a default flat
// one holds Chainsaw.
bool Cutter::isSpecialKind(SpecialCutterKind kind) const
{
    return isSpecial() && m_specialCutterType == kind;
}

bool Cutter::isChainsaw() const
{
    return isSpecialKind(SpecialCutterKind::Chainsaw);
}

bool Cutter::isRoundedDisc() const
{
    return isSpecialKind(SpecialCutterKind::RoundedDisc);
}

bool Cutter::isHotWire() const
{
    return isSpecialKind(SpecialCutterKind::HotWire);
}

bool Cutter::isLaser() const
{
    return isSpecialKind(SpecialCutterKind::Laser);
}

bool Cutter::isSawOrDisc() const
{
    return isSpecialKind(SpecialCutterKind::Chainsaw) || isSpecialKind(SpecialCutterKind::Disc)
           || isSpecialKind(SpecialCutterKind::RoundedDisc);
}

bool Cutter::isHotWireOrHorizontal() const
{
    return isSpecialKind(SpecialCutterKind::HotWire) || isSpecialKind(SpecialCutterKind::HorCutter);
}

bool Cutter::isHorizontalWithSwapYZ() const
{
    return isSpecialKind(SpecialCutterKind::HorCutter) && m_specialCutterSwapYZ;
}

bool Cutter::isSpecialNonLaser() const
{
    return isSpecial() && m_specialCutterType != SpecialCutterKind::Laser;
}

bool Cutter::hasRectangularSpecialProfile() const
{
    return isSpecialNonLaser() && m_specialCutterType != SpecialCutterKind::RoundedDisc;
}

bool Cutter::isShaftWiderThanFlute() const
{
    return !isSpecial() && m_isMultipleDiameter && m_shaftDiameter > m_fluteDiameter;
}

bool Cutter::isFluteWiderThanShaft() const
{
    return m_isMultipleDiameter && m_fluteDiameter > m_shaftDiameter;
}

bool Cutter::isBallNoseWithTip() const
{
    return isBallNose() && m_tipDiameter > 0.0;
}

bool Cutter::isConicalWithTip() const
{
    return isConical() && m_tipDiameter > 0.0;
}

bool Cutter::isConicalWithoutTip() const
{
    return isConical() && m_tipDiameter == 0.0;
}

bool Cutter::isConicalWithFlatTip() const
{
    return m_type == CutterType::ConicalFlatTip && m_tipDiameter > 0.0;
}

bool Cutter::isCuttingLengthShorterThanTip() const
{
    return hasShapedTip() && m_cuttingLength < getTipHeight();
}

bool Cutter::isCuttingLengthWithinTip() const
{
    // The margin keeps rounding in the tip height from deciding: a cutting length of 3.00005 still
    // counts as within a tip of 3.
    return hasShapedTip() && m_cuttingLength <= getTipHeight() + 1e-4;
}

bool Cutter::isTipLimitingLayerDepth() const
{
    // For a ball nose, true when the depth left above the ball is less than the ball's height:
    // cutting length 10 and ball 6 leave 4.
    return isConical() || (isBallNose() && 2.0 * getBallHeight() > m_cuttingLength);
}

bool Cutter::isCuttingLengthBeyondFlute() const
{
    // The flute must also be longer than half the difference of flute and tip diameter: more than
    // 3 for flute 6 without a tip, the height of a plain ball nose of that size.
    return m_isMultipleDiameter && m_cuttingLength > m_fluteLength
           && m_fluteLength > (m_fluteDiameter - m_tipDiameter) / 2.0;
}

// This cutter's kind alone picks the sizes compared, so swapping the two cutters can change the
// answer when just one is special. Type, tip and angles are left out: a flat and a ball nose of
// the same diameters do not differ here.
bool Cutter::differsInCuttingSize(const Cutter& other) const
{
    if (isSpecialNonLaser())
        return m_shaftDiameter != other.m_shaftDiameter || m_specialCutterWidth != other.m_specialCutterWidth;
    return getMaximumDiameter() != other.getMaximumDiameter() || m_fluteDiameter != other.m_fluteDiameter;
}

} // namespace kelvora
