#pragma once
// The pictures of the view dialogs live in their static library, whose resource registration
// the linker would drop unless someone calls it.

namespace kelvora {

// Registers the view dialogs' and the toolkit's resources once; GUI thread.
void ensureViewDialogResources();

} // namespace kelvora
