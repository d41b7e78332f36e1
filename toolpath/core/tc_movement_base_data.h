#pragma once
// One toolpath movement as the engine hands it out, and the flat array of them that a
// strategy object holds. The model reads the rapid and wrap-around flags, the angle (y on a
// rotary part) and the feed factor for its time estimate.

#include <cstdint>
#include <vector>

namespace kelvora::toolpath {

class TCMovementBaseData {
public:
    static constexpr std::uint8_t kRapid = 0x01;
    static constexpr std::uint8_t kHasExtraValue = 0x02;
    static constexpr std::uint8_t kWrapAround = 0x04;
    static constexpr std::uint8_t kNoCut = 0x08;
    static constexpr std::uint8_t kInterpolated = 0x20;

    TCMovementBaseData() = default;
    TCMovementBaseData(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    TCMovementBaseData(const TCMovementBaseData&) = default;
    TCMovementBaseData& operator=(const TCMovementBaseData&) = default;
    virtual ~TCMovementBaseData() = default;

    double x() const { return m_x; }
    double y() const { return m_y; } // the angle in degrees on a rotary part
    double z() const { return m_z; }
    void setPosition(double x, double y, double z)
    {
        m_x = x;
        m_y = y;
        m_z = z;
    }

    void setFlags(std::uint8_t mask) { m_flags |= mask; }
    bool hasFlags(std::uint8_t mask) const { return (m_flags & mask) == mask; }
    bool isRapid() const { return hasFlags(kRapid); }
    void setRapid()
    {
        m_flags |= kRapid;
        m_feedFactor = 200;
        m_fraction = 0;
    }
    bool isWrapAround() const { return hasFlags(kWrapAround); }
    void setWrapAround() { m_flags |= kWrapAround; }

    // Share of the programmed feed rate, kept as trunc(min(f, 1) * 200), at least 1.
    void setFeedFactor(double factor)
    {
        const double f = factor < 1.0 ? factor : 1.0;
        const int b = static_cast<int>(f * 200.0);
        m_feedFactor = static_cast<std::uint8_t>(b < 1 ? 1 : b);
    }
    double feedFactor() const { return m_feedFactor / 200.0; }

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

class TCMovementBaseDataArray {
public:
    virtual ~TCMovementBaseDataArray() = default;
    std::vector<TCMovementBaseData>& movements() { return m_movements; }
    const std::vector<TCMovementBaseData>& movements() const { return m_movements; }

private:
    std::vector<TCMovementBaseData> m_movements;
};

} // namespace kelvora::toolpath
