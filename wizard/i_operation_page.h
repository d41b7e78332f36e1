#pragma once
// What the 3D operation step controllers and the wizard dialogs read and fill on the roughing,
// finishing and contouring pages: cutter, speeds, precision and strategy.

#include "model/operation/operation.h"

namespace kelvora {

class Cutter;
class DlgWizardBase;

class IOperationPage {
public:
    virtual ~IOperationPage() = default;

    // Selects the cutter in the page's cutter box without reacting to the change.
    virtual void setCutter(Cutter* cutter) = 0;
    // The page's cutter changed: the later operation steps may follow.
    virtual void checkForCutterSyncToNextOperations() = 0;
    // An earlier step's cutter changed: this step may take it over.
    virtual void checkForCutterSyncWithPrevious() = 0;
    // Feedrate in mm/s.
    virtual void setSpeeds(double feedrate, int spindlespeed) = 0;
    // Rebuilds the precision box for a cutter (skin in mm); without a cutter the page takes its
    // operation's cutter and skin, and keep is false.
    virtual void fillPrecisionBox(const Cutter* cutter = nullptr, double skin = 0.0, bool keep = false) = 0;
    // Distance between toolpaths and step size along them, mm; the page shows the one its box holds.
    virtual void setToolpathPrecision(double distance, double stepsize) = 0;
    virtual Cutter* getCutter() = 0;
    virtual double getToolpathDistance() = 0;
    virtual double getToolpathStepsize() = 0;
    virtual double getFeedrate() = 0;
    virtual int getSpindlespeed() = 0;
    virtual DlgWizardBase* getSheet() = 0;
    // The default strategy type of the main strategy chosen in the page's strategy box.
    virtual StrategyType getStrategy() = 0;
    virtual void setStrategy(Operation::MainStrategyType mainStrategy) = 0;
};

} // namespace kelvora
