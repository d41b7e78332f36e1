#pragma once
// The part section "Part%d": the part's own keys (name, rotary options, ambient level,
// simulation, window layout, operation count) and the order in which the placement,
// segment and support tab keys stand in it. The operation and view sections that follow a
// part are written and read by their own writers, which the caller hands in.

#include "projectfile/project_file_names.h"
#include "projectfile/tab_section.h"
#include "projectfile/view_section.h"

#include <functional>
#include <string>

namespace kelvora {

class Cutter;
class ISettings;
class KvProject;
class Part;
struct SectionReadState;

// Writes the whole part section, tab sections included; the caller's section is current
// again afterwards.
void writePartSection(ISettings& settings, const Part& part, int partIndex);

struct PartWriteHooks {
    // Writes operation index of the part into its section; false stops the part.
    std::function<bool(const Part& part, int operationIndex)> writeOperation;
    // Writes the part's default operations (default project only); false stops the part.
    std::function<bool(const Part& part)> writeDefaultOperations;
    ViewWriteOptions views;
};

// The part section, the part's operations and default operations through the hooks, then
// its views (only view 0 for the default project). False when a hook failed.
bool writePart(ISettings& settings, const Part& part, int partIndex, const PartWriteHooks& hooks);

struct PartReadHooks {
    // Reads operation index of the part; 5 ends the load, other values are report bits.
    std::function<int(Part& part, int operationIndex)> readOperation;
    // Reads the part's default operations (default project only); 5 ends the load.
    std::function<int(Part& part)> readDefaultOperations;
    // Runs once the operations and default operations are read, before the views.
    std::function<void(Part& part)> afterOperations;
    // Reads view index of the part; 5 ends the load.
    std::function<int(Part& part, int viewIndex)> readView;
    TabMaker makeTab = applicationTabMaker();
};

// Creates part partIndex in the project (its default operations get the cutter) and reads
// its section, its operations and its views. Returns the report bits, or 5 when an
// operation or view reader ended the load; the part stays in the project either way.
int readPart(ISettings& settings, SectionReadState& state, KvProject& project, int partIndex, Cutter* cutter,
             const PartReadHooks& hooks);

// The simulation resolution of an older file's detail level on the part's ladder; levels
// outside the ladder are taken as its nearest end.
int simulationResolutionOfLevel(const Part& part, int level);

} // namespace kelvora
