#pragma once
// The toolpath preview of the vector-operation editors calculates through the application's
// calculation controller, which lives above the views: the application installs these hooks at
// start-up. Without them the editors calculate nothing and show no preview.

#include <functional>

class QWidget;

namespace kelvora {

class OperationBase;

struct EditCalculationHooks {
    // Checks the operation (showing its parameter error over parent), then calculates its
    // toolpath behind the progress dialog and reports a failed run. True when the operation has
    // a calculated toolpath afterwards.
    std::function<bool(OperationBase& operation, QWidget* parent)> calculate;
    // Tells the user the calculated toolpath is empty.
    std::function<void(OperationBase& operation, QWidget* parent)> reportNoToolpath;

    // Installed only with every member.
    explicit operator bool() const { return calculate && reportNoToolpath; }
};

// Returns the previous hooks; empty hooks remove them.
EditCalculationHooks setEditCalculationHooks(EditCalculationHooks hooks);
const EditCalculationHooks& editCalculationHooks();

} // namespace kelvora
