#pragma once
// One toolpath movement as the engine hands it out, and the flat arrays (movements, layer Z
// limits) that a strategy object keeps after its calculation. Drawing, simulation, NC output,
// the milling-time estimate and the toolpath file read only these; the calculation tree is gone
// by then.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace kelvora::toolpath {

// Bits of TCMovementBaseData::flags. Two writers use two of the bits with a second meaning, and
// the file keeps only the bit, so both meanings are named here:
enum MovementFlag : std::uint8_t {
    Rapid = 0x01,         // free (rapid) movement to this position
    HasExtraValue = 0x02, // extraValue (the roughing layer) is valid
    // Rotary work over a full turn: y = 0 and y = the full-rotation angle are one position.
    // The grid layers also set it on the first movement of every chain (chain start); the
    // wrap test reads it the same way there.
    WrapAround = 0x04,
    ChainStart = WrapAround,
    // The movement to this position does not cut (a link at feed: retract, approach, stay-low
    // link). Set in the result array only, with fraction 0.
    NoCut = 0x08,
    // The layer moved the position onto an interpolated crossing point, or trimmed a chain end
    // onto it; nothing else interprets it.
    Interpolated = 0x20,
    Trimmed = Interpolated,
};

class TCMovementBaseData {
public:
    // The old spellings; the model reads them.
    static constexpr std::uint8_t kRapid = Rapid;
    static constexpr std::uint8_t kHasExtraValue = HasExtraValue;
    static constexpr std::uint8_t kWrapAround = WrapAround;
    static constexpr std::uint8_t kNoCut = NoCut;
    static constexpr std::uint8_t kInterpolated = Interpolated;

    // Bytes of one record in the toolpath file.
    static constexpr int kRecordBytes = 33;
    static constexpr double kPositionTol = 1e-6;

    TCMovementBaseData() = default;
    TCMovementBaseData(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    // Position and grid column always; with reset the rest takes the defaults.
    TCMovementBaseData(const TCMovementBaseData& other, bool reset);
    TCMovementBaseData(const TCMovementBaseData&) = default;
    TCMovementBaseData& operator=(const TCMovementBaseData&) = default;

    double x() const { return m_x; }
    double y() const { return m_y; } // the angle in degrees on a rotary part
    double z() const { return m_z; }
    void setPosition(double x, double y, double z)
    {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }
    void setZ(double z) { m_z = z; }

    std::int32_t gridColumn() const { return m_gridColumn; }
    void setGridColumn(std::int32_t column) { m_gridColumn = column; }

    std::uint8_t flags() const { return m_flags; }
    void setFlags(std::uint8_t mask) { m_flags |= mask; }
    bool hasFlags(std::uint8_t mask) const { return (m_flags & mask) == mask; }
    bool isRapid() const { return hasFlags(Rapid); }
    // Also full feed and fraction 0.
    void setRapid();
    // Also fraction 0.
    void setNoCut();
    bool isNonCutting() const { return (m_flags & (NoCut | Rapid)) != 0; }
    bool isWrapAround() const { return hasFlags(WrapAround); }
    void setWrapAround() { m_flags |= WrapAround; }

    // Present false changes nothing.
    void setExtraValue(bool present, std::uint16_t value);
    bool hasExtraValue() const { return hasFlags(HasExtraValue); }
    std::uint16_t extraValue() const { return m_extraValue; }

    // Share of the programmed feed rate, kept as trunc(min(f, 1) * 200), at least 1.
    void setFeedFactor(double factor);
    double feedFactor() const { return m_feedFactor / 200.0; }
    std::uint8_t feedFactorByte() const { return m_feedFactor; }
    bool isFeedReduced() const { return m_feedFactor < 200; }
    bool sameFeed(const TCMovementBaseData& other) const
    {
        return m_feedFactor == other.m_feedFactor && isRapid() == other.isRapid();
    }

    // Intensity 0..1, kept as floor(clamp(f, 0, 1) * 255 + 0.5).
    void setFraction(double fraction);
    double fraction() const { return m_fraction / 255.0; }
    std::uint8_t fractionByte() const { return m_fraction; }
    bool sameFraction(const TCMovementBaseData& other) const { return m_fraction == other.m_fraction; }

    // Any coordinate at or beyond +-DBL_MAX: the position was never set.
    bool isUndefined() const;

    // Position tests within 1e-6 per coordinate. With fullRotation and wrap, y = 0 and
    // y = range count as one angle.
    bool sameY(const TCMovementBaseData& other, bool fullRotation, bool wrap, double range) const;
    bool sameXY(const TCMovementBaseData& other, bool fullRotation, bool wrap, double range) const;
    bool samePosition(const TCMovementBaseData& other, bool fullRotation, bool wrap, double range) const;
    // wrap taken from this record's own flag.
    bool sameY(const TCMovementBaseData& other, bool fullRotation, double range) const
    {
        return sameY(other, fullRotation, isWrapAround(), range);
    }
    bool sameXY(const TCMovementBaseData& other, bool fullRotation, double range) const
    {
        return sameXY(other, fullRotation, isWrapAround(), range);
    }

    // Raw fields for the record reader and writer.
    struct Raw {
        double x, y, z;
        std::int32_t gridColumn;
        std::uint16_t extraValue;
        std::uint8_t feedFactor, fraction, flags;
    };
    Raw raw() const { return {m_x, m_y, m_z, m_gridColumn, m_extraValue, m_feedFactor, m_fraction, m_flags}; }
    void setRaw(const Raw& r);

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    std::int32_t m_gridColumn = 0;
    std::uint16_t m_extraValue = 0;
    std::uint8_t m_feedFactor = 200;
    std::uint8_t m_fraction = 0;
    std::uint8_t m_flags = 0;
};

// A toolpath holds millions of these, in arrays and in every tree movement: no virtual table,
// so that each is 40 bytes and arrays of them copy as plain memory.
static_assert(sizeof(TCMovementBaseData) == 40 && std::is_trivially_copyable_v<TCMovementBaseData>);

class TCMovementBaseDataArray {
public:
    virtual ~TCMovementBaseDataArray() = default;
    std::vector<TCMovementBaseData>& movements() { return m_movements; }
    const std::vector<TCMovementBaseData>& movements() const { return m_movements; }

private:
    std::vector<TCMovementBaseData> m_movements;
};

// The Z limits of the roughing layers and the tool tilt they are measured in.
class TCLayerDataArray {
public:
    virtual ~TCLayerDataArray() = default;

    std::vector<double>& values() { return m_values; }
    const std::vector<double>& values() const { return m_values; }

    double tiltAngle() const { return m_tiltAngle; } // degrees, 0 without tilt
    double tiltPivotX() const { return m_tiltPivotX; }
    double tiltPivotZ() const { return m_tiltPivotZ; }
    double tiltSecant() const { return m_tiltSecant; }
    // Stores the three tilt values and derives tan and secant.
    void setTilt(double angleDeg, double pivotX, double pivotZ);

    // The lower Z limit of layer index at x: values[index + 1], or -DBL_MAX for the last layer
    // and beyond; tilted when a tilt angle is set.
    double layerLimit(int index, double x) const;

private:
    std::vector<double> m_values;
    double m_tiltAngle = 0.0;
    double m_tiltPivotX = 0.0;
    double m_tiltPivotZ = 0.0;
    double m_tiltTan = 0.0;
    double m_tiltSecant = 1.0;
};

} // namespace kelvora::toolpath
