#pragma once
// The replacement of drivers a project names but the libraries lack, after the load report's
// warning: the missing-driver dialog is asked once for the machine, and once per listed
// operation for cutters until the user skips all. The dialog is the driver dialogs' own,
// installed at start-up; without a factory nothing is replaced and the names stay missing.

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kelvora {

class KvProject;
class Library_ToolBase;
class OperationBase;

class IMissingToolDialog {
public:
    virtual ~IMissingToolDialog() = default;
    // Applies a known automatic replacement, else asks the user. operation: null for the machine.
    virtual bool askReplacement(const std::string& missingName, OperationBase* operation) = 0;
    // The user chose to skip every further missing cutter.
    virtual bool isSkipAll() const = 0;
};

using MissingToolDialogFactory =
    std::function<std::unique_ptr<IMissingToolDialog>(Library_ToolBase& library, KvProject& project, QWidget* parent)>;
// Empty: no replacement.
void setMissingToolDialogFactory(MissingToolDialogFactory factory);
// The driver dialogs' missing-driver dialog; installed at start-up.
void installMissingToolDialogFactory();

// The machine library of the application context, once for the project's missing machine.
void replaceMissingMachine(KvProject& project);
// The cutter library, for each operation that misses a cutter (one per missing name).
void replaceMissingCutters(KvProject& project);

} // namespace kelvora
