#pragma once

class QWidget;

namespace kelvora {

class Cutter;
class KvProject;

// Runs the cutter library modally over parent with inUse chosen (none for no choice); the
// main window's command and the operation dialog's library button both come here. False when
// no application context holds the libraries.
bool runCutterLibrary(QWidget* parent, KvProject* project, Cutter* inUse);

} // namespace kelvora
