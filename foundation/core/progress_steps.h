#pragma once
// Nested progress ranges over an IProgress: a counter maps its steps onto a percentage range and
// a sub-counter divides its parent's current step again. Here, below the curve operations that
// use it; the toolpath engine's throwing form is in toolpath/progress_steps.h.

#include <utility>

namespace kelvora {

class IProgress;

class Progressor {
public:
    // No progress, range 0..100 in 100 steps.
    Progressor();
    // progress may be null: then nothing is reported and every report answers true. A count
    // below 1 counts as 1, so the range never divides by zero.
    Progressor(IProgress* progress, double from, double to, int count);
    // count steps over the range of the parent's current step, reporting to its progress.
    Progressor(const Progressor& parent, int count);
    virtual ~Progressor();

    // The same as the four-argument constructor.
    void init(IProgress* progress, double from, double to, int count);

    // Counts an open step and opens a new one of n steps; reports nothing.
    void beginStep(int n);
    // Counts an open step; reports nothing.
    void commit();
    // commit, then goTo(n).
    bool setStep(int n);
    // commit, then goTo(done + n).
    bool advance(int n = 1);
    // Moves to step n (clamped to 0..count) and reports the percentage (truncated). False
    // when the progress asks to stop.
    bool goTo(int n);

    // The percentage range of the open (or last) step.
    std::pair<double, double> currentStepRange() const;
    // from + (to - from) * n / count, clamped into the range.
    double percentAt(int n) const;

    IProgress* progress() const { return m_progress; }
    double current() const { return m_current; }
    int count() const { return m_count; }
    int done() const { return m_done; }
    int stepSize() const { return m_stepSize; }

private:
    IProgress* m_progress = nullptr;
    double m_from = 0.0;
    double m_to = 100.0;
    double m_current = 0.0;
    bool m_stepOpen = false;
    int m_count = 100;
    int m_stepSize = 1;
    int m_done = 0;
};

// Progress of the curve operations: a refused report throws ProcessException(1).
class ProcessProgressor : public Progressor {
public:
    using Progressor::Progressor;

    // advance(1); throws ProcessException(1) when refused.
    void advanceOrThrow();
    // setStep(n); throws ProcessException(1) when refused.
    void setStepOrThrow(int n);
};

} // namespace kelvora
