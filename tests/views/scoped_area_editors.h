#pragma once
// Stands in for the views' set-graphically editors while it lives: a test overrides the editor
// it plays; the others stay the views' own.

#include "views/edit/area_editors.h"

namespace kelvora::test {

class ScopedAreaEditors : public AreaEditors {
public:
    ScopedAreaEditors() : m_previous(setAreaEditors(this)) {}
    ~ScopedAreaEditors() override { setAreaEditors(m_previous); }
    ScopedAreaEditors(const ScopedAreaEditors&) = delete;
    ScopedAreaEditors& operator=(const ScopedAreaEditors&) = delete;

private:
    AreaEditors* m_previous;
};

} // namespace kelvora::test
