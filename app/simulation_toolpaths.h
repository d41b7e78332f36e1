#pragma once
// What a shown simulation takes in before the views' calculation runs: the operations chosen for
// it that hold a toolpath, and of those without one only the ones its view shows, and only once
// the user agreed to calculate them now. So showing the simulation after a cancelled calculation
// starts nothing unasked, and an operation the user hid is never calculated for it.

class QWidget;

namespace kelvora {

class KvProject;

// Asks once for every part whose shown simulation is out of date and misses toolpaths; the
// chosen operations of each such part become those that have a toolpath or, on Yes, will get
// one. Nothing is asked or changed when no shown simulation misses a toolpath.
void settleSimulationToolpaths(KvProject& project, QWidget* parent);

// While one lives, the missing toolpaths are calculated without the question: a command that
// asked for the simulation of every operation (the wizard's last step) has the user's answer.
class SimulationToolpathsAgreed {
public:
    SimulationToolpathsAgreed();
    ~SimulationToolpathsAgreed();
    SimulationToolpathsAgreed(const SimulationToolpathsAgreed&) = delete;
    SimulationToolpathsAgreed& operator=(const SimulationToolpathsAgreed&) = delete;

private:
    bool m_before;
};

} // namespace kelvora
