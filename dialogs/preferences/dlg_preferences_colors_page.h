#pragma once
// The "Colors" tab: one swatch per view colour (ten general, five of parts, four per kind of
// operation item).

#include "dialogs/preferences/dlg_preferences.h"

#include "foundation/preferences/preferences.h"

#include <array>

class ColorBox;
class QPushButton;

namespace kelvora {

class DlgPreferencesColorsPage : public DlgPreferencesPropertyPage {
    Q_OBJECT

public:
    DlgPreferencesColorsPage(DlgPreferences* dialog, Preferences* preferences);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;

public slots:

private:
    void bindFields();

    std::array<ColorBox*, Preferences::colorCount> m_single{};
    // By colour set role, then operation position.
    std::array<std::array<ColorBox*, Preferences::colorSetSize>, Preferences::colorSetCount> m_sets{};
    QPushButton* m_btnRestoreDefaults = nullptr;
};

} // namespace kelvora
