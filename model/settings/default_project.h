#pragma once
// The holder of the default project (the template of new projects, kept in the user
// settings), as far as the project model and the application context use it. The project
// file subsystem implements it.

#include "foundation/core/product_version.h"

#include <string>

namespace kelvora {

class ISettings;
class KvProject;
class MillingMachine;
class Part;

class DefaultProject {
public:
    // Result bits of load that the start-up reports.
    static constexpr int kMachineMissing = 64;
    static constexpr int kCutterMissing = 8192;
    static constexpr int kExactCutterMissing = 0x4000;

    virtual ~DefaultProject() = default;

    virtual KvProject* project() = 0;
    // The first part of the default project: its last operation of each type is the
    // template of new operations in ordinary parts.
    virtual Part* defaultPart() = 0;
    virtual int load(ISettings& settings, std::string* message) = 0;
    // Reads the default project that the release source wrote into group/Defaults: an older
    // release's version group, or the temporary group of a settings import. Missing keys
    // keep their defaults. Returns the bits of load.
    virtual int loadFrom(ISettings& settings, const std::string& group, const ProductVersion& source) = 0;
    // Writes when the default project changed, or always with force.
    virtual void save(ISettings& settings, bool force) = 0;
    // Readies the default project's operations for use as templates after a load.
    virtual void prepareOperations() = 0;

    bool hasMachine();
    // The machine of new projects; the first operation and the default operations take its
    // default feedrate and spindle speed (the laser speed for laser cutters).
    void setMachine(MillingMachine* machine);
    // The first part's placement and default operations follow a changed distance unit.
    void onDistanceUnitChanged();
};

} // namespace kelvora
