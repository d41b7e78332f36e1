#pragma once
// The controller behind the support tab dialog: it turns every tab of the part into an editable
// record, lets the mouse tools and the dialog's fields add, move, turn, resize and delete those
// records, and writes them into the part only when the dialog is applied.

#include "model/part/geometry_tab_settings.h"
#include "views/edit/edit_polygon_controller_base.h"
#include "views/edit/freeform_polygon_edit.h"
#include "views/edit/geo_tab_record.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ComboBox;
class ComboBoxWithIDs;
class DlgEditGeoTabs;

namespace kelvora {

class EditGeoTabsController;

class EditGeoTabsController final : public EditPolygonControllerBase {
    Q_OBJECT

public:
    // Z position rules of the dialog's combo; the blank entry shows for a selected tab, whose
    // rule is not stored.
    enum ZPosition : int { ZAutomatic = 0, ZTop = 1, ZCentre = 2, ZBottom = 3, ZBlank = 1000 };

    // axisAligned: the part has tabs the editor can only resize: tabs stay unturned and no tab
    // is added.
    EditGeoTabsController(Part* part, bool axisAligned);
    ~EditGeoTabsController() override;

    // QDialog::Accepted when the dialog was accepted.
    int exec(QWidget* parent);
    DlgEditGeoTabs* dialog() const { return m_dialog.get(); }
    bool applied() const { return m_applied; }
    bool isAxisAligned() const { return m_axisAligned; }
    bool isResizeOnly() const { return m_resizeOnly; }
    bool isRotaryPart() const;
    bool isNewTabMode() const { return m_newTabMode; }
    bool isAddMode() const { return m_newTabMode && m_addMode; }
    bool isDrawMode() const { return m_newTabMode && m_drawMode; }

    const std::vector<GeoTabRecord>& records() const { return m_records; }
    const GeoTabRecord* selectedRecord() const;
    // The selected tab's own angle: its turns step from there.
    double rotationAngle() const override;
    // The block cut to the placed geometry, around which tabs are placed.
    Box3D referenceBox() const;
    TabSize defaultTabSize() const;
    // The part's default shape: "Cylinder" when it uses cylinder tabs, else "Block".
    std::string defaultShape() const;

    // For the tools; pixels are device pixels of the view.
    int tabAt(const QPoint& devicePixel) const;
    // The selected tab's values show in the dialog's fields.
    void setSelected(int index) override;
    void deleteTab(int index);
    // Side views: the edge of a tab's box under the pointer, first tab in list order. The top
    // and bottom edges (its Z range) always; the side edges only of a tab turned by a multiple of
    // 90 degrees, whose box edges are its own.
    enum BoxEdge : int { NoEdge = 0, TopEdge, BottomEdge, LeftEdge, RightEdge };
    int tabEdgeAt(const QPoint& devicePixel, BoxEdge& edge) const;
    // That edge of the tab's box moves to the pixel; false (and nothing changes) when it would
    // pass the opposite edge.
    bool setTabEdge(int index, BoxEdge edge, const QPoint& devicePixel);
    void translateTab(int index, double dx, double dy);
    // Top and bottom views: the tab corner nearest to the pixel within radius pixels along either
    // axis (point = the corner), or none.
    PolygonVertex tabCornerNear(const QPoint& devicePixel, int radius) const;
    // The first tab (in list order) with a side within the edge tolerance of the pixel, and its
    // nearest such side (point = the side's first corner), or none.
    PolygonVertex tabSideNear(const QPoint& devicePixel) const;
    // A drag step on a tab's outline: the box follows, the fields show it, the view repaints.
    void changeTab(int index, const std::function<void(GeoTabRecord&)>& change);
    // A click of the add tool: the part's tab placement finds the angle and the centre; false
    // when it finds none or the sizes are refused.
    bool addTabAt(const QPoint& devicePixel);
    bool addTab(double angle, double length, double width, double height, const Point3D& centre);
    // A rectangle of the draw tool.
    bool addDrawnTab(const QRect& devicePixels);
    // Ends a change of the selected tab: box from its outline, dialog, zero-size check, repaint.
    void commitChange();
    int polygonCount() const override { return static_cast<int>(m_records.size()); }
    const Polyline& polygonOutline(int index) const override;

    // The sync dialog's services: one value for every tab.
    void syncShapes(const std::string& shape);
    void syncLengths(double value);
    void syncWidths(double value);
    void syncHeights(double value);
    void syncZPositions(int rule);
    static void fillShapeCombo(ComboBox* combo);
    static void fillZPositionCombo(ComboBoxWithIDs* combo);
    static std::vector<std::string> shapeNames();
    // The Z centre the rule gives a tab of that box and height.
    double zCentreFor(int rule, const Box3D& box, double height) const;
    // The Z position rule the tab's height follows: the one it was placed with while it still
    // gives its height, else the first that does (the placed ones before Automatic, which leaves
    // a tab without surface under it where it is), ZBlank when it follows none.
    int zRuleOf(const GeoTabRecord& record) const;

    // The dialog's store step: the records into the part; true when the part's tabs changed.
    bool onApply();

    // CameraControl: the button states follow the view.
    int setViewpoint(int code) override;

public slots:
    void onButtonResize(bool checked);
    void onButtonAdd(bool checked);
    void onButtonDraw(bool checked);
    void onButtonDelete(bool checked);
    void onButtonMove(bool checked);
    void onButtonSelect(bool checked);
    void onButtonRotateTabCCWBig();
    void onButtonRotateTabCCWSmall();
    void onButtonRotateTabCWSmall();
    void onComboTabShapeChanged(const QString& text);
    void onComboZPositionChanged();
    void onChangeEditMinX(double value);
    void onChangeEditMaxX(double value);
    void onChangeEditMinY(double value);
    void onChangeEditMaxY(double value);
    void onChangeEditMinZ(double value);
    void onChangeEditMaxZ(double value);
    void onChangeEditLength(double value);
    void onChangeEditWidth(double value);
    void onChangeEditHeight(double value);
    void onButtonSyncAll();

protected:
    void setCoordinateOffset(double x, double y, double z) override;
    void showItemsVisible() override;
    // A regular tab's outline carries the mark of its direction.
    void appendOutlineLines(int index, std::vector<OverlayLine>& lines) const override;
    // Side views: every tab's box.
    void appendSideViewLines(std::vector<OverlayLine>& lines) const override;
    // The selected tab's box takes its outline's XY bounds.
    void commitModel() override;
    void updateDialog() override { refreshDialog(false); }
    // A tab turns about its centre and keeps its angle within [0, 2 pi).
    void rotateOutline(int index, double angle) override;

private:
    void installTool(std::unique_ptr<AbstractTool> tool, bool newTabMode, bool addMode);
    void leaveNewTabMode();
    GeoTabRecord* editedRecord();
    // A new record: refused when it repeats one, else selected, committed and deselected.
    bool appendRecord(GeoTabRecord record);
    void rotateSelected(double stepDeg);
    // After a change of the selected record from a field.
    void selectedChanged();
    // light: only what a drag changes.
    void refreshDialog(bool light);
    void updateButtonStates();
    void warnZeroDimension() const;

    Part* m_part;
    std::vector<GeoTabRecord> m_records;
    std::unique_ptr<DlgEditGeoTabs> m_dialog;
    bool m_applied = false;
    bool m_newTabMode = false;
    bool m_addMode = false;
    bool m_drawMode = false;
    bool m_axisAligned;
    bool m_resizeOnly;
};

} // namespace kelvora
