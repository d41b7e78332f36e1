#pragma once
// Stands in for the vector operation editors while it lives: a test overrides the editor it
// plays; the others stay the family's own.

#include "dialogs/vector_operation/vector_operation_editors.h"
#include "support/scoped_editors.h"

namespace kelvora::test {

using ScopedVectorOperationEditors = ScopedEditors<VectorOperationEditors, setVectorOperationEditors>;

} // namespace kelvora::test
