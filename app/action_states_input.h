#pragma once
// Reads what the action state rules need from the project, the active view's scene and the
// preferences, so the window only adds its own panes and mode.

namespace kelvora {

class Drawing_ViewScene;
class KvProject;
class Preferences;
struct ActionStateInput;

// The project's data, its active part and that part's scene of the active view; either may be
// null, which clears the fields they would fill.
void readProjectFacts(ActionStateInput& input, const KvProject* project, const Drawing_ViewScene* activeScene);

// The output device with its printer and program, and the zooming direction.
void readPreferenceFacts(ActionStateInput& input, const Preferences& preferences);

} // namespace kelvora
