#pragma once
// In batch mode nobody answers a box: from start-up on, each message goes to the error output
// and takes its default answer, and each start-up question its unattended one, so an
// unattended run never waits for a click.

namespace kelvora {

void reportMessagesToErrorOutput();

// Keeps Qt's own debug, information and warning messages (the platform plug-in's and the
// image decoders' notes) off the error output of a batch run, which carries the program's
// messages only; critical and fatal ones still pass, and the debug log, when switched on,
// records them all. Call before the application object exists.
void keepQtNotesOffErrorOutput();

} // namespace kelvora
