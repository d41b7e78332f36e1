#pragma once
// The support tab dialog: its own view of the part with the view buttons, the tab tools, the
// selected tab's shape, sizes, Z position and boundaries, and the geometry's boundaries. Every
// value lives in the controller; OK hands the records to the part through it.

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/edit_geo_tabs_form.h"

class LineEditDoubleDistance;

namespace kelvora {
class GLBaseWindow;
class EditGeoTabsController;
struct GeoTabRecord;
struct TabSize;
} // namespace kelvora

class DlgEditGeoTabs : public DlgBase {
    Q_OBJECT

public:
    DlgEditGeoTabs(kelvora::EditGeoTabsController* control, QWidget* parent);
    ~DlgEditGeoTabs() override;

    kelvora::GLBaseWindow* glWindow() const { return m_view; }
    kelvora::EditGeoTabsController* control() const { return m_control; }
    const EditGeoTabsForm& form() const { return m_ui; }

    // The sizes typed for a new tab (mm), the shape and the Z position rule chosen.
    kelvora::TabSize tabSize() const;
    QString shapeText() const;
    int zPositionId() const;
    // The fields for the selected record (null: none); light leaves the X and Y boundaries, the
    // length, the width and the shape as they are.
    void refreshFields(const kelvora::GeoTabRecord* selected, bool light);
    void setCoordinateOffset(double x, double y, double z);

protected:
    bool checkValues(bool showMessages) override;
    void updateControls() override;
    void storeData() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onCheckTranslateCoords();

    kelvora::EditGeoTabsController* m_control;
    EditGeoTabsForm m_ui;
    kelvora::GLBaseWindow* m_view = nullptr; // owned by its container
    bool m_resizeOnly;
    // The first show sets up the view and the tool; a later one (the window system showing the
    // window again) leaves the user's tool, tab and fields as they are.
    bool m_shown = false;
    LineEditDoubleDistance* m_typing = nullptr; // while its edit reaches the controller
};
