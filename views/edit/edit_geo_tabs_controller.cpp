/*
 * Edits a part's geometry support tabs on a working list of records, and writes them back to the
 * part when onApply runs. Mouse tools find a tab, corner or edge under a pixel through the
 * hit-test methods, then change the record between beginOverlay and endOverlay; dialog fields and
 * sync calls change records directly and refresh. The selected index links view, dialog fields and
 * buttons, so changes to the list or the view must be followed by updating them. The dialog exists
 * only while exec runs, and methods that read it fall back to the part's defaults without it.
 */
#include "views/edit/edit_geo_tabs_controller.h"

#include "drawing/gl/gl_functions.h"
#include "drawing/gl/overlay.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/math/angles.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/settings/application_context.h"
#include "model/part/part.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/messenger.h"
#include "views/edit/dlg_edit_geo_tabs.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/edit/support_tab_rotation.h"
#include "views/gl_base_window.h"
#include "views/tools/geo_tab_tools.h"
#include "views/tools/segment_tools.h"
#include "views/views_shell.h"

#include <QCoreApplication>
#include <QDialog>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace kelvora {

namespace {

// Read in the constructor and written in the destructor, so both must use this same key.
const QString kGeoTabsGroup = QStringLiteral("PartGeoSupportTab");

// Texts are looked up under the class name without the namespace.
struct EditGeoTabsControllerText {
    Q_DECLARE_TR_FUNCTIONS(EditGeoTabsController)
};

// The angle in degrees within (-180, 180].
double halfTurnDegrees(double radians)
{
    // fmod keeps the sign of its argument and leaves less than one full turn, so a single
    // correction is enough: -270 becomes 90, 540 leaves 180 and stays, and -180 becomes 180.
    double a = std::fmod(radians * RAD_TO_DEG, 360.0);
    if (a <= -180.0)
        a += 360.0;
    else if (a > 180.0)
        a -= 360.0;
    return a;
}

// Adds one turn to a negative remainder, so a quarter turn clockwise (-90 degrees) is stored as
// 270 degrees, in radians.
double fullTurnRadians(double radians)
{
    double a = std::fmod(radians, TWO_PI);
    if (a < 0.0)
        a += TWO_PI;
    return a;
}

} // namespace

// An axis-aligned controller is also resize-only: tabs can then be neither added nor rotated. The
// records are built from the part's present tabs, and edits stay in them until onApply.
EditGeoTabsController::EditGeoTabsController(Part* part, bool axisAligned)
    : EditPolygonControllerBase(part), m_part(part), m_axisAligned(axisAligned), m_resizeOnly(axisAligned)
{
    setSelectionHighlight(true);
    setupScene(EditGeoSupportTabs);
    readVisibleItems(kGeoTabsGroup);
    setScene(&ownScene());
    const GeometryCollection& tabs = part->geometryTabs();
    for (int i = 0; i < tabs.count(); ++i)
        m_records.push_back(geoTabRecordFromTab(*tabs.get(i)));
}

EditGeoTabsController::~EditGeoTabsController()
{
    // Tools are built with a pointer to this controller, so the active one goes first, while the
    // controller and its dialog still exist.
    setTool(nullptr);
    writeVisibleItems(kGeoTabsGroup);
    m_dialog.reset();
}

// Runs the dialog modally and returns its result. The tool is cleared again before the dialog is
// destroyed, because tool actions such as addTabAt read sizes, shape and Z rule from m_dialog.
int EditGeoTabsController::exec(QWidget* parent)
{
    m_applied = false;
    setTool(nullptr);
    m_dialog = std::make_unique<DlgEditGeoTabs>(this, parent);
    const int result = runDialog(*m_dialog, m_dialog->glWindow());
    setTool(nullptr);
    m_dialog.reset();
    return result;
}

bool EditGeoTabsController::isRotaryPart() const
{
    return m_part->useRotationAxis();
}

GeoTabRecord* EditGeoTabsController::editedRecord()
{
    // The cast is valid because the record lies in this non-const object's own m_records. The
    // pointer is null without a selection and must not be kept across a change to the list, which
    // may move the records.
    return const_cast<GeoTabRecord*>(selectedRecord());
}

const Polyline& EditGeoTabsController::polygonOutline(int index) const
{
    // at() throws std::out_of_range for a bad index, unlike the methods that ignore one.
    return m_records.at(static_cast<std::size_t>(index)).outline;
}

const GeoTabRecord* EditGeoTabsController::selectedRecord() const
{
    const int selected = selectedPolygon();
    return selected >= 0 && selected < static_cast<int>(m_records.size())
               ? &m_records[static_cast<std::size_t>(selected)]
               : nullptr;
}

Box3D EditGeoTabsController::referenceBox() const
{
    return m_part->geometryTabSettings().supportBox();
}

TabSize EditGeoTabsController::defaultTabSize() const
{
    return m_part->geometryTabSettings().defaultTabSize();
}

std::string EditGeoTabsController::defaultShape() const
{
    return isRotaryPart() ? "Cylinder" : "Block";
}

// The list is empty when there is no application context.
std::vector<std::string> EditGeoTabsController::shapeNames()
{
    std::vector<std::string> names;
    if (const ApplicationContext* context = ApplicationContext::instance())
        for (const auto& [name, path] : context->supportTabShapeFiles())
            names.push_back(name);
    return names;
}

void EditGeoTabsController::fillShapeCombo(ComboBox* combo)
{
    for (const std::string& name : shapeNames())
        combo->addItem(QString::fromStdString(name));
}

// The ids are what zPositionId is compared with later. ZBlank is not an entry: it stands for a
// height that follows none of these rules.
void EditGeoTabsController::fillZPositionCombo(ComboBoxWithIDs* combo)
{
    combo->addItem(EditGeoTabsControllerText::tr("Automatic"), ZAutomatic);
    combo->addItem(EditGeoTabsControllerText::tr("Top"), ZTop);
    combo->addItem(EditGeoTabsControllerText::tr("Centre"), ZCentre);
    combo->addItem(EditGeoTabsControllerText::tr("Bottom"), ZBottom);
}

double EditGeoTabsController::zCentreFor(int rule, const Box3D& box, double height) const
{
    return m_part->geometryTabSettings().tabHeightPosition(rule, box, height);
}

// Works backwards from a tab's height to the rule that gives it, by computing each rule's centre
// for the tab's own box and comparing within 1e-6. Rotary parts have no such rule and get ZBlank.
int EditGeoTabsController::zRuleOf(const GeoTabRecord& record) const
{
    if (isRotaryPart())
        return ZBlank;
    constexpr double tolerance = 1e-6;
    // The rule the tab was placed with, while its height still follows it: several rules may
    // give the same height, and the tab drawn with one shows that one when it is picked.
    if (record.zRule >= 0
        && std::abs(zCentreFor(record.zRule, record.box, record.box.sizeZ()) - record.box.centerZ()) < tolerance)
        return record.zRule;
    // ZAutomatic is tried last, so a height that both Top and Automatic would give is shown as Top
    // unless the tab remembers being placed automatically.
    for (const int rule : {ZTop, ZCentre, ZBottom, ZAutomatic})
        if (std::abs(zCentreFor(rule, record.box, record.box.sizeZ()) - record.box.centerZ()) < tolerance)
            return rule;
    return ZBlank;
}

// Along Z the real outline is tested in plane coordinates, so a turned tab is hit only inside its
// shape; in side views its box on screen counts. Where tabs overlap, the lowest index wins.
// Non-standard views give -1.
int EditGeoTabsController::tabAt(const QPoint& pixel) const
{
    const EditScreenMapping& m = screenMapping();
    if (!m.isStandardView())
        return -1;
    if (isTopOrBottomView()) {
        const double x = m.pixelToPlaneX(pixel.x());
        const double y = m.pixelToPlaneY(pixel.y());
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (m_records[i].outline.containsPoint(x, y))
                return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (m.boxToScreenRect(m_records[i].box).contains(pixel))
            return static_cast<int>(i);
    return -1;
}

// The base call comes first so that the dialog and buttons read the new selection. Code here that
// calls the base version directly skips these refreshes and does them itself where needed.
void EditGeoTabsController::setSelected(int index)
{
    EditPolygonControllerBase::setSelected(index);
    updateDialog();
    updateButtonStates();
    repaintView();
}

// Takes the tab out of the working list only; the part's own tab is removed by onApply, when no
// record refers to it.
void EditGeoTabsController::deleteTab(int index)
{
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return;
    m_records.erase(m_records.begin() + index);
    // Erasing shifts the later indices: with four tabs, deleting 1 turns 2 and 3 into 1 and 2. The
    // base class is told of the removed index, and the selection is dropped rather than left on a
    // neighbour.
    forgetPolygon(index);
    EditPolygonControllerBase::setSelected(-1);
    updateDialog();
    updateButtonStates();
    repaintView();
}

// Side views only. Returns the first tab with an edge under the pixel; edge is NoEdge whenever the
// result is -1.
int EditGeoTabsController::tabEdgeAt(const QPoint& pixel, BoxEdge& edge) const
{
    edge = NoEdge;
    const EditScreenMapping& m = screenMapping();
    if (!m.isStandardView() || isTopOrBottomView())
        return -1;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        // top() is the pixel row of the maximum Z, left() that of the left bound on screen.
        const QRect r = m.boxToScreenRect(m_records[i].box);
        bool first = false;
        // Top and bottom are tested first, so a pixel near a corner takes the horizontal edge.
        // Left and right count only for axis-parallel tabs, since the box sides of a turned tab
        // are not sides of its outline.
        if (hitRectTopBottom(pixel, r, first))
            edge = first ? TopEdge : BottomEdge;
        else if (m_records[i].isAxisParallel() && hitRectLeftRight(pixel, r, first))
            edge = first ? LeftEdge : RightEdge;
        if (edge != NoEdge)
            return static_cast<int>(i);
    }
    return -1;
}

// Moves one edge of a tab to the pixel. The screen mapping turns the pixel into a bound on a copy
// of the box, and the matching setter then applies that bound to the record. Returns whether the
// record changed.
bool EditGeoTabsController::setTabEdge(int index, BoxEdge edge, const QPoint& pixel)
{
    if (index < 0 || index >= static_cast<int>(m_records.size()) || edge == NoEdge)
        return false;
    GeoTabRecord& record = m_records[static_cast<std::size_t>(index)];
    const EditScreenMapping& m = screenMapping();
    beginOverlay();
    // A copy, so the old bounds in record.box remain for the comparison below.
    Box3D moved = record.box;
    QRect last = m.boxToScreenRect(record.box);
    m.applyScreenRectToBox(QRect(pixel, pixel), edge == LeftEdge, edge == TopEdge, edge == RightEdge,
                           edge == BottomEdge, moved, last);
    bool changed = false;
    if (edge == TopEdge) {
        changed = setGeoTabMaxZ(record, moved.maxZ, isRotaryPart());
    } else if (edge == BottomEdge) {
        changed = setGeoTabMinZ(record, moved.minZ, isRotaryPart());
    } else {
        // The one plane bound the pixel moved; the outline follows the box.
        const std::array<std::tuple<GeoTabEdge, double, double>, 4> bounds{{{EdgeMinX, moved.minX, record.box.minX},
                                                                            {EdgeMaxX, moved.maxX, record.box.maxX},
                                                                            {EdgeMinY, moved.minY, record.box.minY},
                                                                            {EdgeMaxY, moved.maxY, record.box.maxY}}};
        // Which bound a left or right edge stands for depends on the view, so it is found by
        // comparison: with X from 10 to 30 and moved.minX at 12, only EdgeMinX is set, to 12. The
        // tuples hold copies of the old bounds, so the loop is unaffected when the setter changes
        // record.box.
        for (const auto& [which, value, before] : bounds)
            if (value != before)
                changed = setGeoTabEdge(record, which, value);
    }
    if (changed)
        refreshDialog(true);
    endOverlay();
    return changed;
}

// Moves the tab in the plane only, with a Z shift of 0. The dialog fields are not refreshed here.
void EditGeoTabsController::translateTab(int index, double dx, double dy)
{
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return;
    beginOverlay();
    translateGeoTab(m_records[static_cast<std::size_t>(index)], dx, dy, 0.0);
    endOverlay();
}

// Gives the tab and point index of the nearest corner within a square of half-width radius around
// the pixel, or a default PolygonVertex when there is none.
PolygonVertex EditGeoTabsController::tabCornerNear(const QPoint& pixel, int radius) const
{
    const EditScreenMapping& m = screenMapping();
    PolygonVertex best;
    // Most moves pass no corner at all: the corner map answers that without a search.
    if (!m.isStandardView() || !isTopOrBottomView() || verticesNear(pixel, radius) == 0)
        return best;
    // Nearest by the square ring the corner lies on, then by distance.
    std::pair<int, int> bestDistance{radius + 1, 0};
    for (std::size_t t = 0; t < m_records.size(); ++t) {
        const Polyline& outline = m_records[t].outline;
        for (int i = 0; i < outline.count(); ++i) {
            const Point3D& p = *outline.getPoint(i);
            const int dx = m.planeToPixelX(p.x) - pixel.x();
            const int dy = m.planeToPixelY(p.y) - pixel.y();
            const std::pair<int, int> distance{std::max(std::abs(dx), std::abs(dy)), dx * dx + dy * dy};
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {static_cast<int>(t), i};
            }
        }
    }
    return best;
}

// Stops at the first tab that has a side within the edge tolerance, and picks the nearest side
// within that tab. The second index is the side's first point.
PolygonVertex EditGeoTabsController::tabSideNear(const QPoint& pixel) const
{
    const EditScreenMapping& m = screenMapping();
    if (!m.isStandardView() || !isTopOrBottomView())
        return {};
    const Point2D at(m.pixelToPlaneX(pixel.x()), m.pixelToPlaneY(pixel.y()));
    const double tolerance = edgeTolerance();
    for (std::size_t t = 0; t < m_records.size(); ++t) {
        const Polyline& outline = m_records[t].outline;
        const int n = outline.count();
        int nearest = -1;
        double nearestDistance = tolerance;
        for (int i = 0; i < n; ++i) {
            const Point3D& a = *outline.getPoint(i);
            // The modulo closes the outline: the last side runs from point n - 1 back to point 0.
            const Point3D& b = *outline.getPoint((i + 1) % n);
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double length2 = dx * dx + dy * dy;
            // The foot of the perpendicular as a fraction of the side, clamped to its ends. For a
            // side from (0, 0) to (10, 0) and a pointer at (12, 1), 1.2 becomes 1 and the distance
            // is about 2.24, measured to the end point. A side of zero length uses its first
            // point, which avoids dividing by zero.
            const double s =
                length2 > 0.0 ? std::clamp(((at.x - a.x) * dx + (at.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
            const double d = std::hypot(a.x + s * dx - at.x, a.y + s * dy - at.y);
            // A distance equal to the tolerance still counts, and on a tie the later side wins, as
            // at a corner shared by sides 0 and 1.
            if (d <= nearestDistance) {
                nearestDistance = d;
                nearest = i;
            }
        }
        if (nearest >= 0)
            return {static_cast<int>(t), nearest};
    }
    return {};
}

// Applies a change to one record and refits its box to the outline, since hit tests and side views
// read the box. The fields are refreshed only when the changed tab is the selected one.
void EditGeoTabsController::changeTab(int index, const std::function<void(GeoTabRecord&)>& change)
{
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return;
    GeoTabRecord& record = m_records[static_cast<std::size_t>(index)];
    beginOverlay();
    change(record);
    fitGeoTabBoxToOutline(record);
    if (index == selectedPolygon())
        refreshDialog(true);
    endOverlay();
}

// Places a tab at a click: newTabPosition supplies its centre and angle, or refuses the spot.
// Nothing is added outside top and bottom views.
bool EditGeoTabsController::addTabAt(const QPoint& pixel)
{
    if (!isTopOrBottomView() || m_resizeOnly)
        return false;
    // The mapping is renewed before the pixel is converted, so the click is read with the current
    // view.
    updateScreenMapping();
    const EditScreenMapping& m = screenMapping();
    const Point2D click(m.pixelToPlaneX(pixel.x()), m.pixelToPlaneY(pixel.y()));
    const TabSize size = m_dialog ? m_dialog->tabSize() : defaultTabSize();
    Point3D centre;
    double angle = 0.0;
    if (!m_part->geometryTabSettings().newTabPosition(click, size.length, size.height, centre, angle))
        return false;
    return addTab(angle, size.length, size.width, size.height, centre);
}

bool EditGeoTabsController::addTab(double angle, double length, double width, double height, const Point3D& centre)
{
    // Sizes below 0.0001 in magnitude count as zero: 0.00005 is refused with a warning before a
    // record is made.
    if (std::abs(length) < 1e-4 || std::abs(width) < 1e-4 || std::abs(height) < 1e-4) {
        warnZeroDimension();
        return false;
    }
    const std::string shape = m_dialog ? m_dialog->shapeText().toStdString() : defaultShape();
    GeoTabRecord record = clickedGeoTab(angle, length, width, height, centre, m_axisAligned, shape);
    // The click already set the tab on the surface; another rule moves it.
    const int rule = m_dialog ? m_dialog->zPositionId() : static_cast<int>(ZAutomatic);
    if (rule != ZAutomatic && rule != ZBlank)
        setGeoTabZCentre(record, zCentreFor(rule, record.box, height));
    // The rule is remembered, ZAutomatic included, because zRuleOf prefers it when several rules
    // give the same height.
    if (rule != ZBlank)
        record.zRule = rule;
    return appendRecord(std::move(record));
}

bool EditGeoTabsController::addDrawnTab(const QRect& r)
{
    if (!isTopOrBottomView() || m_resizeOnly)
        return false;
    if (r.width() == 0 || r.height() == 0) {
        warnZeroDimension();
        return false;
    }
    updateScreenMapping();
    const EditScreenMapping& m = screenMapping();
    // Pixel rows grow downwards, hence the bottom row is paired with the left column for the first
    // corner and the top row with the right one.
    const Rect2D rect = Rect2D::fromCorners(m.pixelToPlaneX(r.left()), m.pixelToPlaneY(r.bottom()),
                                            m.pixelToPlaneX(r.right()), m.pixelToPlaneY(r.top()));
    const std::string shape = m_dialog ? m_dialog->shapeText().toStdString() : defaultShape();
    const double height = defaultTabSize().height;
    GeoTabRecord record = drawnGeoTab(rect, referenceBox(), isRotaryPart(), height, shape);
    const int rule = m_dialog ? m_dialog->zPositionId() : static_cast<int>(ZAutomatic);
    // Here ZCentre leaves the height from drawnGeoTab as it is, while ZAutomatic computes a new
    // one, the reverse of addTab. On rotary parts neither the height nor the remembered rule is
    // touched.
    if (rule != ZCentre && rule != ZBlank && !isRotaryPart())
        setGeoTabZCentre(record, zCentreFor(rule, record.box, height));
    if (rule != ZBlank && !isRotaryPart())
        record.zRule = rule;
    return appendRecord(std::move(record));
}

// Adds a finished record, unless one like it is present already; that case returns false without a
// message.
bool EditGeoTabsController::appendRecord(GeoTabRecord record)
{
    for (const GeoTabRecord& present : m_records)
        if (present.sameAs(record))
            return false;
    m_records.push_back(std::move(record));
    // The new tab must be selected before commitChange, because commitModel and the zero-size
    // check both work on the selected record.
    EditPolygonControllerBase::setSelected(static_cast<int>(m_records.size()) - 1);
    commitChange();
    // A drawn tab stays the one shown and edited, as when picked: its sizes came from the drag,
    // not from the fields. A clicked tab gives the fields back to the next click's sizes.
    if (!m_drawMode)
        EditPolygonControllerBase::setSelected(-1);
    updateDialog();
    updateButtonStates();
    return true;
}

void EditGeoTabsController::commitModel()
{
    const int selected = selectedPolygon();
    if (selected >= 0 && selected < static_cast<int>(m_records.size()))
        fitGeoTabBoxToOutline(m_records[static_cast<std::size_t>(selected)]);
}

void EditGeoTabsController::commitChange()
{
    // The change is finished first, so the check below sees the final record. A zero size only
    // brings a warning; the record stays as it is.
    finishChange();
    if (const GeoTabRecord* record = selectedRecord(); record && record->hasZeroDimension())
        warnZeroDimension();
    updateButtonStates();
}

void EditGeoTabsController::warnZeroDimension() const
{
    Messenger::warning(m_dialog.get(), EditGeoTabsControllerText::tr("A support tab can not have a dimension of 0."),
                       EditGeoTabsControllerText::tr("Part Parameter Error"));
}

void EditGeoTabsController::rotateOutline(int index, double angle)
{
    changeTab(index, [angle](GeoTabRecord& record) {
        rotateGeoTab(record, angle);
        // Repeated turns would otherwise let the stored angle grow past one turn.
        record.angle = fullTurnRadians(record.angle);
    });
}

double EditGeoTabsController::rotationAngle() const
{
    const GeoTabRecord* record = selectedRecord();
    return record ? record->angle : EditPolygonControllerBase::rotationAngle();
}

// Turns the selected tab by a step in degrees. The step's sign is fitted to the current standard
// view, and the turn is worked out from the tab's present angle within (-180, 180].
void EditGeoTabsController::rotateSelected(double stepDeg)
{
    if (selectedPolygon() < 0 || m_axisAligned)
        return;
    GeoTabRecord& record = m_records[static_cast<std::size_t>(selectedPolygon())];
    // Rotary parts ignore the requested step and turn by half a turn.
    double turn = 180.0;
    if (!isRotaryPart()) {
        const double step = signedTabRotationStep(stepDeg, ownScene().camera().standardView());
        turn = tabRotationTurn(halfTurnDegrees(record.angle), step);
    }
    rotateGeoTab(record, turn * DEG_TO_RAD);
    record.angle = fullTurnRadians(record.angle);
    commitChange();
}

void EditGeoTabsController::onButtonRotateTabCCWBig()
{
    rotateSelected(90.0);
}

void EditGeoTabsController::onButtonRotateTabCCWSmall()
{
    rotateSelected(15.0);
}

void EditGeoTabsController::onButtonRotateTabCWSmall()
{
    rotateSelected(-15.0);
}

void EditGeoTabsController::selectedChanged()
{
    updateDialog();
    repaintView();
}

void EditGeoTabsController::onComboTabShapeChanged(const QString& text)
{
    if (GeoTabRecord* record = editedRecord())
        record->shape = text.toStdString();
}

void EditGeoTabsController::onComboZPositionChanged()
{
    if (selectedPolygon() < 0 || !m_dialog)
        return;
    const int rule = m_dialog->zPositionId();
    // ZBlank names no rule to place by, so the tab keeps its height and its remembered rule.
    if (rule == ZBlank)
        return;
    GeoTabRecord& record = m_records[static_cast<std::size_t>(selectedPolygon())];
    setGeoTabZCentre(record, zCentreFor(rule, record.box, record.box.sizeZ()));
    record.zRule = rule;
    selectedChanged();
}

// The setter's result decides what follows: on false neither the fields nor the view are
// refreshed. The other field handlers, down to onChangeEditHeight, work the same way and do
// nothing without a selection.
void EditGeoTabsController::onChangeEditMinX(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabEdge(*record, EdgeMinX, value))
        selectedChanged();
}

void EditGeoTabsController::onChangeEditMaxX(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabEdge(*record, EdgeMaxX, value))
        selectedChanged();
}

void EditGeoTabsController::onChangeEditMinY(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabEdge(*record, EdgeMinY, value))
        selectedChanged();
}

void EditGeoTabsController::onChangeEditMaxY(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabEdge(*record, EdgeMaxY, value))
        selectedChanged();
}

// The Z and height setters are also told whether the part is rotary, whereas the plane bounds
// above do not depend on it.
void EditGeoTabsController::onChangeEditMinZ(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabMinZ(*record, value, isRotaryPart()))
        selectedChanged();
}

void EditGeoTabsController::onChangeEditMaxZ(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabMaxZ(*record, value, isRotaryPart()))
        selectedChanged();
}

void EditGeoTabsController::onChangeEditLength(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabLength(*record, value, m_axisAligned))
        selectedChanged();
}

void EditGeoTabsController::onChangeEditWidth(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabWidth(*record, value, m_axisAligned))
        selectedChanged();
}

void EditGeoTabsController::onChangeEditHeight(double value)
{
    if (GeoTabRecord* record = editedRecord(); record && setGeoTabHeight(*record, value, isRotaryPart()))
        selectedChanged();
}

void EditGeoTabsController::onButtonSyncAll()
{
    if (IViewsShell* shell = viewsShell())
        shell->runGeoTabsSyncDialog(*this, m_dialog.get());
}

// Like the other sync methods, this changes the records whether selected or not, and refreshes the
// fields only when a tab is selected. It asks for no repaint itself.
void EditGeoTabsController::syncShapes(const std::string& shape)
{
    for (GeoTabRecord& record : m_records)
        record.shape = shape;
    if (selectedPolygon() >= 0)
        updateDialog();
}

void EditGeoTabsController::syncLengths(double value)
{
    for (GeoTabRecord& record : m_records)
        setGeoTabLength(record, value, m_axisAligned);
    if (selectedPolygon() >= 0)
        updateDialog();
    repaintView();
}

void EditGeoTabsController::syncWidths(double value)
{
    for (GeoTabRecord& record : m_records)
        setGeoTabWidth(record, value, m_axisAligned);
    if (selectedPolygon() >= 0)
        updateDialog();
    repaintView();
}

void EditGeoTabsController::syncHeights(double value)
{
    for (GeoTabRecord& record : m_records)
        setGeoTabHeight(record, value, isRotaryPart());
    if (selectedPolygon() >= 0)
        updateDialog();
    repaintView();
}

void EditGeoTabsController::syncZPositions(int rule)
{
    for (GeoTabRecord& record : m_records) {
        // The centre is computed from each tab's own box and height, so one rule need not give the
        // same Z for tabs of different heights.
        setGeoTabZCentre(record, zCentreFor(rule, record.box, record.box.sizeZ()));
        record.zRule = rule;
    }
    if (selectedPolygon() >= 0)
        updateDialog();
    repaintView();
}

// Brings the part's tabs in line with the records: first removes tabs without a record, then
// updates those still present and adds the rest. Returns whether the part changed.
bool EditGeoTabsController::onApply()
{
    GeometryCollection& tabs = m_part->geometryTabs();
    bool changed = false;
    // Tabs no record refers to any more, last first.
    for (int i = tabs.count() - 1; i >= 0; --i) {
        Geometry* tab = tabs.get(i);
        const bool kept =
            std::any_of(m_records.begin(), m_records.end(), [tab](const GeoTabRecord& r) { return r.source == tab; });
        if (!kept) {
            m_part->removeGeometryTab(tab);
            changed = true;
        }
    }
    GeometryTabSettings& settings = m_part->geometryTabSettings();
    for (GeoTabRecord& record : m_records) {
        const Matrix4x4 placement = geoTabPlacement(record);
        Geometry* source = nullptr;
        // The source is looked up among the part's present tabs by address, without being
        // dereferenced. A record whose source is not found there becomes a new tab.
        for (int i = 0; i < tabs.count() && !source; ++i)
            if (tabs.get(i) == record.source)
                source = tabs.get(i);
        // The call stands left of || on purpose: with changed first, short-circuiting would skip
        // the remaining records after the first change.
        if (source)
            changed = settings.setTabShapeAndPlacement(source, &placement, record.shape) == 1 || changed;
        else
            changed = settings.addTab(record.shape, placement, std::string()) || changed;
    }
    m_applied = changed;
    // The part's bounds are recomputed once after all the tabs are written, and not at all when
    // nothing changed.
    if (changed) {
        m_part->invalidateBoundings();
        m_part->updateBoundings(true);
    }
    return changed;
}

// Swaps the active tool and sets the mode that goes with it. In new-tab mode exactly one of
// m_addMode and m_drawMode is true; appendRecord reads the latter to decide whether the new tab
// stays selected.
void EditGeoTabsController::installTool(std::unique_ptr<AbstractTool> tool, bool newTabMode, bool addMode)
{
    // The old mode is left first; otherwise its draw or add flag would survive a switch to a tool
    // such as Move.
    leaveNewTabMode();
    setTool(std::move(tool));
    if (newTabMode) {
        m_newTabMode = true;
        m_addMode = addMode;
        m_drawMode = !addMode;
        clearCurrent();
        EditPolygonControllerBase::setSelected(-1);
    }
    updateDialog();
    updateButtonStates();
    repaintView();
}

// The selection is cleared only when a new-tab mode really ends, so this step keeps the picked tab
// on a change from Select to Move.
void EditGeoTabsController::leaveNewTabMode()
{
    if (!m_newTabMode)
        return;
    m_newTabMode = m_addMode = m_drawMode = false;
    EditPolygonControllerBase::setSelected(-1);
}

void EditGeoTabsController::onButtonResize(bool checked)
{
    // The unchecking signal is ignored here and in the handlers below: the tool stays until
    // another replaces it.
    if (checked)
        installTool(std::make_unique<ResizeGeoTabTool>(this), false, false);
}

void EditGeoTabsController::onButtonAdd(bool checked)
{
    if (checked)
        installTool(std::make_unique<AddGeoTabTool>(this), true, true);
}

void EditGeoTabsController::onButtonDraw(bool checked)
{
    if (!checked)
        return;
    auto tracker = std::make_unique<GuidedRectTracker>(&ownScene());
    // The callback holds this controller, which clears its tool in the destructor. The result of
    // addDrawnTab is dropped, so a refused rectangle just leaves the tool ready for another.
    tracker->setCallback([this](const QRect& r) { addDrawnTab(r); });
    installTool(std::move(tracker), true, false);
}

void EditGeoTabsController::onButtonDelete(bool checked)
{
    if (checked)
        installTool(std::make_unique<DeleteGeoTabTool>(this), false, false);
}

void EditGeoTabsController::onButtonMove(bool checked)
{
    if (checked)
        installTool(std::make_unique<MoveGeoTabTool>(this), false, false);
}

void EditGeoTabsController::onButtonSelect(bool checked)
{
    if (checked)
        installTool(std::make_unique<ActivateGeoTabTool>(this), false, false);
}

int EditGeoTabsController::setViewpoint(int code)
{
    // The view changes first, because the button states and the check below ask for the new one.
    const int type = EditBaseControl::setViewpoint(code);
    if (!m_dialog)
        return type;
    updateButtonStates();
    // New tabs are placed only where the view looks along Z.
    const EditGeoTabsForm& ui = m_dialog->form();
    // Without this switch, Add or Draw would stay checked in a view where addTabAt and addDrawnTab
    // refuse to work.
    if (!isTopOrBottomView() && (ui.buttonAddTab->isChecked() || ui.buttonDrawTab->isChecked()))
        ui.buttonResizeTab->setChecked(true);
    return type;
}

void EditGeoTabsController::updateButtonStates()
{
    if (!m_dialog)
        return;
    const EditGeoTabsForm& ui = m_dialog->form();
    const bool alongZ = isTopOrBottomView();
    ui.buttonAddTab->setEnabled(alongZ && !m_resizeOnly);
    ui.buttonDrawTab->setEnabled(alongZ && !m_resizeOnly);
    // Rotating needs a selected tab, a view along Z and a controller that is not axis-aligned.
    // Rotary parts keep just the big-step button, since rotateSelected gives them the same half
    // turn for any step.
    const bool turning = selectedPolygon() >= 0 && !m_axisAligned && alongZ;
    ui.buttonRotateTabCCWBig->setEnabled(turning);
    ui.buttonRotateTabCCWSmall->setEnabled(turning && !isRotaryPart());
    ui.buttonRotateTabCWSmall->setEnabled(turning && !isRotaryPart());
}

void EditGeoTabsController::refreshDialog(bool light)
{
    if (m_dialog)
        m_dialog->refreshFields(selectedRecord(), light);
}

void EditGeoTabsController::appendOutlineLines(int index, std::vector<OverlayLine>& lines) const
{
    EditPolygonControllerBase::appendOutlineLines(index, lines);
    const GeoTabRecord& record = m_records[static_cast<std::size_t>(index)];
    const Polyline& outline = record.outline;
    // The direction mark of a regular tab points from the tab towards the geometry.
    if (record.tabType != GeoTabRegular || outline.count() != 4)
        return;
    // Joins the middles of the first three sides into an arrowhead. For corners (0, 0), (10, 0),
    // (10, 4), (0, 4) the middles are (5, 0), (10, 2) and (5, 4), so the tip lies on the second
    // side. The check for four points keeps getPoint(i + 1) in range.
    QPoint mid[3];
    for (int i = 0; i < 3; ++i) {
        const Point3D& a = *outline.getPoint(i);
        const Point3D& b = *outline.getPoint(i + 1);
        mid[i] = toPixel((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    }
    const LineStyle style = styleOf(index);
    lines.push_back({mid[0], mid[1], style});
    lines.push_back({mid[1], mid[2], style});
}

// Draws the same screen rectangles that tabAt and tabEdgeAt test, so what is seen is what can be
// picked. A turned tab appears as its bounding box.
void EditGeoTabsController::appendSideViewLines(std::vector<OverlayLine>& lines) const
{
    for (std::size_t i = 0; i < m_records.size(); ++i)
        appendRect(screenMapping().boxToScreenRect(m_records[i].box), styleOf(static_cast<int>(i)), lines);
}

void EditGeoTabsController::setCoordinateOffset(double x, double y, double z)
{
    if (m_dialog)
        m_dialog->setCoordinateOffset(x, y, z);
}

void EditGeoTabsController::showItemsVisible()
{
    DlgItemsVisibleForSetGraphically items(&ownScene(), m_dialog.get());
    items.exec();
    repaintView();
}

} // namespace kelvora
