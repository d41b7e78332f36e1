#pragma once
// The tree node of a toolpath calculation: a composite with its own progress counters, a
// finalise pass and a mark that markable nodes pass down.

#include "toolpath/core/progress_steps.h"
#include "toolpath/strategies/tree_composite.h"

namespace kelvora {
class IProgress;
} // namespace kelvora

namespace kelvora::toolpath {

class TypeRoot;

class ToolpathComposite : public data::TreeComposite {
public:
    void removeAll() override;
    // progress reports through the given IProgress over [from, to] percent in 100 steps.
    virtual void initProgress(IProgress* progress, double from, double to);
    // Recursive nodes pass it to every child; the work is in subclasses.
    virtual void finalize();
    // Recursive and markable: mark = value, then every child.
    virtual void setMark(bool value);

    // From the second child on, a child whose last leaf is strictly nearer to the previous
    // child's last leaf than its first leaf is reversed (travel measured by root).
    void orientChildren(const TypeRoot& root);

    void setMarkable() { m_markable = true; }
    bool mark() const { return m_mark; }

    CalcProgressor& progress() { return m_progress; }
    CalcProgressor& progress2() { return m_progress2; }

protected:
    // The two state bytes; the layer uses them for its chain order (usesSequence,
    // presentsSequence).
    bool m_markable = false;
    bool m_mark = false;

private:
    CalcProgressor m_progress;
    CalcProgressor m_progress2;
};

} // namespace kelvora::toolpath
