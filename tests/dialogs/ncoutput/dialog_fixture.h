#pragma once
// What the NC output dialog tests share with the NC output commands' tests: preferences made
// active for one test, a screenshot of a dialog as it opens, and a small project to show.

#include "support/dialog_screenshot.h"
#include "toolpath/strategies/two_part_project.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <string>

namespace kelvora::test {

// Preferences active for the scope of a test; the previous ones come back after it.
class ScopedPreferences {
public:
    ScopedPreferences() : m_previous(activePreferences()) { setActivePreferences(&preferences); }
    ~ScopedPreferences() { setActivePreferences(m_previous); }
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;

    Preferences preferences{false};

private:
    Preferences* m_previous;
};

// The two-part project over one triangle: the dialogs read its parts, operations and machine.
class DialogProject : public TwoPartProject {
public:
    DialogProject() : TwoPartProject({Facet::fromVertices({0, 0, 0}, {30, 0, 0}, {15, 30, 8})}, false) {}

    OperationBase* op(int part, int index) const { return project->part(part)->operation(index); }
};

} // namespace kelvora::test
