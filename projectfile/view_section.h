#pragma once
// The view sections "Part%d View%d" with one subsection per operation drawing: the camera,
// viewport, name and display state of each of a part's views.

#include "projectfile/project_file_names.h"

#include <string>

namespace kelvora {

class ISettings;
class Part;
struct SectionReadState;

struct ViewWriteOptions {
    bool defaultProject = false;
    bool savedToolpaths = false;
};

// A part without a scene for the view (headless use) writes the view's defaults.
void writeView(ISettings& settings, const Part& part, int partIndex, int viewIndex, const ViewWriteOptions& options);
// Returns 0. The default project reads view 0's section into every view.
int readView(ISettings& settings, const SectionReadState& state, Part& part, int partIndex, int viewIndex,
             bool savedToolpaths);

} // namespace kelvora
