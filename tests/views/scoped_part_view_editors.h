#pragma once
// Stands in for the views' set-graphically editors while it lives: a test overrides the editor
// it plays; the others stay the views' own.

#include "views/edit/part_view_editors.h"

namespace kelvora::test {

class ScopedPartViewEditors : public PartViewEditors {
public:
    ScopedPartViewEditors() : m_previous(setPartViewEditors(this)) { }
    ~ScopedPartViewEditors() override { setPartViewEditors(m_previous); }
    ScopedPartViewEditors(const ScopedPartViewEditors&) = delete;
    ScopedPartViewEditors& operator=(const ScopedPartViewEditors&) = delete;

private:
    PartViewEditors* m_previous;
};

} // namespace kelvora::test
