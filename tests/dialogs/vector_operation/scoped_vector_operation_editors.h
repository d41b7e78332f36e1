#pragma once
// Stands in for the vector operation editors while it lives: a test overrides the editor it
// plays; the others stay the family's own.

#include "dialogs/vector_operation/vector_operation_editors.h"

namespace kelvora::test {

class ScopedVectorOperationEditors : public VectorOperationEditors {
public:
    ScopedVectorOperationEditors() : m_previous(setVectorOperationEditors(this)) { }
    ~ScopedVectorOperationEditors() override { setVectorOperationEditors(m_previous); }
    ScopedVectorOperationEditors(const ScopedVectorOperationEditors&) = delete;
    ScopedVectorOperationEditors& operator=(const ScopedVectorOperationEditors&) = delete;

private:
    VectorOperationEditors* m_previous;
};

} // namespace kelvora::test
