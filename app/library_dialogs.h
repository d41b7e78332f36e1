#pragma once
// The three driver libraries as the Options menu and the dialogs' "Library..." buttons open
// them: the library's optional warning first, then its dialog over parent on the current
// project, with the item selected in the project tree as its current item.

class QWidget;

namespace kelvora {

class Cutter;
class KvProject;
class MillingMachine;
class PostProcessor;
class ProjectItem;

// currentItem: what the project tree has selected (the project when nothing is); the cutter
// library preselects an operation's cutter from it. Each is false when no application context
// holds the libraries.
// The cutter library with inUse chosen (none for no choice).
bool runCutterLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, Cutter* inUse);
// The postprocessor library with preselect chosen (null: the project machine's postprocessor).
bool runPostProcessorLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, PostProcessor* preselect);
// The machine library with preselect chosen (null: the project's machine).
bool runMachineLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, MillingMachine* preselect);

} // namespace kelvora
