#pragma once
// In batch mode nobody answers a box: from start-up on, each message goes to the error output
// and takes its default answer, so an unattended run never waits for a click.

namespace kelvora {

void reportMessagesToErrorOutput();

} // namespace kelvora
