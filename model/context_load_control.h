#pragma once
// How the application context tells the user interface what it found and repaired while it
// loaded the preferences, the driver libraries and the default project at start-up. The
// user interface implements it; the context calls it on the GUI thread.

namespace kelvora {

class IContextLoadControl {
public:
    virtual ~IContextLoadControl() = default;

    // The drivers folder of the preferences did not exist; the default one is used instead.
    virtual void driversDirectoryMissing() = 0;
};

} // namespace kelvora
