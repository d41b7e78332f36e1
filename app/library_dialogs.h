#pragma once

class QWidget;

namespace kelvora {

class Cutter;
class KvProject;
class PostProcessor;

// Runs the cutter library modally over parent with inUse chosen (none for no choice); the
// main window's command and the operation dialog's library button both come here. False when
// no application context holds the libraries.
bool runCutterLibrary(QWidget* parent, KvProject* project, Cutter* inUse);
// Runs the postprocessor library modally over parent with preselect chosen (null: the project
// machine's postprocessor). False when no application context holds the libraries.
bool runPostProcessorLibrary(QWidget* parent, KvProject* project, PostProcessor* preselect);

} // namespace kelvora
