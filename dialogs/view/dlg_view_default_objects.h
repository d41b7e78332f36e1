#pragma once
// The default Items Visible: what the views of new projects and parts show at first, and
// whether new operations start with their area to be machined shown and translucent. It edits
// the four view scenes of the default project's first part; the caller saves the default
// project after OK.

#include "ui/toolkit/dlg_base.h"

#include <memory>

class QPushButton;

namespace kelvora {

class Part;
class ViewItemsForm;

class DlgViewDefaultObjects : public DlgBase {
    Q_OBJECT

public:
    // defaultPart: the default project's first part, borrowed.
    explicit DlgViewDefaultObjects(Part& defaultPart, QWidget* parent = nullptr);
    ~DlgViewDefaultObjects() override;

    ViewItemsForm& form() const { return *m_form; }
    QPushButton* restoreDefaultsButton() const { return m_restore; }

public slots:
    // The values of a new scene; the default project is touched only by OK.
    void onRestoreDefaults();

protected:
    void storeData() override;

private:
    Part& m_part;
    std::unique_ptr<ViewItemsForm> m_form;
    QPushButton* m_restore = nullptr;
};

} // namespace kelvora
