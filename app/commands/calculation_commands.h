#pragma once
// The calculation commands of the command controller: the menus' toolpath, Z-grid and
// machining time calculations, and the calculations the views need to show their items (which
// tests may script).

#include <QObject>

#include <functional>

namespace kelvora {

class ICommandHost;
class KvProject;

// What the calculations that the views need did: whether any were queued (and then run), how
// many, and how many items could not be shown because of an error.
struct ViewCalculation {
    bool anyQueued = false;
    int queued = 0;
    int errors = 0;
    bool cancelled = false; // the user cancelled the run
};
// Queues and runs the calculations the views of a project need; with simulationOnly only the
// part simulations shown are brought up to date.
using ViewCalculator = std::function<ViewCalculation(KvProject& project, bool simulationOnly)>;

class CalculationCommands : public QObject {
    Q_OBJECT

public:
    enum class Calculation { Toolpaths, VisibleToolpaths, AllToolpaths, ZGrids, AllZGrids, MachiningTime };

    explicit CalculationCommands(ICommandHost& host);
    CalculationCommands(const CalculationCommands&) = delete;
    CalculationCommands& operator=(const CalculationCommands&) = delete;

    // One of the calculation commands, then the refresh and the machining time.
    void run(Calculation command);

public slots:
    // The Machining menu's calculations, each a run of its command.
    void calculateToolpaths() { run(Calculation::Toolpaths); }
    void calculateAllToolpaths() { run(Calculation::AllToolpaths); }
    void calculateZGrids() { run(Calculation::ZGrids); }
    void calculateAllZGrids() { run(Calculation::AllZGrids); }
    void calculateMachiningTime() { run(Calculation::MachiningTime); }

public:
    // Replaces how the views' calculations run (tests script the outcome); an empty function
    // restores the calculation controller.
    void setViewCalculator(ViewCalculator calculator) { m_viewCalculator = std::move(calculator); }
    // What the views need calculated to show their items; nothing without a project.
    ViewCalculation runViewCalculations(bool simulationOnly);
    void offerMachiningTime();
    // The machine and the active part checked, with their messages.
    void checkViewItems(int viewIndex);

private:
    ICommandHost& m_host;
    ViewCalculator m_viewCalculator;
};

} // namespace kelvora
