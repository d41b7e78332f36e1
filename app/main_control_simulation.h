#pragma once
// The simulation of the active view and its items window: the window is built at its first use
// with the main window as parent, follows the current project and asks for the views' refresh
// after "Calculate".

namespace kelvora {

class DlgSimulationItems;
class MainControl;

// Null when the window was not built yet and create is false.
DlgSimulationItems* simulationItemsWindow(MainControl& control, bool create);
// The active scene shows its simulation (false without scene).
bool isSimulationShown(const MainControl& control);
// Shows or hides the active scene's simulation and the items window with it, without refreshing
// the views; the simulation command's check follows.
void showSimulation(MainControl& control, bool show);

} // namespace kelvora
