#pragma once
// The toolkit's compiled-in icons, cursors and dialog pictures live in a static library, whose
// resource registration the linker would drop unless someone calls it.

// Registers the resources once; safe to call from anywhere on the GUI thread.
void ensureToolkitResources();
