#pragma once
// What the data dialogs' tests share: preferences made active for one test and the screenshot
// of a dialog as it opens, under <build>/tests/dialogs/artefacts/<name>.png.

#include "support/dialog_screenshot.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <string>

namespace kelvora::test {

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

} // namespace kelvora::test
