#pragma once
// What the Preferences command needs of the main window beyond ICommandHost: the views it marks
// changed, their drawing context and the 3D mouse's controller. Each is null or does nothing
// without a window.

namespace kelvora {

class KvDrawViewSet;
class SpaceMouseController;

class IPreferencesHost {
public:
    virtual KvDrawViewSet* drawViewSet() const = 0;
    // The views' context becomes current (the simulation meshes' buffers live in it).
    virtual void makeViewContextCurrent() = 0;
    virtual SpaceMouseController* spaceMouseController() const = 0;

protected:
    ~IPreferencesHost() = default;
};

} // namespace kelvora
