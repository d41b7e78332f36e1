#pragma once
// What the grid export asks of the application above the dialogs: the calculation of a grid
// that is not up to date (checks, calculation pool, its progress) and the run of the export on
// the task worker under the progress dialog. Without a host the dialog calculates nothing and
// writes on the calling thread.

#include <functional>

class QWidget;

namespace kelvora {

class IProgress;
class OperationBase;
class Part;

class IGridExportHost {
public:
    virtual ~IGridExportHost() = default;
    // The part's simulation (operation null) or the operation's Z-grid: checks, then queues the
    // calculation and waits for it. False when a check refused (it has shown its message).
    virtual bool calculateGrid(Part& part, OperationBase* operation, QWidget* parent) = 0;
    // Runs job on the task worker with a progress dialog over parent; returns its result or
    // throws again what it threw.
    virtual int runWithProgress(const std::function<int(IProgress*)>& job, QWidget* parent) = 0;
    // After the export, succeeded or not: the views show the current state again.
    virtual void refreshViews() = 0;
};

} // namespace kelvora
