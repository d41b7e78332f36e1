#pragma once
// Stands in for a record of editors while it lives: Install is the record's installer (it takes
// the new one, null for the own, and returns the previous). A test overrides the editor it
// plays; the others stay the record's own.

namespace kelvora::test {

template <typename Editors, Editors* (*Install)(Editors*)>
class ScopedEditors : public Editors {
public:
    ScopedEditors() : m_previous(Install(this)) {}
    ~ScopedEditors() override { Install(m_previous); }
    ScopedEditors(const ScopedEditors&) = delete;
    ScopedEditors& operator=(const ScopedEditors&) = delete;

private:
    Editors* m_previous;
};

} // namespace kelvora::test
