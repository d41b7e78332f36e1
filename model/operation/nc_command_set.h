#pragma once
// The NC commands written before and after an operation (a move per axis at feed or rapid
// speed and two free lines), and the record embedded in every operation that holds both
// sets and the link to the next operation of its chain.

#include <cstdint>
#include <string>

namespace kelvora {

class OperationBase;

class NcCommandSet {
public:
    // Axis bits, used for the flags and to name an axis.
    static constexpr int kAxisZ = 1;
    static constexpr int kAxisY = 2;
    static constexpr int kAxisX = 4;
    static constexpr int kAxisA = 8;
    static constexpr int kAxisB = 16;
    // Change marks of the free lines; the axes have their own (changeMarkOfAxis).
    static constexpr std::uint64_t kMarkUserDefined = 0x1;
    static constexpr std::uint64_t kMarkUserDefined2 = 0x2;

    // 0x4 A, 0x8 B, 0x10 X, 0x20 Y, 0x40 Z; 0 for anything but one axis bit.
    static std::uint64_t changeMarkOfAxis(int axis);

    NcCommandSet() = default;
    NcCommandSet(const NcCommandSet&) = default;
    NcCommandSet& operator=(const NcCommandSet&) = delete;

    // Values, rapid flags, axis flags, both lines and finally the change marks.
    void assign(const NcCommandSet& other);
    // Everything but the change marks, exactly.
    bool equals(const NcCommandSet& other) const;

    // axis is one axis bit; other values are a caller error and change nothing.
    void setAxis(int axis, double value, bool rapid, bool use);
    void setX(double value, bool rapid, bool use) { setAxis(kAxisX, value, rapid, use); }
    void setY(double value, bool rapid, bool use) { setAxis(kAxisY, value, rapid, use); }
    void setZ(double value, bool rapid, bool use) { setAxis(kAxisZ, value, rapid, use); }
    void setA(double value, bool rapid, bool use) { setAxis(kAxisA, value, rapid, use); }
    void setB(double value, bool rapid, bool use) { setAxis(kAxisB, value, rapid, use); }
    void clearAxis(int axis) { setAxis(axis, 0.0, false, false); }
    // Marks every axis whose bit changes; returns the changed bits.
    int setAxisFlags(int flags);
    void setUserDefined(const std::string& text, bool enabled);
    void setUserDefined2(const std::string& text, bool enabled);

    int axisFlags() const { return m_axisFlags; }
    bool usesX() const { return (m_axisFlags & kAxisX) != 0; }
    bool usesY() const { return (m_axisFlags & kAxisY) != 0; }
    bool usesZ() const { return (m_axisFlags & kAxisZ) != 0; }
    bool usesA() const { return (m_axisFlags & kAxisA) != 0; }
    bool usesB() const { return (m_axisFlags & kAxisB) != 0; }
    bool isXRapid() const { return m_xRapid; }
    bool isYRapid() const { return m_yRapid; }
    bool isZRapid() const { return m_zRapid; }
    bool isARapid() const { return m_aRapid; }
    bool isBRapid() const { return m_bRapid; }
    double x() const { return m_x; } // mm
    double y() const { return m_y; }
    double z() const { return m_z; }
    double a() const { return m_a; } // degrees
    double b() const { return m_b; }
    double valueOfAxis(int axis) const;
    bool isRapidAxis(int axis) const;
    const std::string& userDefined() const { return m_userDefined; }
    const std::string& userDefined2() const { return m_userDefined2; }

    bool hasAxes() const { return m_axisFlags != 0; }
    bool usesAxes(int mask) const { return (m_axisFlags & mask) == mask; }
    bool hasUserDefined() const { return !m_userDefined.empty(); }
    bool hasUserDefined2() const { return !m_userDefined2.empty(); }
    bool hasCommands() const { return hasAxes() || hasUserDefined() || hasUserDefined2(); }

    // Empties the set; true when that changed it. The marks of what changed stay set.
    bool clear();
    // The chain copy: takes over from other only what other's marks say was edited.
    void copyChanged(const NcCommandSet& other);
    std::uint64_t changeMarks() const { return m_changeMarks; }
    void clearChangeMarks() { m_changeMarks = 0; }

private:
    double* valueField(int axis);
    bool* rapidField(int axis);

    std::uint64_t m_changeMarks = 0;
    std::int32_t m_axisFlags = 0;
    double m_z = 0.0;
    double m_y = 0.0;
    double m_x = 0.0;
    double m_a = 0.0;
    double m_b = 0.0;
    bool m_xRapid = false;
    bool m_yRapid = false;
    bool m_zRapid = false;
    bool m_aRapid = false;
    bool m_bRapid = false;
    std::string m_userDefined;
    std::string m_userDefined2;
};

class OperationStartEndCommands {
public:
    OperationStartEndCommands() = default;
    // Copies the link and both sets; the copy is modified.
    OperationStartEndCommands(const OperationStartEndCommands& other);
    OperationStartEndCommands& operator=(const OperationStartEndCommands&) = delete;

    void assign(const OperationStartEndCommands& other);
    // Clears both sets; returns the after set's result.
    bool clear();
    void clearChangeMarks();
    void copyChanged(const OperationStartEndCommands& other);

    void setChainedOperation(OperationBase* next);
    OperationBase* chainedOperation() const { return m_chainedOperation; }

    NcCommandSet& before() { return m_before; }
    const NcCommandSet& before() const { return m_before; }
    NcCommandSet& after() { return m_after; }
    const NcCommandSet& after() const { return m_after; }

    void setModified() { m_modified = true; }
    void setUnmodified() { m_modified = false; }
    bool isModified() const { return m_modified; }

private:
    OperationBase* m_chainedOperation = nullptr;
    NcCommandSet m_before;
    NcCommandSet m_after;
    bool m_modified = true;
};

} // namespace kelvora
