/*
 * Edits what one view scene shows: general items through the form, the simulation, and the
 * drawings of each operation. The operations' drawing states are copied into m_states, one entry
 * per list row. Selecting rows merges their states into the five boxes, and clicking a box writes
 * the boxes back to the selected rows. The scene itself changes only in storeData, which applies
 * the settings, the simulation switch and then all rows.
 */
#include "dialogs/view/dlg_view_objects.h"

#include "dialogs/view/view_items_form.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/list_project_items.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct ViewObjectsText {
    Q_DECLARE_TR_FUNCTIONS(DlgViewObjects)
};

const QString viewObjectsGeometryKey = QStringLiteral("DlgViewObjects");

int stateOf(bool shown)
{
    return shown ? DlgViewObjects::kShown : DlgViewObjects::kHidden;
}

// Null for any other kind of operation, and also when the drawing has no operation.
const VectorOperation* vectorOperationOf(const Drawing_OperationBase& drawing)
{
    return dynamic_cast<const VectorOperation*>(drawing.operation());
}

} // namespace

DlgViewObjects::DlgViewObjects(Drawing_ViewScene& scene, QWidget* parent)
    : DlgBase(parent), m_scene(scene), m_part(scene.part())
{
    setHelpTopic(QStringLiteral("hidd_items_visible.htm"));
    setObjectName(QStringLiteral("DlgViewObjects"));
    setWindowTitle(ViewObjectsText::tr("Items Visible"));
    setMinimumSize(700, 508);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    m_form = std::make_unique<ViewItemsForm>(this, grid, false);
    m_simulation = new CheckBox(this);
    m_simulation->setText(ViewObjectsText::tr("Simulation"));
    m_simulation->setObjectName(QStringLiteral("checkSimulation"));
    // The box goes into a group that the form created, so the form must exist first. The cast
    // holds only as long as that group is laid out by a QGridLayout.
    ViewItemsForm::placeBox(static_cast<QGridLayout*>(m_form->partsGroup()->layout()), 3, 0, m_simulation,
                            ":/icons/toolbar/simulation.png");

    auto* operations = new QGroupBox(ViewObjectsText::tr("Operations"), this);
    auto* operationsLayout = new QHBoxLayout(operations);
    m_list = new ListBoxCheckableOperation(operations);
    m_list->setObjectName(QStringLiteral("listOperations"));
    // Selection and check marks mean different things here: the selected rows are those the five
    // boxes act on, while a row's check mark decides whether the operation is visible at all.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    operationsLayout->addWidget(m_list, 1);
    auto* boxes = new QGridLayout;
    operationsLayout->addLayout(boxes);
    const QString texts[OperationDrawingCount] = {
        ViewObjectsText::tr("Areas to be machined"), ViewObjectsText::tr("Translucent"), ViewObjectsText::tr("Z-grids"),
        ViewObjectsText::tr("Z-grids rendered"), ViewObjectsText::tr("Toolpaths")};
    // The three arrays share the index of the drawing kinds, so a new kind needs an entry in each.
    // The rows differ from that order: Toolpaths comes last but sits in row 1, and Translucent
    // shares row 0 with the areas, in the second column.
    const int rows[OperationDrawingCount] = {0, 0, 2, 3, 1};
    const char* const pictures[OperationDrawingCount] = {
        ":/gfx/view/obj_oper_segment.svg", ":/gfx/view/obj_oper_segment_translucent.svg",
        ":/gfx/view/obj_oper_zgrid.svg", ":/gfx/view/obj_oper_zgrid_rendered.svg", ":/gfx/view/obj_oper_toolpath.svg"};
    for (int k = 0; k < OperationDrawingCount; ++k) {
        auto* box = new CheckBox(operations);
        box->setText(texts[k]);
        box->setObjectName(QStringLiteral("checkOperation%1").arg(k));
        // A click never lands on the partial state: it only shows a mixed selection.
        box->setTristate(true);
        box->disablePartialByClick();
        ViewItemsForm::placeBox(boxes, rows[k], k == SegmentTranslucent ? 1 : 0, box, pictures[k]);
        m_operationBoxes[std::size_t(k)] = box;
    }
    // The selection handler enables only the area box and leaves the translucent one to this
    // dependency.
    m_operationBoxes[Segment]->addDependentControl(m_operationBoxes[SegmentTranslucent]);
    layout->addWidget(operations, 1);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    // At least the nominal size; wider where the texts and their pictures need it.
    resize(sizeHint().expandedTo(QSize(700, 508)));

    const bool animation = m_scene.isAnimationShown();
    m_simulation->setEnabled(!m_part.useTiltOption() && !animation);
    // Downward faces cannot be shown on a rotary part; the box keeps and stores its value.
    if (m_part.useRotationAxis())
        m_form->checkBox(&SceneViewSettings::showDownwardFaces)->setLocked(true, true);
    m_list->setEnabled(!animation);

    restoreWindowGeometry(viewObjectsGeometryKey);

    m_form->load(m_scene.viewSettings());
    m_simulation->setValue(m_scene.isSimulationShown());
    m_list->setScene(&m_part, &m_scene);
    // Must run before the selection is evaluated below, which reads m_states; the rows and the
    // scene's drawings share one index.
    readOperationStates();
    bool anySelected = false;
    for (int row = 0; row < m_list->count(); ++row) {
        const Drawing_OperationBase* d = m_scene.operationDrawing(std::size_t(row));
        const bool shown = d && d->isVisible();
        // Visible operations start out selected. If there are none, all rows are selected so that
        // the boxes have something to act on.
        m_list->item(row)->setSelected(shown);
        anySelected = anySelected || shown;
    }
    if (!anySelected)
        m_list->selectAll();
    // Called by hand because the signal is connected only afterwards; this way the boxes are
    // worked out once and not for each row selected above.
    onListOperationsSelectionChanged();

    connect(m_list, &QListWidget::itemSelectionChanged, this, &DlgViewObjects::onListOperationsSelectionChanged);
    // clicked comes from the user and not from setCheckState, so showing another selection in the
    // boxes does not write back into m_states.
    for (CheckBox* box : m_operationBoxes)
        connect(box, &QCheckBox::clicked, this, &DlgViewObjects::onCheckOperDrawings);
    connectButtonBox(buttons);
}

DlgViewObjects::~DlgViewObjects() = default;

void DlgViewObjects::readOperationStates()
{
    const std::size_t n = m_scene.operationDrawingCount();
    // Starts with everything hidden, which is what a row without a drawing keeps.
    m_states.assign(n, {kHidden, kHidden, kHidden, kHidden, kHidden});
    for (std::size_t i = 0; i < n; ++i) {
        const Drawing_OperationBase* d = m_scene.operationDrawing(i);
        if (!d)
            continue;
        auto& s = m_states[i];
        if (const VectorOperation* vector = vectorOperationOf(*d)) {
            // A vector operation has no area to show, and it has grids only if it needs geometry.
            // kNotApplicable keeps such entries out of the merging, the clicks and the storing.
            s[Segment] = s[SegmentTranslucent] = kNotApplicable;
            const bool grids = vector->needsGeometry();
            s[ZGrid] = grids ? stateOf(d->isZGridVisible()) : kNotApplicable;
            s[RenderedZGrid] = grids ? stateOf(d->isRenderedGridVisible()) : kNotApplicable;
        } else {
            s[Segment] = stateOf(d->isSegmentVisible());
            s[SegmentTranslucent] = stateOf(d->isSegmentTranslucent());
            s[ZGrid] = stateOf(d->isZGridVisible());
            s[RenderedZGrid] = stateOf(d->isRenderedGridVisible());
        }
        s[Toolpath] = stateOf(d->isToolpathVisible());
    }
}

void DlgViewObjects::onListOperationsSelectionChanged()
{
    // Forgets the previous selection, so that the first applicable row sets a box outright and
    // later rows are merged into it.
    for (CheckBox* box : m_operationBoxes)
        box->clearValueSet();
    bool anySelected = false;
    bool anyArea = false;
    bool anyGrid = false;
    for (int row = 0; row < m_list->count(); ++row) {
        if (!m_list->item(row)->isSelected() || std::size_t(row) >= m_states.size())
            continue;
        anySelected = true;
        for (int k = 0; k < OperationDrawingCount; ++k) {
            const int s = m_states[std::size_t(row)][std::size_t(k)];
            // Skipped rows have no say: a vector operation selected together with one whose area
            // is shown leaves the area box checked, not mixed.
            if (s == kNotApplicable)
                continue;
            CheckBox* box = m_operationBoxes[std::size_t(k)];
            const Qt::CheckState state = s == kShown ? Qt::Checked : Qt::Unchecked;
            // With toolpaths shown in the first selected row and hidden in the second, the first
            // sets the box to checked and the second is merged in, giving the partial state of a
            // mixed selection.
            if (box->hasValue())
                box->mergeCheckState(state);
            else
                box->setCheckState(state);
        }
        const Drawing_OperationBase* d = m_scene.operationDrawing(std::size_t(row));
        const VectorOperation* vector = d ? vectorOperationOf(*d) : nullptr;
        // One selected operation that has an area is enough to enable the area box; the grid boxes
        // follow the same rule.
        anyArea = anyArea || (d && !vector);
        anyGrid = anyGrid || (d && (!vector || vector->needsGeometry()));
    }
    // No selected row had a say in these boxes, so they are shown unchecked and not with a
    // leftover state.
    for (CheckBox* box : m_operationBoxes)
        if (!box->hasValue())
            box->setValue(false);

    if (m_scene.isAnimationShown()) {
        m_operationBoxes[Toolpath]->setEnabled(false);
    } else {
        m_operationBoxes[Toolpath]->setEnabled(anySelected);
        m_operationBoxes[ZGrid]->setEnabled(anyGrid);
        m_operationBoxes[RenderedZGrid]->setEnabled(anyGrid);
    }
    m_operationBoxes[Segment]->setEnabled(anyArea);
}

void DlgViewObjects::onCheckOperDrawings()
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (!m_list->item(row)->isSelected() || std::size_t(row) >= m_states.size())
            continue;
        for (int k = 0; k < OperationDrawingCount; ++k) {
            const CheckBox* box = m_operationBoxes[std::size_t(k)];
            int& s = m_states[std::size_t(row)][std::size_t(k)];
            // A click applies all five boxes to every selected row, so a mixed box must be passed
            // over or it would level the rows. If toolpaths are mixed and Z-grids is clicked on,
            // both rows get grids while each keeps its own toolpath state.
            if (box->checkState() == Qt::PartiallyChecked || s == kNotApplicable)
                continue;
            s = box->checkState() == Qt::Checked ? kShown : kHidden;
        }
    }
}

void DlgViewObjects::setDrawing(Drawing& drawing, int state)
{
    // Any state but kShown counts as hidden here, so callers filter out kNotApplicable first.
    const bool shown = state == kShown;
    // Must be tested before setVisible, since it looks for a change from hidden to shown. Drawings
    // that were visible already do not set the flag, and nor do areas, which do not pass through
    // here.
    if (!drawing.isVisible() && shown)
        m_newItemsShown = true;
    // An unchanged drawing is left alone, including the visibility it remembers.
    if (drawing.isVisible() == shown)
        return;
    drawing.setVisible(shown);
    // Leaving the simulation or animation must not bring the old choice back.
    drawing.forgetHiddenVisibility();
}

void DlgViewObjects::storeData()
{
    // The settings are read, changed and written back, so values the form does not hold are kept.
    SceneViewSettings settings = m_scene.viewSettings();
    m_form->store(settings);
    m_scene.setViewSettings(settings);
    // The scene is told only when the box differs from what it shows now.
    if (m_simulation->isChecked() != m_scene.isSimulationShown())
        m_scene.setSimulationShown(m_simulation->isChecked());

    // Covers all rows, not just the selected ones, as earlier selections may have changed other
    // entries of m_states.
    for (int row = 0; row < m_list->count() && std::size_t(row) < m_states.size(); ++row) {
        auto* d = dynamic_cast<Drawing_OperationState*>(m_scene.operationDrawing(std::size_t(row)));
        if (!d)
            continue;
        const auto& s = m_states[std::size_t(row)];
        // The row's check mark switches the operation as a whole; the states below set its
        // separate drawings, also when the operation is hidden.
        d->setVisible(ListBoxCheckable::isItemChecked(m_list->item(row)));
        if (s[ZGrid] != kNotApplicable)
            setDrawing(d->zGridDrawing(), s[ZGrid]);
        if (s[RenderedZGrid] != kNotApplicable)
            setDrawing(d->renderedGridDrawing(), s[RenderedZGrid]);
        if (s[Toolpath] != kNotApplicable)
            setDrawing(d->toolpathDrawing(), s[Toolpath]);
        if (vectorOperationOf(*d))
            continue;
        // The area is shown or hidden without asking for a calculation.
        if (s[Segment] != kNotApplicable)
            d->segmentDrawing().setVisible(s[Segment] == kShown);
        if (s[SegmentTranslucent] != kNotApplicable)
            d->setSegmentTranslucent(s[SegmentTranslucent] == kShown);
    }
}

void DlgViewObjects::hideEvent(QHideEvent* event)
{
    // Saved however the dialog is closed, Cancel included; the next dialog's constructor reads it
    // back under the same key.
    saveWindowGeometry(viewObjectsGeometryKey);
    DlgBase::hideEvent(event);
}

} // namespace kelvora
