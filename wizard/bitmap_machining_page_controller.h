#pragma once
// The controller of the bitmap wizard's bitmap step: loads the project's bitmap, shows the
// relief's size as factors of the file's own size and the Z of white and black, and writes them
// back into part 0's bitmap settings (size from the file's resolution while unscaled, a custom
// size otherwise).

#include "wizard/page_controller_base.h"

namespace kelvora {

class WizardBitmapMachiningPage;

class BitmapMachiningPageController : public PageControllerBase {
    Q_OBJECT

public:
    BitmapMachiningPageController(Wizard* wizard, KvProject* project, WizardBitmapMachiningPage* page);

    void loadValues() override;
    void storeValues() override;

    // The page's Browse: the file dialog, then the bitmap into the project. A cancelled dialog
    // does nothing; a failed load has shown its error.
    void browseBitmap();
    bool isBitmapPresent() const;
    bool validate();
    // The project's first part, whose bitmap the page edits.
    Part* part() const;

private:
    WizardBitmapMachiningPage* m_page;
};

} // namespace kelvora
