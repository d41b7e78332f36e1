/*
 * Turns the stored sizing, depth and panning values of a part's bitmap into a size in millimetres,
 * a relief box and a relief radius. Setters drop unchanged values; apart from setKeepAspectRatio
 * they then go through changed(), which recomputes first and notifies the part second. The picture
 * is fetched from the project at each use, so no pointer to it is kept. The link to the bitmap
 * operation behind precision sizing is a plain pointer: assign() reduces it to a name,
 * resolvePrecisionFactorOperation() restores it, and onOperationRemoved() must be told when that
 * operation goes.
 */
#include "model/part/bitmap_settings.h"

#include "geometry/bitmap_data.h"
#include "model/operation/bitmap_operation.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kInchPerMm = 0.03937007874015748;
constexpr double kCompareTol = 1e-6;

bool nearlyEqual(double a, double b)
{
    // The exact test comes first because equal infinities would fail the subtraction, which yields
    // NaN.
    return a == b || std::fabs(a - b) <= kCompareTol;
}

double roundedToHundredths(double v)
{
    // Halves round upwards, also below zero: 0.125 becomes 0.13 and -0.125 becomes -0.12.
    return std::floor(100.0 * v + 0.5) / 100.0;
}

} // namespace

// Replaces the member's default white depth by the one for the current unit, -2.54 with inches and
// -2.0 otherwise.
BitmapSettings::BitmapSettings(Part* part) : m_part(part), m_zDepthWhite(unitDefaultZDepthWhite(usesInchUnits())) {}

const BitmapData* BitmapSettings::bitmap() const
{
    const KvProject* project = m_part ? m_part->project() : nullptr;
    return project ? project->bitmapData() : nullptr;
}

// Stores values only: nothing is recomputed and no part is notified. The relief radius is not
// copied, as it depends on the owning part's block or geometry; update() computes it.
void BitmapSettings::assign(const BitmapSettings& other)
{
    m_sizeMethod = other.m_sizeMethod;
    m_keepAspectRatio = other.m_keepAspectRatio;
    m_precisionFactorX = other.m_precisionFactorX;
    m_precisionFactorY = other.m_precisionFactorY;
    // The link belongs to the other part: keep its name for resolvePrecisionFactorOperation.
    m_precisionFactorOperation = nullptr;
    // Read through the accessors, so a live link in the other record supplies its current name and
    // distance rather than the stored ones.
    m_precisionFactorOperationName = other.precisionFactorOperationName();
    m_precisionFactorToolpathDistance = other.precisionFactorToolpathDistance();
    m_sizeX = other.m_sizeX;
    m_sizeY = other.m_sizeY;
    m_customDpi = other.m_customDpi;
    m_zDepthWhite = other.m_zDepthWhite;
    m_zDepthBlack = other.m_zDepthBlack;
    m_projectOnGeometry = other.m_projectOnGeometry;
    m_reliefBox = other.m_reliefBox;
    m_panningX = other.m_panningX;
    m_panningY = other.m_panningY;
}

bool BitmapSettings::equals(const BitmapSettings& other) const
{
    if (m_sizeMethod != other.m_sizeMethod || m_keepAspectRatio != other.m_keepAspectRatio
        || !nearlyEqual(m_zDepthWhite, other.m_zDepthWhite) || !nearlyEqual(m_zDepthBlack, other.m_zDepthBlack)
        || !nearlyEqual(m_panningX, other.m_panningX) || !nearlyEqual(m_panningY, other.m_panningY)
        || m_projectOnGeometry != other.m_projectOnGeometry)
        return false;
    switch (m_sizeMethod) {
    case SizeFromPrecisionFactor: {
        if (m_precisionFactorX != other.m_precisionFactorX || m_precisionFactorY != other.m_precisionFactorY)
            return false;
        // Two live links are compared by toolpath distance, not by pointer, so links to different
        // operations can match. If either link is missing, the names decide, and two empty names
        // count as different.
        if (m_precisionFactorOperation && other.m_precisionFactorOperation)
            return precisionFactorToolpathDistance() == other.precisionFactorToolpathDistance();
        const std::string name = precisionFactorOperationName();
        return !name.empty() && name == other.precisionFactorOperationName();
    }
    case SizeFromFileDpi:
    case SizeFromCustomDpi: return m_customDpi == other.m_customDpi;
    case SizeCustom: return nearlyEqual(m_sizeX, other.m_sizeX) && nearlyEqual(m_sizeY, other.m_sizeY);
    default: return true;
    }
}

BitmapOperation* BitmapSettings::precisionFactorOperation() const
{
    // A link can be stored while another sizing method is active; this hides it then. The name and
    // distance accessors below do not check the method.
    return m_sizeMethod == SizeFromPrecisionFactor ? m_precisionFactorOperation : nullptr;
}

std::string BitmapSettings::precisionFactorOperationName() const
{
    return m_precisionFactorOperation ? m_precisionFactorOperation->name() : m_precisionFactorOperationName;
}

double BitmapSettings::precisionFactorToolpathDistance() const
{
    return m_precisionFactorOperation ? m_precisionFactorOperation->toolpathDistanceFor()
                                      : m_precisionFactorToolpathDistance;
}

int BitmapSettings::dpi() const
{
    if (m_sizeMethod == SizeFromCustomDpi)
        return m_customDpi;
    if (m_sizeMethod == SizeFromFileDpi) {
        const BitmapData* b = bitmap();
        return b ? b->dpi() : -1;
    }
    return dpiFromSize(m_sizeX, m_sizeY, m_keepAspectRatio);
}

int BitmapSettings::dpiFromSize(double sx, double sy, bool keepAspectRatio) const
{
    const BitmapData* b = bitmap();
    if (sx <= 0.0 || sy <= 0.0 || !b || b->height() <= 0)
        return -1;
    const double w = b->width();
    const double h = b->height();
    // Without a kept aspect ratio, a stretched picture has no single DPI. For example, 960 by 480
    // pixels on 254 by 130 mm compares 2 with about 1.954 and gives -1.
    if (!keepAspectRatio && std::fabs(w / h - sx / sy) >= 0.001)
        return -1;
    // Uses the diagonals so that both directions count: 960 by 480 pixels on 254 by 127 mm gives
    // 96.
    return int(std::floor(std::hypot(w, h) / (std::hypot(sx, sy) * kInchPerMm) + 0.5));
}

double BitmapSettings::scaleX() const
{
    const BitmapData* b = bitmap();
    const double natural = b ? b->sizeInMm().width() : 0.0;
    // A scale of 1 stands in when there is no bitmap or no natural size, which also avoids
    // dividing by zero.
    return natural > 0.0 ? m_sizeX / natural : 1.0;
}

double BitmapSettings::scaleY() const
{
    const BitmapData* b = bitmap();
    const double natural = b ? b->sizeInMm().height() : 0.0;
    return natural > 0.0 ? m_sizeY / natural : 1.0;
}

double BitmapSettings::pixelsPerMmX() const
{
    const BitmapData* b = bitmap();
    return b ? b->width() / m_sizeX : 0.0;
}

double BitmapSettings::pixelsPerMmY() const
{
    const BitmapData* b = bitmap();
    return b ? b->height() / m_sizeY : 0.0;
}

double BitmapSettings::zDepthLow() const
{
    // Either colour may be the deeper one, so code that needs the range must use this and
    // zDepthHigh() instead of assuming white is low.
    return std::min(m_zDepthWhite, m_zDepthBlack);
}

double BitmapSettings::zDepthHigh() const
{
    return std::max(m_zDepthWhite, m_zDepthBlack);
}

bool BitmapSettings::projectOnGeometry(bool raw) const
{
    if (raw)
        return m_projectOnGeometry;
    const KvProject* project = m_part ? m_part->project() : nullptr;
    // The stored flag is left alone when geometry is absent, so projection takes effect again once
    // the project holds geometry.
    return m_projectOnGeometry && project && project->isGeometryDataPresent();
}

double BitmapSettings::blockTopZ() const
{
    return m_part ? m_part->materialBlock().topZ() : 0.0;
}

double BitmapSettings::absoluteZWhite() const
{
    return projectOnGeometry() ? m_zDepthWhite : m_zDepthWhite + blockTopZ();
}

double BitmapSettings::absoluteZBlack() const
{
    return projectOnGeometry() ? m_zDepthBlack : m_zDepthBlack + blockTopZ();
}

double BitmapSettings::absoluteZLow() const
{
    return std::min(absoluteZWhite(), absoluteZBlack());
}

double BitmapSettings::absoluteZHigh() const
{
    return std::max(absoluteZWhite(), absoluteZBlack());
}

double BitmapSettings::wrapRadius() const
{
    // Treats the height of the picture as the circumference of a cylinder: about 314.16 mm gives a
    // radius of 50.
    return m_sizeY / (2.0 * std::numbers::pi);
}

bool BitmapSettings::isRadiusUsable(double value)
{
    // Judges by magnitude, so -5 is usable while 0.00005 is not.
    return value != 0.0 && std::fabs(value) > 1e-4;
}

void BitmapSettings::changed(bool noUpdate)
{
    // With noUpdate the part is still notified, but size, relief box and radius stay as they were
    // until update() runs.
    if (!noUpdate)
        update();
    notifyPart();
}

void BitmapSettings::setSizeMethod(int method)
{
    if (method == m_sizeMethod)
        return;
    m_sizeMethod = method;
    // Leaving precision sizing drops the link and its name; the factors and the stored distance
    // remain for a later return.
    if (method != SizeFromPrecisionFactor) {
        m_precisionFactorOperation = nullptr;
        m_precisionFactorOperationName.clear();
    }
    changed(false);
}

void BitmapSettings::setKeepAspectRatio(bool on)
{
    if (on == m_keepAspectRatio)
        return;
    m_keepAspectRatio = on;
    // No update is needed, since the computed size does not depend on this flag; only dpi()
    // consults it.
    if (m_part)
        m_part->setModified();
}

void BitmapSettings::setPrecisionFactors(int factorX, int factorY, BitmapOperation* operation, const std::string& name,
                                         double toolpathDistance, bool noUpdate)
{
    // -1 and 1 both mean one pixel per toolpath distance; 1 is the stored form.
    if (factorX == -1)
        factorX = 1;
    if (factorY == -1)
        factorY = 1;
    // A name passed along with an operation is dropped before the comparison, so it cannot make an
    // unchanged call look like a change.
    const std::string storedName = operation ? std::string() : name;
    if (factorX == m_precisionFactorX && factorY == m_precisionFactorY && operation == m_precisionFactorOperation
        && storedName == m_precisionFactorOperationName)
        return;
    m_precisionFactorX = factorX;
    m_precisionFactorY = factorY;
    m_precisionFactorOperation = operation;
    m_precisionFactorOperationName = storedName;
    m_precisionFactorToolpathDistance = toolpathDistance;
    changed(noUpdate);
}

void BitmapSettings::setCustomDpi(int dpi, bool noUpdate)
{
    if (dpi <= 0 || dpi == m_customDpi)
        return;
    m_customDpi = dpi;
    changed(noUpdate);
}

void BitmapSettings::setSizeCustom(double sizeX, double sizeY, bool noUpdate)
{
    // Differences that vanish at two decimals are ignored: 12.341 and 12.339 both round to 12.34.
    // The sizing method is not switched here, so with a bitmap present a DPI method would
    // overwrite the new size in update().
    if (roundedToHundredths(sizeX) == roundedToHundredths(m_sizeX)
        && roundedToHundredths(sizeY) == roundedToHundredths(m_sizeY))
        return;
    m_sizeX = sizeX;
    m_sizeY = sizeY;
    changed(noUpdate);
}

void BitmapSettings::setProjectOnGeometry(bool on)
{
    if (on == m_projectOnGeometry)
        return;
    m_projectOnGeometry = on;
    changed(false);
}

void BitmapSettings::setZDepths(double white, double black)
{
    if (white == m_zDepthWhite && black == m_zDepthBlack)
        return;
    m_zDepthWhite = white;
    m_zDepthBlack = black;
    changed(false);
}

void BitmapSettings::setPanning(double x, double y)
{
    if (x == m_panningX && y == m_panningY)
        return;
    m_panningX = x;
    m_panningY = y;
    changed(false);
}

void BitmapSettings::onDistanceUnitChanged()
{
    const bool inch = usesInchUnits();
    // Call this after the unit has switched. Only a depth exactly equal to the old unit's default
    // is replaced: going to inches turns -2.0 into -2.54, while -3.0 stays. The relief box follows
    // at the next update().
    if (m_zDepthWhite == unitDefaultZDepthWhite(!inch))
        m_zDepthWhite = unitDefaultZDepthWhite(inch);
}

// The part's operations must already be in its list. A name that is missing, unknown or not a
// bitmap operation ends in a custom size, and the part is not notified.
void BitmapSettings::resolvePrecisionFactorOperation()
{
    if (m_precisionFactorOperation)
        return;
    if (m_sizeMethod == SizeFromPrecisionFactor) {
        OperationBase* named = m_precisionFactorOperationName.empty() || !m_part
                                   ? nullptr
                                   : m_part->operationByName(m_precisionFactorOperationName);
        if (named && named->isBitmapOperation())
            m_precisionFactorOperation = static_cast<BitmapOperation*>(named);
        else
            switchToCustomSize();
    }
    m_precisionFactorOperationName.clear();
}

void BitmapSettings::onOperationRemoved(const OperationBase* operation)
{
    // Compares the pointer without reading the operation. A link left in place would be
    // dereferenced by the name and distance accessors.
    if (operation && operation == m_precisionFactorOperation)
        switchToCustomSize();
}

void BitmapSettings::switchToCustomSize()
{
    // The picture keeps its size: the custom size is the current one.
    m_precisionFactorOperation = nullptr;
    m_precisionFactorOperationName.clear();
    m_sizeMethod = SizeCustom;
}

void BitmapSettings::sizesFromDpi(int dpi)
{
    const BitmapData* b = bitmap();
    if (!b || dpi <= 0)
        return;
    // The cast prevents integer division: 100 pixels at 96 DPI are about 26.46 mm, not 25.4. A DPI
    // of 0 or below leaves the size unchanged.
    m_sizeX = b->width() / double(dpi) * kMmPerInch;
    m_sizeY = b->height() / double(dpi) * kMmPerInch;
}

void BitmapSettings::update()
{
    const BitmapData* b = bitmap();
    if (b) {
        switch (m_sizeMethod) {
        case SizeFromPrecisionFactor: {
            const double d = precisionFactorToolpathDistance();
            auto size = [d](int pixels, int factor, double current) {
                // A negative factor divides and a positive one multiplies. With 200 pixels and a
                // distance of 0.5, factor 2 gives 200 mm and -4 gives 25 mm; 0 keeps the current
                // size.
                if (factor < 0)
                    return pixels * d / -factor;
                if (factor > 0)
                    return pixels * d * factor;
                return current;
            };
            m_sizeX = size(b->width(), m_precisionFactorX, m_sizeX);
            m_sizeY = size(b->height(), m_precisionFactorY, m_sizeY);
            break;
        }
        case SizeFromFileDpi: sizesFromDpi(b->dpi()); break;
        case SizeCustom:
            // Gives a custom size that was never set a start value from the custom DPI; one
            // non-zero side is enough to leave both alone.
            if (m_sizeX == 0.0 && m_sizeY == 0.0)
                sizesFromDpi(m_customDpi);
            break;
        case SizeFromCustomDpi: sizesFromDpi(m_customDpi); break;
        default: break;
        }
    }

    // Reset before the early return, so that no relief from an earlier picture survives when the
    // bitmap is gone.
    m_reliefBox = Box3D::emptyBox();
    m_reliefRadius = 0.0;
    if (!b || !m_part)
        return;
    m_reliefBox = Box3D::fromValues(0.0, 0.0, zDepthLow(), m_sizeX, m_sizeY, zDepthHigh());
    m_reliefBox.translate(m_panningX, m_panningY, 0.0);
    // Runs after the size and relief box are stored, so operations that read them see the new
    // values.
    for (OperationBase* operation : m_part->allOperations())
        if (operation->isBitmapOperation())
            static_cast<BitmapOperation*>(operation)->updateAreaFromData();
    const double reference =
        projectOnGeometry() ? m_part->geometrySettings().geometryMaxRadius() : m_part->materialBlock().topZ();
    // Both ends are needed because deep relief can pass the axis: with a reference of 50 and
    // depths from -120 to 0, the ends lie at 50 and -70, and the radius is 70.
    m_reliefRadius = std::max(std::fabs(m_reliefBox.maxZ + reference), std::fabs(m_reliefBox.minZ + reference));
}

void BitmapSettings::notifyPart()
{
    if (!m_part)
        return;
    m_part->setModified();
    m_part->onDataSettingsChanged(OperationBase::kBitmap, KvProject::kDataSettingChanged, false);
    // Comes last, so bounds computed during the notification do not stay marked as valid.
    m_part->invalidateBoundings();
}

} // namespace kelvora
