/*
 * Records edits to NC commands as change marks, so that a chain copy can move just the edited
 * items from one set to another. The setters compare new values with the stored ones before
 * overwriting them and set marks for differences, while copyChanged reads the marks of its source.
 * Marks accumulate until clearChangeMarks() or assign() replaces them, so a chain copy has to run
 * before the source's marks are cleared. The operation's record joins two such sets with a chain
 * link and keeps its own modified flag, separate from the marks.
 */
#include "model/operation/nc_command_set.h"

namespace kelvora {

// Marks and axis flags number the axes differently: X is flag 4 but mark 0x10, and flag 8 (A) has
// mark 0x4. Convert here rather than using a flag as a mark.
std::uint64_t NcCommandSet::changeMarkOfAxis(int axis)
{
    switch (axis) {
    case kAxisA: return 0x4;
    case kAxisB: return 0x8;
    case kAxisX: return 0x10;
    case kAxisY: return 0x20;
    case kAxisZ: return 0x40;
    default: return 0;
    }
}

// Returns null unless axis is exactly one known bit; a combination such as X and Y (6) finds no
// field.
double* NcCommandSet::valueField(int axis)
{
    switch (axis) {
    case kAxisX: return &m_x;
    case kAxisY: return &m_y;
    case kAxisZ: return &m_z;
    case kAxisA: return &m_a;
    case kAxisB: return &m_b;
    default: return nullptr;
    }
}

bool* NcCommandSet::rapidField(int axis)
{
    switch (axis) {
    case kAxisX: return &m_xRapid;
    case kAxisY: return &m_yRapid;
    case kAxisZ: return &m_zRapid;
    case kAxisA: return &m_aRapid;
    case kAxisB: return &m_bRapid;
    default: return nullptr;
    }
}

double NcCommandSet::valueOfAxis(int axis) const
{
    // The cast lets const readers share the lookup; the pointer is only read through.
    const double* v = const_cast<NcCommandSet*>(this)->valueField(axis);
    return v ? *v : 0.0;
}

bool NcCommandSet::isRapidAxis(int axis) const
{
    const bool* r = const_cast<NcCommandSet*>(this)->rapidField(axis);
    return r && *r;
}

void NcCommandSet::assign(const NcCommandSet& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_a = other.m_a;
    m_b = other.m_b;
    m_xRapid = other.m_xRapid;
    m_yRapid = other.m_yRapid;
    m_zRapid = other.m_zRapid;
    m_aRapid = other.m_aRapid;
    m_bRapid = other.m_bRapid;
    m_axisFlags = other.m_axisFlags;
    m_userDefined = other.m_userDefined;
    m_userDefined2 = other.m_userDefined2;
    // Replaces this set's marks instead of merging them, so edits marked here but not in other
    // lose their mark.
    m_changeMarks = other.m_changeMarks;
}

bool NcCommandSet::equals(const NcCommandSet& o) const
{
    return m_x == o.m_x && m_y == o.m_y && m_z == o.m_z && m_a == o.m_a && m_b == o.m_b && m_xRapid == o.m_xRapid
           && m_yRapid == o.m_yRapid && m_zRapid == o.m_zRapid && m_aRapid == o.m_aRapid && m_bRapid == o.m_bRapid
           && m_axisFlags == o.m_axisFlags && m_userDefined == o.m_userDefined && m_userDefined2 == o.m_userDefined2;
}

void NcCommandSet::setAxis(int axis, double value, bool rapid, bool use)
{
    double* valueSlot = valueField(axis);
    bool* rapidSlot = rapidField(axis);
    if (!valueSlot || !rapidSlot)
        return;
    // With Z and X in use (5), setting X with use false gives 5 & ~4 = 1, leaving Z.
    const int flags = use ? (m_axisFlags | axis) : (m_axisFlags & ~axis);
    const bool flagsChanged = flags != m_axisFlags;
    m_axisFlags = flags;
    // Has to run before the slots are overwritten. Setting the old value again later does not
    // remove the mark.
    if (*valueSlot != value || *rapidSlot != rapid || flagsChanged)
        m_changeMarks |= changeMarkOfAxis(axis);
    *valueSlot = value;
    *rapidSlot = rapid;
}

int NcCommandSet::setAxisFlags(int flags)
{
    // XOR leaves the bits that differ: stored 5 (X, Z) and new 6 (X, Y) give 3, so Z and Y are
    // marked. Values and rapid flags stay as they were.
    const int changed = flags ^ m_axisFlags;
    for (int axis : {kAxisZ, kAxisY, kAxisX, kAxisA, kAxisB})
        if (changed & axis)
            m_changeMarks |= changeMarkOfAxis(axis);
    m_axisFlags = flags;
    return changed;
}

void NcCommandSet::setUserDefined(const std::string& text, bool enabled)
{
    // A disabled line is stored as empty text, so its old wording is not kept for enabling it
    // again.
    const std::string line = enabled ? text : std::string();
    if (line != m_userDefined)
        m_changeMarks |= kMarkUserDefined;
    m_userDefined = line;
}

void NcCommandSet::setUserDefined2(const std::string& text, bool enabled)
{
    const std::string line = enabled ? text : std::string();
    if (line != m_userDefined2)
        m_changeMarks |= kMarkUserDefined2;
    m_userDefined2 = line;
}

bool NcCommandSet::clear()
{
    // The snapshot is compared at the end; equals() leaves out the marks, so marks alone never
    // count as a change.
    const NcCommandSet before(*this);
    for (int axis : {kAxisA, kAxisB, kAxisX, kAxisY, kAxisZ})
        clearAxis(axis);
    setUserDefined(std::string(), false);
    setUserDefined2(std::string(), false);
    return !equals(before);
}

void NcCommandSet::copyChanged(const NcCommandSet& other)
{
    // Going through setAxis marks an axis here too when it really differs, and the use bit travels
    // with value and speed.
    for (int axis : {kAxisX, kAxisY, kAxisZ, kAxisA, kAxisB})
        if (other.m_changeMarks & changeMarkOfAxis(axis))
            setAxis(axis, other.valueOfAxis(axis), other.isRapidAxis(axis), (other.m_axisFlags & axis) != 0);
    if (other.m_changeMarks & kMarkUserDefined)
        m_userDefined = other.m_userDefined;
    if (other.m_changeMarks & kMarkUserDefined2)
        m_userDefined2 = other.m_userDefined2;
}

OperationStartEndCommands::OperationStartEndCommands(const OperationStartEndCommands& other)
    : m_chainedOperation(other.m_chainedOperation), m_before(other.m_before), m_after(other.m_after)
{
}

void OperationStartEndCommands::assign(const OperationStartEndCommands& other)
{
    // Compared before anything is overwritten. A difference in change marks alone is copied
    // without setting m_modified.
    if (other.m_chainedOperation != m_chainedOperation || !m_before.equals(other.m_before)
        || !m_after.equals(other.m_after))
        m_modified = true;
    m_chainedOperation = other.m_chainedOperation;
    m_before.assign(other.m_before);
    m_after.assign(other.m_after);
}

bool OperationStartEndCommands::clear()
{
    // Both calls are made before the test, since || on the calls themselves would skip the second
    // set once the first had changed.
    const bool beforeChanged = m_before.clear();
    const bool afterChanged = m_after.clear();
    if (beforeChanged || afterChanged)
        m_modified = true;
    return afterChanged;
}

void OperationStartEndCommands::clearChangeMarks()
{
    m_before.clearChangeMarks();
    m_after.clearChangeMarks();
}

// The chain link is not copied, so each operation keeps its own successor.
void OperationStartEndCommands::copyChanged(const OperationStartEndCommands& other)
{
    m_before.copyChanged(other.m_before);
    m_after.copyChanged(other.m_after);
}

// The pointer is only stored, never deleted here: this record does not own the next operation.
void OperationStartEndCommands::setChainedOperation(OperationBase* next)
{
    if (next != m_chainedOperation)
        m_modified = true;
    m_chainedOperation = next;
}

} // namespace kelvora
