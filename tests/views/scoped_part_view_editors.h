#pragma once
// Stands in for the views' set-graphically editors while it lives: a test overrides the editor
// it plays; the others stay the views' own.

#include "support/scoped_editors.h"
#include "views/edit/part_view_editors.h"

namespace kelvora::test {

using ScopedPartViewEditors = ScopedEditors<PartViewEditors, setPartViewEditors>;

} // namespace kelvora::test
