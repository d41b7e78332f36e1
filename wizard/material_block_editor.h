#pragma once
// The "Detail settings..." flow of the 3D material pages: the set-graphically block editor runs
// on a stand-in of the active part, so nothing reaches the project until the page takes the
// edited block.

#include <memory>

namespace kelvora {

class KvProject;
class MaterialBlock;
class Part;
class Wizard;

namespace materialpage {

// A part of the project with all settings of part and the default project's cutter (the cutter
// of its first part's last operation; part's own when the default part has none). It never
// enters the project's part list.
std::unique_ptr<Part> blockEditorPart(KvProject& project, const Part& part);

// Runs the editor on block over a stand-in of the project's active part, the read-out mode taken
// from the project and, when accepted, stored back. minRadiusFixed keeps block's minimum radius.
// True when the user accepted; block is then the edited block, else it is unchanged.
bool editBlockGraphically(Wizard& runner, MaterialBlock& block, bool minRadiusFixed);

} // namespace materialpage
} // namespace kelvora
