#pragma once
// What views, dialogs and wizards ask of the application layer above them (the main controller
// and the program object). They call this interface; the application implements it and
// installs it at start-up, as the strategy library does for the model. Before that (tests of a
// lower layer, headless use) appShell() is null and callers fall back on their own defaults.

#include <QPixmap>

namespace kelvora {

class IAppShell {
public:
    virtual ~IAppShell() = default;

    // The user's own picture of the machine, null when none lies beside the program.
    virtual QPixmap machinePicture() const = 0;
};

// Not owned; null removes it. Returns the previous one.
IAppShell* setAppShell(IAppShell* shell);
IAppShell* appShell();

} // namespace kelvora
