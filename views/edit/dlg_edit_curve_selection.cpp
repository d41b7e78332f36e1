/*
 * Builds the dialog in which the user picks an operation's curves and adjusts the settings of its
 * kind. The curve selection lives in the controller; the dialog shows its count, passes visibility
 * and setting changes on to it, and hands out the field values through getters and readChoice().
 * The constructor first collects facts about the parent and operation, then builds the widgets,
 * loads the stored values and connects the change handlers last, so loading does not look like an
 * edit by the user. Closing steps write back just the coordinate preference and the window
 * geometry.
 */
#include "views/edit/dlg_edit_curve_selection.h"

#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "ui/toolkit/i_curve_selection_page.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/stacked_widget.h"
#include "ui/toolkit/txt.h"
#include "views/edit/edit_curve_selection_control.h"
#include "views/gl_base_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using kelvora::EditCurveSelectionControl;
using kelvora::VectorOperation;

namespace {

// Used for both restoring and saving the window geometry, so the two must keep sharing it.
const QString kCurveSelectionGeometryKey = QStringLiteral("DlgEditCurveSelection");

QToolButton* toolButton(QWidget* parent, const char* name, const QString& icon, const QString& tip, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setCheckable(checkable);
    return b;
}

// One button of radioBox(). The name has to begin with "radio" where a picture is given, because
// the picture's object name is derived from it. The id is what the button group reports and what
// the stored settings are matched against.
struct RadioRow {
    const char* name;
    QString text;
    int id;
    const char* picture = nullptr; // under gfx/oper/, beside the button; none when null
};

// The pictures beside the buttons, as the operation dialog's pages show them.
constexpr int kPictureWidth = 63;
constexpr int kPictureHeight = 20;

// A group box of radio buttons, one a row, with the ids given and their pictures beside them;
// a click on a picture checks its button.
QGroupBox* radioBox(const QString& title, QButtonGroup*& group, QObject* owner, const std::vector<RadioRow>& buttons)
{
    auto* box = new QGroupBox(title);
    auto* rows = new QGridLayout;
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(rows);
    // The group is handed back through the reference and belongs to owner, while the buttons
    // belong to the box. The box itself starts without a parent; the layout or stacked widget it
    // is added to takes it over.
    group = new QButtonGroup(owner);
    int row = 0;
    for (const RadioRow& b : buttons) {
        auto* radio = new RadioButton(b.text, box);
        radio->setObjectName(QString::fromLatin1(b.name));
        rows->addWidget(radio, row, 0);
        if (b.picture) {
            // The picture gets the button's name with the prefix exchanged: radioStrategyOnCurve
            // becomes imageStrategyOnCurve.
            const QString name = QString::fromLatin1(b.name).replace(QLatin1String("radio"), QLatin1String("image"));
            Label* picture = pictureLabel(box, name.toLatin1().constData(),
                                          QStringLiteral(":/gfx/oper/%1.svg").arg(QLatin1String(b.picture)),
                                          kPictureWidth, kPictureHeight);
            radio->addLabel(picture);
            rows->addWidget(picture, row, 1);
        }
        // These ids are more than row numbers: loadData() checks buttons by the operation's enum
        // codes and the getters return the checked id, so changing an id changes the setting it
        // stands for.
        group->addButton(radio, b.id);
        ++row;
    }
    // The empty third column takes the spare width, which keeps each picture next to its button.
    rows->setColumnStretch(2, 1);
    return box;
}

// An id without a button leaves the group as it is. Checking from code does not emit idClicked, so
// the change handlers stay quiet.
void checkId(QButtonGroup* group, int id)
{
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
}

// Copies the rows out as text and check state. The text is also the key under which the controller
// is told about a layer or file, so the rows must show the names unaltered.
std::vector<std::pair<std::string, bool>> listEntries(const QListWidget* list)
{
    std::vector<std::pair<std::string, bool>> out;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        out.emplace_back(item->text().toStdString(), item->checkState() == Qt::Checked);
    }
    return out;
}

} // namespace

// The controller and its operation are kept as plain pointers and used by nearly every method, so
// both have to stay alive as long as the dialog is in use. initState() has to run before
// setupControls(), whose keepKindTabs() already asks for the page and for vector data.
DlgEditCurveSelection::DlgEditCurveSelection(EditCurveSelectionControl* controller, QWidget* parent)
    : DlgBase(parent), m_operation(controller->operation()), m_controller(controller)
{
    setHelpTopic(QStringLiteral("hidd_select_curves.htm"));
    initState(parent);
    setupControls();
    loadData();
    connectSignals();
}

DlgEditCurveSelection::~DlgEditCurveSelection() = default;

void DlgEditCurveSelection::initState(QWidget* parent)
{
    // The inlay wizard opens the selection from a page of its own, not an operation page.
    m_page = dynamic_cast<const ICurveSelectionPage*>(parent);
    // The cast gives null both for a parent that is no curve selection page and for no parent at
    // all; the two cases are treated alike from here on. Methods that read values from the page
    // test m_page first.
    m_openedWithoutPage = m_page == nullptr;
    const kelvora::KvProject* project = m_operation->project();
    m_hasVectorData = project && project->isVectorDataPresent();
    const int kind = m_controller->curveKind();
    if (m_page && kind == VectorOperation::kVCarve) {
        // Keeps the curves the page's operation had on opening. updateSelectionChangedFlag() later
        // compares the current selection with this copy.
        m_page->pageOperation().getVCarveCurves(m_pageSelection, false);
        // Without a calculated depth there is nothing to show for the selection, so it counts as
        // changed from the start.
        m_selectionChanged = !m_page->calculatedVCarveDepth();
    }
    // Drilling has no extra curves, so their settings are copied for the other kinds only. The
    // pointer returned for those kinds is dereferenced unchecked and must not be null.
    if (kind != VectorOperation::kDrill)
        m_extraCurves.assign(*m_operation->extraCurveSelection(kind));
    const auto& curves = m_controller->pickCurves();
    // Asks only whether a curve passes the rule of the kind, not whether it is shown: a curve on a
    // hidden layer can become pickable while the dialog is open, when the user switches the layer
    // on.
    m_hasUsableCurves =
        std::any_of(curves.begin(), curves.end(), [](const kelvora::PickCurve& c) { return c.selectable; });
}

// Creates the widgets of every operation kind, whichever kind is being edited, because loadData()
// fills them all without asking for the kind. The controller gets its labels and buttons at the
// end, when they exist.
void DlgEditCurveSelection::setupControls()
{
    setWindowTitle(tr("Select Curves"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(900, 700);
    setMinimumHeight(700);

    auto* main = new QHBoxLayout(this);
    m_view = new kelvora::GLBaseWindow;
    // The 3D view is a window, not a widget; the container embeds it in the layout and takes
    // ownership of it. The view is told about its container in turn.
    m_viewContainer = QWidget::createWindowContainer(m_view, this);
    m_viewContainer->setObjectName(QStringLiteral("sideView"));
    m_viewContainer->setMinimumSize(300, 300);
    m_view->setContainer(m_viewContainer);
    // The stretch factor gives additional width to the view, while the side panel stops growing at
    // its maximum width.
    main->addWidget(m_viewContainer, 1);

    auto* side = new QWidget(this);
    side->setMaximumWidth(340);
    auto* panel = new QVBoxLayout(side);
    panel->setContentsMargins(0, 0, 0, 0);
    main->addWidget(side);

    panel->addLayout(buildToolButtons(side));

    m_textToolInfo = new QLabel(Txt::getSelectToolHint(), side);
    m_textToolInfo->setObjectName(QStringLiteral("textToolInfo"));
    m_textToolInfo->setWordWrap(true);
    m_textToolInfo->setIndent(2);
    panel->addWidget(m_textToolInfo);

    m_btnExtraCurves = new QPushButton(tr("Optional Extra Curves..."), side);
    m_btnExtraCurves->setObjectName(QStringLiteral("btnExtraCurves"));
    panel->addWidget(m_btnExtraCurves);
    auto* countRow = new QHBoxLayout;
    auto* countLabel = new QLabel(tr("Number of selected curves"), side);
    countLabel->setObjectName(QStringLiteral("labelSelectedCurves"));
    m_textNumSelectedCurves = new QLineEdit(side);
    m_textNumSelectedCurves->setObjectName(QStringLiteral("textNumSelectedCurves"));
    // For display only: the text is written by updateSelectedCount() and the user cannot edit it.
    m_textNumSelectedCurves->setEnabled(false);
    m_textNumSelectedCurves->setMaximumWidth(80);
    countRow->addWidget(countLabel);
    countRow->addWidget(m_textNumSelectedCurves);
    panel->addLayout(countRow);

    m_tabWidget = new TabWidget(side);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The order of these calls fixes the tab indexes. keepKindTabs() addresses the tabs through
    // the Tab constants, so a tab inserted or moved here needs the same change there.
    m_tabWidget->addTab(buildProfilingTab(), tr("Settings"));
    m_tabWidget->addTab(buildPocketingTab(), tr("Settings"));
    m_tabWidget->addTab(buildVCarvingTab(), tr("Settings"));
    m_tabWidget->addTab(buildDrillingTab(), tr("Settings"));
    m_tabWidget->addTab(buildVisibilityTab(tr("Show all / none"), m_checkLayerAllNone, m_listLayerVisibility),
                        tr("CAD Layers"));
    m_tabWidget->addTab(buildVisibilityTab(tr("Show all / none"), m_checkFileAllNone, m_listFileVisibility),
                        tr("CAD Files"));
    panel->addWidget(m_tabWidget, 1);

    auto* mouseRow = new QHBoxLayout;
    mouseRow->addWidget(new QLabel(tr("Mouse"), side));
    m_textMouseX = new LabelCoord(side);
    m_textMouseX->setObjectName(QStringLiteral("textMouseX"));
    m_textMouseY = new LabelCoord(side);
    m_textMouseY->setObjectName(QStringLiteral("textMouseY"));
    for (LabelCoord* label : {m_textMouseX, m_textMouseY}) {
        label->setText(QStringLiteral("0.000"));
        mouseRow->addWidget(label, 1);
    }
    mouseRow->addWidget(new LabelDistanceUnit(side));
    panel->addLayout(mouseRow);
    m_checkTranslatedCoords = new QCheckBox(tr("Display translated coordinates"), side);
    m_checkTranslatedCoords->setObjectName(QStringLiteral("checkTranslatedCoords"));
    panel->addWidget(m_checkTranslatedCoords);

    auto* line = new QFrame(side);
    line->setFrameShape(QFrame::HLine);
    panel->addWidget(line);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, side);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setMaximumWidth(240);
    panel->addWidget(m_buttonBox, 0, Qt::AlignHCenter);

    m_controller->setCoordinateLabels(m_textMouseX, m_textMouseY, nullptr);
    // Needs the complete set of tabs as well as the extra-curves and toolpath buttons, which it
    // disables or hides depending on the kind.
    keepKindTabs();

    // The select button is not part of this set; connectSignals() connects it on its own. The
    // others are handed over here because connectViewButtons() is called later without arguments.
    kelvora::EditViewButtons view;
    view.previous = m_buttonPreviousView;
    view.next = m_buttonNextView;
    view.pan = m_buttonPan;
    view.zoom = m_buttonZoom;
    view.zoomWindow = m_buttonZoomWindow;
    view.zoomAll = m_buttonZoomAll;
    m_controller->setViewControls(view);
    // Comes after the resize() above, so the default size does not overwrite a restored one.
    restoreWindowGeometry(kCurveSelectionGeometryKey);
}

// Creates the tool buttons and returns their grid without a parent; the panel layout that receives
// it takes ownership.
QGridLayout* DlgEditCurveSelection::buildToolButtons(QWidget* side)
{
    auto* buttons = new QGridLayout;
    m_buttonSelect = toolButton(
        side, "buttonSelect", QStringLiteral(":/cursors/cursor_hand_pointing.svg"),
        tr("Select Curves\n\nClick curve to select curve\nDraw box from left to right around curves to select "
           "multiple curves\nDraw box from right to left over curves to select multiple curves\n\nSHIFT: add to "
           "selection\nCTRL: remove from selection"),
        true);
    m_buttonPan =
        toolButton(side, "buttonPan", QStringLiteral(":/icons/toolbar/view_mouse_pan.png"), tr("Mouse Panning"), true);
    m_buttonZoom = toolButton(side, "buttonZoom", QStringLiteral(":/icons/toolbar/view_mouse_zoom_pos.png"),
                              tr("Mouse Zooming"), true);
    m_buttonZoomWindow =
        toolButton(side, "buttonZoomWindow", QStringLiteral(":/icons/toolbar/view_mouse_zoom_window.png"),
                   tr("Mouse Zoom Window"), true);
    m_buttonShowToolpaths =
        toolButton(side, "buttonShowToolpaths", QStringLiteral(":/icons/toolbar/create_toolpaths.png"),
                   tr("Show Toolpaths"), true);
    m_buttonItemsVisible = toolButton(side, "buttonItemsVisible", QStringLiteral(":/icons/toolbar/view_objects.png"),
                                      tr("Items Visible"), false);
    m_buttonPreviousView = toolButton(side, "buttonPreviousView", QStringLiteral(":/icons/toolbar/viewpoint_prev.png"),
                                      tr("Previous View"), false);
    m_buttonNextView = toolButton(side, "buttonNextView", QStringLiteral(":/icons/toolbar/viewpoint_next.png"),
                                  tr("Next View"), false);
    m_buttonZoomAll = toolButton(side, "buttonZoomAll", QStringLiteral(":/icons/toolbar/view_mouse_zoom_all.png"),
                                 tr("Zoom All"), false);
    // Selecting, panning, zooming and the zoom window exclude one another, so checking one
    // releases the previous. Show Toolpaths is checkable too but stays out of the group, as it can
    // be on together with any of them.
    m_buttonGroupMouseFunction = new QButtonGroup(this);
    m_buttonGroupMouseFunction->setExclusive(true);
    for (QToolButton* b : {m_buttonSelect, m_buttonPan, m_buttonZoom, m_buttonZoomWindow})
        m_buttonGroupMouseFunction->addButton(b);
    // Two rows of five cells; the null entry leaves the last cell empty and is skipped below.
    const QToolButton* grid[2][5] = {
        {m_buttonSelect, m_buttonPan, m_buttonZoom, m_buttonZoomWindow, m_buttonShowToolpaths},
        {m_buttonItemsVisible, m_buttonPreviousView, m_buttonNextView, m_buttonZoomAll, nullptr}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            if (grid[r][c])
                buttons->addWidget(const_cast<QToolButton*>(grid[r][c]), r, c);
    return buttons;
}

// Each dialog keeps its kind's settings and the two visibility tabs.
void DlgEditCurveSelection::keepKindTabs()
{
    // A V-bit with a sharp tip profiles on the curve only.
    if (m_page && m_page->hasSharpConicalCutter())
        for (int id : {1, 2})
            m_profilingStrategy->button(id)->setEnabled(false);
    // The Tab constants are valid as indexes only until the first tab is removed, so disabling the
    // tabs has to happen before the loop at the end.
    if (!m_hasVectorData) {
        m_tabWidget->setTabEnabled(TabLayers, false);
        m_tabWidget->setTabEnabled(TabFiles, false);
    }
    const int kind = m_controller->curveKind();
    QString title;
    int current = TabLayers;
    // Each list below runs from the highest index to the lowest, since removing a tab shifts those
    // after it. For pocketing, removing profiling (0) first would move drilling from 3 to 2, and
    // the following removals would hit the wrong tabs.
    std::vector<int> removed;
    // Tested before the kind: without a page none of the settings tabs apply, whatever the
    // operation is, and the layers tab becomes the current one.
    if (m_openedWithoutPage) {
        title = tr("Edit Curve Selection - Inlay");
        removed = {TabDrilling, TabVCarving, TabPocketing, TabProfiling};
        m_btnExtraCurves->setEnabled(false);
        m_buttonShowToolpaths->setEnabled(false);
    } else if (kind == VectorOperation::kProfile) {
        title = tr("Edit Curve Selection - Profiling");
        current = TabProfiling;
        removed = {TabDrilling, TabVCarving, TabPocketing};
    } else if (kind == VectorOperation::kPocket) {
        title = tr("Edit Curve Selection - Pocketing");
        current = TabPocketing;
        removed = {TabDrilling, TabVCarving, TabProfiling};
    } else if (kind == VectorOperation::kVCarve) {
        title = tr("Edit Curve Selection - V-Carving");
        current = TabVCarving;
        removed = {TabDrilling, TabPocketing, TabProfiling};
    } else {
        title = tr("Edit Curve Selection - Drilling");
        current = TabDrilling;
        removed = {TabVCarving, TabPocketing, TabProfiling};
        // Hidden rather than disabled, matching initState(), which loads no extra curves for
        // drilling.
        m_btnExtraCurves->hide();
    }
    setWindowTitle(title);
    // Set while the original numbering still holds. The tab made current is not in the removal
    // list, so it stays current while the others go.
    m_tabWidget->setCurrentIndex(current);
    for (int index : removed)
        m_tabWidget->removeTab(index);
}

QWidget* DlgEditCurveSelection::buildProfilingTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabProfiling"));
    auto* layout = new QVBoxLayout(tab);
    // Id 0 means on the curve; 1 and 2 are the two sides. updateProfileDirection() and
    // profilingDirection() rely on 0 being the on-curve case.
    QGroupBox* strategy =
        radioBox(tr("Strategy"), m_profilingStrategy, this,
                 {{"radioStrategyOnCurve", tr("On curve"), 0, "profiling_strategy_oncurve"},
                  {"radioStrategyOutsideLeft", tr("Outside / \nleft"), 1, "profiling_strategy_outsideleft"},
                  {"radioStrategyInsideRight", tr("Inside /\nright"), 2, "profiling_strategy_insideright"}});
    strategy->setObjectName(QStringLiteral("groupProfilingStrategy"));
    layout->addWidget(strategy);
    m_stackedWidget = new QStackedWidget(tab);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    QGroupBox* onCurve = radioBox(tr("Cutting direction"), m_directionOnCurve, this,
                                  {{"radioDirectionBoth", tr("Shortest route"), 0, "profiling_direction_both"},
                                   {"radioDirectionOriginal", tr("Original"), 1, "profiling_direction_original"},
                                   {"radioDirectionReversed", tr("Reversed"), 2, "profiling_direction_reversed"}});
    onCurve->setObjectName(QStringLiteral("groupDirectionOnCurve"));
    QGroupBox* offCurve =
        radioBox(tr("Cutting direction"), m_directionOffCurve, this,
                 {{"radioDirectionMeander", tr("Shortest route"), 0, "milling_direction_meander"},
                  {"radioDirectionConventional", tr("Conventional"), 1, "milling_direction_conventional"},
                  {"radioDirectionClimb", tr("Climb"), 2, "milling_direction_climb"}});
    offCurve->setObjectName(QStringLiteral("groupDirectionOffCurve"));
    // The page order matters: updateProfileDirection() shows page 0 for cutting on the curve and
    // page 1 for cutting beside it. Both groups use the ids 0 to 2 for one stored direction, only
    // with different wording.
    m_stackedWidget->addWidget(onCurve);
    m_stackedWidget->addWidget(offCurve);
    layout->addWidget(m_stackedWidget);
    layout->addStretch(1);
    return tab;
}

QWidget* DlgEditCurveSelection::buildPocketingTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabPocketing"));
    auto* layout = new QVBoxLayout(tab);
    QGroupBox* strategy = radioBox(tr("Strategy"), m_pocketingStrategy, this,
                                   {{"radioStrategyParallel", tr("Parallel"), 0, "pocketing_strategy_parallel"},
                                    {"radioStrategyOffset", tr("Offset"), 1, "pocketing_strategy_offset"}});
    strategy->setObjectName(QStringLiteral("groupPocketingStrategy"));
    layout->addWidget(strategy);

    m_stackStrategyDetails = new QStackedWidget(tab);
    m_stackStrategyDetails->setObjectName(QStringLiteral("stackStrategyDetails"));
    // Adds one stepover row and assigns the new field to the member passed by reference. Each
    // strategy page has a field of its own, and pocketingStepover() picks the one that belongs to
    // the checked strategy.
    auto stepoverRow = [](QGridLayout* grid, int row, const char* labelName, LineEditInt*& edit, const char* editName,
                          QWidget* parent) {
        auto* label = new QLabel(tr("Stepover"), parent);
        label->setObjectName(QString::fromLatin1(labelName));
        edit = new LineEditInt(parent);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setRange(0, 100, false, true);
        edit->takeLabelText(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("%"), parent), row, 2);
    };
    QGroupBox* offsetOrder = radioBox(tr("Strategy detail settings"), m_offsetOrder, this,
                                      {{"radioOffsetOutsideIn", tr("Outside - in"), 0},
                                       {"radioOffsetInsideOut", tr("Inside - out"), 1},
                                       {"radioOffsetAlternating", tr("Alternating per layer"), 2}});
    auto* offsetGrid = new QGridLayout;
    stepoverRow(offsetGrid, 0, "labelOffsetStepover", m_editOffsetStepover, "editOffsetStepover", offsetOrder);
    // The cast holds because radioBox() gives its box a QVBoxLayout. Inserting at 0 puts the
    // numeric fields above the radio buttons.
    static_cast<QVBoxLayout*>(offsetOrder->layout())->insertLayout(0, offsetGrid);
    QGroupBox* parallelOrder = radioBox(tr("Strategy detail settings"), m_parallelOrder, this,
                                        {{"radioParallelFrontToBack", tr("Front to back"), 0},
                                         {"radioParallelBackToFront", tr("Back to front"), 1},
                                         {"radioParallelAlternating", tr("Alternating per layer"), 2}});
    auto* parallelGrid = new QGridLayout;
    stepoverRow(parallelGrid, 0, "labelParallelStepover", m_editParallelStepover, "editParallelStepover",
                parallelOrder);
    auto* angleLabel = new QLabel(tr("Angle with X-axis"), parallelOrder);
    angleLabel->setObjectName(QStringLiteral("labelParallelAngle"));
    m_editParallelAngle = new LineEditDouble(parallelOrder);
    m_editParallelAngle->setObjectName(QStringLiteral("editParallelAngle"));
    m_editParallelAngle->setRange(-360.0, 360.0);
    m_editParallelAngle->takeLabelText(angleLabel);
    parallelGrid->addWidget(angleLabel, 1, 0);
    parallelGrid->addWidget(m_editParallelAngle, 1, 1);
    parallelGrid->addWidget(new QLabel(tr("degrees"), parallelOrder), 1, 2);
    static_cast<QVBoxLayout*>(parallelOrder->layout())->insertLayout(0, parallelGrid);
    // The pages run opposite to the strategy ids: offset is id 1 but page 0, parallel is id 0 but
    // page 1. updatePocketStrategyPage() translates between them, so the checked id must not be
    // used as the page index.
    m_stackStrategyDetails->addWidget(offsetOrder);
    m_stackStrategyDetails->addWidget(parallelOrder);
    layout->addWidget(m_stackStrategyDetails);

    // Meander, id 0, is offered for parallel pocketing only; updatePocketDirection() switches its
    // button on and off with the strategy.
    QGroupBox* direction =
        radioBox(tr("Cutting direction"), m_pocketingDirection, this,
                 {{"radioPocketDirectionMeander", tr("Meander"), 0, "milling_direction_meander"},
                  {"radioPocketDirectionConventional", tr("Conventional"), 1, "milling_direction_conventional"},
                  {"radioPocketDirectionClimb", tr("Climb"), 2, "milling_direction_climb"}});
    direction->setObjectName(QStringLiteral("groupPocketingDirection"));
    layout->addWidget(direction);
    layout->addStretch(1);
    return tab;
}

QWidget* DlgEditCurveSelection::buildVCarvingTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabVCarving"));
    auto* layout = new QVBoxLayout(tab);
    auto* only = new QLabel(tr("Only for conical cutters (V-bits)"), tab);
    only->setObjectName(QStringLiteral("labelOnlyConical"));
    auto* onlyRow = new QHBoxLayout;
    onlyRow->addWidget(only);
    onlyRow->addWidget(
        pictureLabel(tab, "imageVCarving", QStringLiteral(":/gfx/oper/V-carving.svg"), kPictureWidth, kPictureHeight));
    onlyRow->addStretch(1);
    layout->addLayout(onlyRow);
    auto* details = new QGroupBox(tr("Strategy"), tab);
    details->setObjectName(QStringLiteral("groupDetails"));
    auto* grid = new QGridLayout(details);
    auto* depthLimit = new QLabel(tr("Depth limitation"), details);
    depthLimit->setObjectName(QStringLiteral("labelDepthLimit"));
    grid->addWidget(depthLimit, 0, 0);
    grid->addWidget(pictureLabel(details, "imageVCarvingMaxDepth", QStringLiteral(":/gfx/oper/V-carving-maxdepth.svg"),
                                 kPictureWidth, kPictureHeight),
                    0, 1, 1, 2);
    // Adds a read-only depth row whose first cell may be a plain label or a radio button. The
    // values are computed by updateVCarveDepths(), not typed.
    auto depthRow = [&](int row, QWidget* first, LineEditDoubleDistance*& edit, const char* name) {
        edit = new LineEditDoubleDistance(details);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        grid->addWidget(first, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new LabelDistanceUnit(details), row, 2);
    };
    depthRow(1, new QLabel(tr("Unrestricted depth"), details), m_editMaxDepthFull, "editMaxDepthFull");
    auto* useZ = new QRadioButton(tr("Use Z-depth"), details);
    useZ->setObjectName(QStringLiteral("radioMaxDepthUseZDepth"));
    auto* bottom = new QRadioButton(tr("Material bottom"), details);
    bottom->setObjectName(QStringLiteral("radioMaxDepthBlockBottom"));
    m_depthLimitation = new QButtonGroup(this);
    // The ids stand for a yes or no: 1 limits the carving to the Z-depth, 0 lets it go to the
    // material bottom. loadData() and useVCarveMaxDepth() convert between id and bool.
    m_depthLimitation->addButton(useZ, 1);
    m_depthLimitation->addButton(bottom, 0);
    depthRow(2, useZ, m_editMaxDepthUse, "editMaxDepthUse");
    depthRow(3, bottom, m_editMaxDepthBlock, "editMaxDepthBlock");
    m_editVCarveStepover = new LineEditInt(details);
    m_editVCarveStepover->setObjectName(QStringLiteral("editVCarveStepover"));
    m_editVCarveStepover->setRange(0, 100, false, true);
    auto* stepoverLabel = new QLabel(tr("Stepover (when needed)"), details);
    m_editVCarveStepover->takeLabelText(stepoverLabel);
    grid->addWidget(stepoverLabel, 4, 0);
    grid->addWidget(m_editVCarveStepover, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), details), 4, 2);
    m_editCurveDepth = new LineEditDoubleDistance(details);
    m_editCurveDepth->setObjectName(QStringLiteral("editCurveDepth"));
    // Depths on this tab count downwards as negative numbers, so the range ends at 0.
    m_editCurveDepth->setRange(-1e9, 0.0);
    // The label's second line is a remark, not the field's name.
    m_editCurveDepth->setLabelText(tr("Curve depth"));
    grid->addWidget(new QLabel(tr("Curve depth") + QLatin1Char('\n') + tr("(only for inlays)"), details), 5, 0);
    grid->addWidget(m_editCurveDepth, 5, 1);
    grid->addWidget(new LabelDistanceUnit(details), 5, 2);
    layout->addWidget(details);
    // There is no button with id 0 here; 1 and 2 keep the meaning they have in the pocketing
    // direction group.
    QGroupBox* direction =
        radioBox(tr("Cutting direction (when needed)"), m_vCarvingDirection, this,
                 {{"radioVCarveDirectionConventional", tr("Conventional"), 1, "milling_direction_conventional"},
                  {"radioVCarveDirectionClimb", tr("Climb"), 2, "milling_direction_climb"}});
    direction->setObjectName(QStringLiteral("groupVCarvingDirection"));
    layout->addWidget(direction);
    layout->addStretch(1);
    return tab;
}

QWidget* DlgEditCurveSelection::buildDrillingTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabDrilling"));
    auto* layout = new QVBoxLayout(tab);
    auto* group = new QGroupBox(tr("Peck drilling"), tab);
    auto* grid = new QGridLayout(group);
    m_checkUsePeckDrilling = new CheckBox(group);
    m_checkUsePeckDrilling->setText(tr("Use"));
    m_checkUsePeckDrilling->setObjectName(QStringLiteral("checkUsePeckDrilling"));
    Label* peckPicture = pictureLabel(group, "imagePeckDrilling", QStringLiteral(":/gfx/oper/peckdrilling.svg"),
                                      kPictureWidth, kPictureHeight);
    m_checkUsePeckDrilling->addLabel(peckPicture);
    grid->addWidget(m_checkUsePeckDrilling, 0, 0);
    grid->addWidget(peckPicture, 0, 1, 1, 2);
    m_editPeckDepth = new LineEditDoubleDistance(group);
    m_editPeckDepth->setObjectName(QStringLiteral("editPeckDepth"));
    m_editPeckDepth->setRange(0.0, 1e9, false, true);
    m_editPeckRetraction = new LineEditDoubleDistance(group);
    m_editPeckRetraction->setObjectName(QStringLiteral("editPeckRetraction"));
    auto* peckLabel = new Label(tr("Peck depth"), group);
    auto* retractionLabel = new Label(tr("Retraction Z-value"), group);
    m_editPeckDepth->takeLabelText(peckLabel);
    m_editPeckRetraction->takeLabelText(retractionLabel);
    auto* peckUnit = new LabelDistanceUnit(group);
    auto* retractionUnit = new LabelDistanceUnit(group);
    grid->addWidget(peckLabel, 1, 0);
    grid->addWidget(m_editPeckDepth, 1, 1);
    grid->addWidget(peckUnit, 1, 2);
    grid->addWidget(retractionLabel, 2, 0);
    grid->addWidget(m_editPeckRetraction, 2, 1);
    grid->addWidget(retractionUnit, 2, 2);
    // Stays empty until updateRetractionLabel() sets its text, which depends on whether the page
    // projects the operation on the geometry.
    m_labelRelativeRetractionLevel = new Label(group);
    m_labelRelativeRetractionLevel->setObjectName(QStringLiteral("labelRelativeRetractionLevel"));
    m_labelRelativeRetractionLevel->setWordWrap(true);
    grid->addWidget(m_labelRelativeRetractionLevel, 3, 0, 1, 3);
    // Peck depth and retraction mean something only while pecking is used.
    m_checkUsePeckDrilling->addDependentControl(m_editPeckDepth);
    m_checkUsePeckDrilling->addDependentControl(m_editPeckRetraction);
    // The casts give the braced list one element type, as the unit labels are of a derived class.
    for (Label* label : {peckLabel, retractionLabel, static_cast<Label*>(peckUnit), static_cast<Label*>(retractionUnit),
                         m_labelRelativeRetractionLevel})
        m_checkUsePeckDrilling->addDependentLabel(label);
    layout->addWidget(group);
    layout->addStretch(1);
    return tab;
}

// Builds one visibility page and returns its check box and list through the references. The layers
// and the files tab share this code, and each keeps its own pair of widgets.
QWidget* DlgEditCurveSelection::buildVisibilityTab(const QString& allNone, QCheckBox*& check, QListWidget*& list)
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* group = new QGroupBox(tr("Visibility"), tab);
    auto* inner = new QVBoxLayout(group);
    check = new QCheckBox(allNone, group);
    check->setTristate(false);
    list = new QListWidget(group);
    inner->addWidget(check);
    inner->addWidget(list, 1);
    layout->addWidget(group);
    QListWidget* target = list;
    connect(check, &QCheckBox::clicked, this, [target](bool on) {
        QSignalBlocker block(target);
        for (int i = 0; i < target->count(); ++i)
            target->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        emit target->itemChanged(target->count() > 0 ? target->item(0) : nullptr);
    });
    return tab;
}

// Rebuilds the list from two vectors that run in parallel: visible must have at least as many
// entries as names, since it is read with the same index.
void DlgEditCurveSelection::fillList(QListWidget* list, QCheckBox* allNone, const std::vector<std::string>& names,
                                     const std::vector<bool>& visible)
{
    // Setting the check state of an item already in the list emits itemChanged; blocked, the
    // filling does not run the visibility handlers once per row.
    QSignalBlocker block(list);
    list->clear();
    // An empty list leaves the all/none box unchecked instead of claiming that everything is
    // visible.
    bool all = !names.empty();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Constructing the item with the list as parent appends it and makes the list its owner.
        auto* item = new QListWidgetItem(QString::fromStdString(names[i]), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(visible[i] ? Qt::Checked : Qt::Unchecked);
        all = all && visible[i];
    }
    allNone->setChecked(all);
}

void DlgEditCurveSelection::loadData()
{
    if (const kelvora::KvProject* project = m_operation->project())
        m_checkTranslatedCoords->setChecked(project->useTranslationForVectorSelection());
    checkId(m_profilingStrategy, enumCode(m_operation->storedProfilingStrategy()));
    // One stored direction goes into both groups, because only the strategy decides which of them
    // is shown and read. After a switch of strategy the other group therefore starts with the same
    // id.
    checkId(m_directionOnCurve, enumCode(m_operation->profilingDirection()));
    checkId(m_directionOffCurve, enumCode(m_operation->profilingDirection()));
    const int pocketStrategy = enumCode(m_operation->pocketingStrategy());
    checkId(m_pocketingStrategy, pocketStrategy);
    checkId(m_pocketingDirection, enumCode(m_operation->pocketingDirection()));
    checkId(m_vCarvingDirection, enumCode(m_operation->vCarveDirection()));
    const int order = enumCode(m_operation->pocketingOrder());
    // The stored order belongs to the stored strategy; the other page starts at its first choice.
    // With parallel pocketing and order 2, the parallel page shows alternating and the offset page
    // outside-in.
    checkId(m_offsetOrder, pocketStrategy == kOffsetPocketing ? order : 0);
    checkId(m_parallelOrder, pocketStrategy == kParallelPocketing ? order : 0);
    // Both pages start with the same stepover, so the copying in updatePocketStrategyPage()
    // further down changes nothing at loading.
    m_editOffsetStepover->setValue(m_operation->pocketStepoverPercentage());
    m_editParallelStepover->setValue(m_operation->pocketStepoverPercentage());
    m_editParallelAngle->setValue(m_operation->parallelPocketAngle());
    checkId(m_depthLimitation, m_operation->vCarveUseMaxDepth() ? 1 : 0);
    m_editVCarveStepover->setValue(m_operation->vCarveStepoverPercentage());
    m_editCurveDepth->setValue(m_operation->vCarveCurveDepth());
    m_checkUsePeckDrilling->setChecked(m_operation->storedUsePeckDrilling());
    m_editPeckRetraction->setValue(m_operation->peckDrillingRetractionLevel());
    m_editPeckDepth->setValue(m_operation->peckDrillingDepth());

    // Splits the controller's entries into the two parallel vectors that fillList() expects, so
    // their lengths agree.
    auto fill = [](QListWidget* list, QCheckBox* allNone, const std::vector<kelvora::VisibilityEntry>& entries) {
        std::vector<std::string> names;
        std::vector<bool> visible;
        for (const auto& e : entries) {
            names.push_back(e.text);
            visible.push_back(e.visible);
        }
        fillList(list, allNone, names, visible);
    };
    fill(m_listLayerVisibility, m_checkLayerAllNone, m_controller->layerEntries());
    fill(m_listFileVisibility, m_checkFileAllNone, m_controller->fileEntries());

    // Overrides the stored strategy, since keepKindTabs() has disabled the other two buttons for
    // this cutter. It has to come before updateProfileDirection(), which picks the direction page
    // from the checked strategy.
    if (m_page && m_page->hasSharpConicalCutter())
        checkId(m_profilingStrategy, 0);
    m_checkUsePeckDrilling->updateDependents();

    updatePocketStrategyPage();
    updateProfileDirection();
    updateRetractionLabel();
    updateSelectedCount();
    // Reads the curve depth field, so it has to follow the loading of that field.
    updateVCarveDepths();
    // The stored sets go back through the controller, so one that hid everything is cleared.
    onListLayerVisibilityChanged();
    onListFileVisibilityChanged();
}

// Runs after loadData(), so handlers connected here see changes made afterwards. Most connections
// use signals sent on a user's click, which keeps changes made from code, such as checkId(), from
// being reported as edits.
void DlgEditCurveSelection::connectSignals()
{
    connectButtonBox(m_buttonBox);
    m_controller->connectViewButtons();
    connect(m_buttonItemsVisible, &QToolButton::clicked, m_controller,
            qOverload<>(&EditCurveSelectionControl::onButtonItemsVisible));
    // Uses toggled, not clicked: showEvent() checks this button from code, and only toggled
    // reaches the controller then. It also fires when another mouse function takes over and the
    // button is released.
    connect(m_buttonSelect, &QToolButton::toggled, m_controller, &EditCurveSelectionControl::onButtonSelect);
    connect(m_buttonShowToolpaths, &QToolButton::clicked, m_controller,
            &EditCurveSelectionControl::onButtonShowToolpaths);
    connect(m_btnExtraCurves, &QPushButton::clicked, m_controller, &EditCurveSelectionControl::onButtonExtraCurves);
    connect(m_profilingStrategy, &QButtonGroup::idClicked, this, &DlgEditCurveSelection::onChangeProfileStrategy);
    connect(m_pocketingStrategy, &QButtonGroup::idClicked, this, &DlgEditCurveSelection::onChangePocketStrategy);
    for (QButtonGroup* g : {m_directionOnCurve, m_directionOffCurve, m_pocketingDirection, m_offsetOrder,
                            m_parallelOrder, m_vCarvingDirection, m_depthLimitation})
        connect(g, &QButtonGroup::idClicked, this, &DlgEditCurveSelection::onChangeToolpathData);
    for (LineEditInt* e : {m_editOffsetStepover, m_editParallelStepover, m_editVCarveStepover})
        connect(e, &LineEditInt::valueEdited, this, &DlgEditCurveSelection::onChangeToolpathData);
    // The casts bring the plain and the distance fields to their common base, so one loop can
    // connect them all.
    for (LineEditDouble* e :
         {static_cast<LineEditDouble*>(m_editParallelAngle), static_cast<LineEditDouble*>(m_editCurveDepth),
          static_cast<LineEditDouble*>(m_editPeckDepth), static_cast<LineEditDouble*>(m_editPeckRetraction)})
        connect(e, &LineEditDouble::valueEdited, this, &DlgEditCurveSelection::onChangeToolpathData);
    connect(m_checkUsePeckDrilling, &QCheckBox::clicked, this, &DlgEditCurveSelection::onCheckUsePeckDrilling);
    connect(m_listLayerVisibility, &QListWidget::itemChanged, this,
            &DlgEditCurveSelection::onListLayerVisibilityChanged);
    connect(m_listFileVisibility, &QListWidget::itemChanged, this, &DlgEditCurveSelection::onListFileVisibilityChanged);
    connect(m_checkTranslatedCoords, &QCheckBox::clicked, this, &DlgEditCurveSelection::onCheckTranslateCoords);
}

// Returns the checked button's id, or -1 when no button of the group is checked, as the other
// getters that read a button group do.
int DlgEditCurveSelection::profilingStrategy() const
{
    return m_profilingStrategy->checkedId();
}

int DlgEditCurveSelection::profilingDirection() const
{
    // The same id means different things in the two groups, so the strategy has to choose. With
    // strategy 2 and id 1 in the off-curve group the result is 1, conventional, even if the hidden
    // on-curve group stands at 2, reversed.
    return profilingStrategy() == 0 ? m_directionOnCurve->checkedId() : m_directionOffCurve->checkedId();
}

int DlgEditCurveSelection::pocketingStrategy() const
{
    return m_pocketingStrategy->checkedId();
}

int DlgEditCurveSelection::pocketingDirection() const
{
    return m_pocketingDirection->checkedId();
}

int DlgEditCurveSelection::pocketOrder() const
{
    // Reads the order from the page of the checked strategy; the order left on the other page is
    // ignored.
    return isParallelPocketing() ? m_parallelOrder->checkedId() : m_offsetOrder->checkedId();
}

int DlgEditCurveSelection::pocketingStepover() const
{
    return isParallelPocketing() ? m_editParallelStepover->value() : m_editOffsetStepover->value();
}

double DlgEditCurveSelection::parallelAngle() const
{
    return m_editParallelAngle->value();
}

int DlgEditCurveSelection::vCarvingDirection() const
{
    return m_vCarvingDirection->checkedId();
}

bool DlgEditCurveSelection::useVCarveMaxDepth() const
{
    return m_depthLimitation->checkedId() == 1;
}

int DlgEditCurveSelection::vCarvingStepover() const
{
    return m_editVCarveStepover->value();
}

double DlgEditCurveSelection::curveDepth() const
{
    return m_editCurveDepth->value();
}

bool DlgEditCurveSelection::usePeckDrilling() const
{
    return m_checkUsePeckDrilling->isChecked();
}

double DlgEditCurveSelection::peckDepth() const
{
    return m_editPeckDepth->value();
}

double DlgEditCurveSelection::peckRetractionZ() const
{
    return m_editPeckRetraction->value();
}

// Writes just the members that belong to the given kind and leaves the rest of choice as the
// caller set them. A kind without a case changes nothing.
void DlgEditCurveSelection::readChoice(int kind, CurveSelectionChoice& choice) const
{
    switch (kind) {
    case VectorOperation::kProfile:
        choice.profileStrategy = profilingStrategy();
        choice.profileDirection = profilingDirection();
        break;
    case VectorOperation::kPocket:
        choice.pocketStrategy = pocketingStrategy();
        choice.pocketDirection = pocketingDirection();
        choice.pocketOrder = pocketOrder();
        choice.pocketStepover = pocketingStepover();
        choice.pocketParallelAngle = parallelAngle();
        break;
    case VectorOperation::kVCarve:
        choice.vCarvingDirection = vCarvingDirection();
        choice.useVCarveMaxDepth = useVCarveMaxDepth();
        choice.vCarvingStepover = vCarvingStepover();
        choice.vCarvingCurveDepth = curveDepth();
        break;
    case VectorOperation::kDrill:
        choice.usePeckDrilling = usePeckDrilling();
        choice.peckDepth = peckDepth();
        choice.peckRetraction = peckRetractionZ();
        break;
    default: break;
    }
}

// Returns the field as shown, including the count of generated extra curves, so it is a text and
// not a number to parse.
QString DlgEditCurveSelection::selectedCountText() const
{
    return m_textNumSelectedCurves->text();
}

void DlgEditCurveSelection::setCoordinateOffsets(double x, double y)
{
    m_textMouseX->setOffset(x);
    m_textMouseY->setOffset(y);
}

// The order matters: updateVCarveDepths() reads the flag that updateSelectionChangedFlag() sets,
// and would otherwise judge the depth by the previous selection.
void DlgEditCurveSelection::refreshSelectionInfo()
{
    updateSelectedCount();
    updateSelectionChangedFlag();
    updateVCarveDepths();
}

void DlgEditCurveSelection::updateSelectionChangedFlag()
{
    if (!m_page || m_controller->curveKind() != VectorOperation::kVCarve)
        return;
    // The comparison includes the order, so the same curves picked in another sequence count as a
    // change. Going back to the exact opening selection clears the flag again.
    m_selectionChanged = m_controller->selectedCurves() != m_pageSelection;
}

void DlgEditCurveSelection::updateVCarveDepths()
{
    if (!m_page || m_controller->curveKind() != VectorOperation::kVCarve)
        return;
    // The unrestricted depth is the page operation's last calculation: it says nothing about
    // another selection or an operation not calculated.
    const std::optional<double> depth = m_page->calculatedVCarveDepth();
    // Invalid covers both a missing calculation and one made for other curves. In that case the
    // field is marked as replaced, with an empty text, and its value is left alone.
    const bool invalid = !depth || m_selectionChanged;
    m_editMaxDepthFull->setReplacementText(QString());
    m_editMaxDepthFull->setReplaced(invalid, false);
    // The calculated depth counts down from the curve depth: a curve depth of -2 and a calculated
    // depth of 5 give -7.
    if (!invalid)
        m_editMaxDepthFull->setValue(m_editCurveDepth->value() - *depth);
    const std::vector<kelvora::Polyline*>& selection = m_controller->selectedCurves();
    // Curves that keep their own Z values may lie above the block, and that height is added to the
    // way down. Otherwise it counts as 0.
    const double top = m_operation->usesVectorDataZValues() ? m_operation->curvesTopAboveBlock(selection) : 0.0;
    const kelvora::Part* part = m_operation->part();
    // The bottom is measured from the top of the curves: a block 20 high with curves 3 above it
    // gives -23. Without a part the block height is taken as 0.
    m_editMaxDepthBlock->setValue(-((part ? part->materialBlock().heightZ() : 0.0) + top));
    m_editMaxDepthUse->setValue(-m_page->zDepth());
}

// Has an effect only for drilling opened from a page, because the text depends on the page's
// projection setting.
void DlgEditCurveSelection::updateRetractionLabel()
{
    if (!m_page || m_controller->curveKind() != VectorOperation::kDrill)
        return;
    m_labelRelativeRetractionLevel->setText(Txt::getRetractionLevelLabel(m_page->isProjectedOnGeometry()));
}

// Three picked curves with two generated ones read as 3, a raised plus sign and 2. With none
// generated the text ends in 0.
void DlgEditCurveSelection::updateSelectedCount()
{
    // The generated extra curves follow as a superscript count, also when there are none.
    m_textNumSelectedCurves->setText(QString::number(m_controller->selectedCurves().size()) + QChar(0x207A)
                                     + QString::number(m_extraCurves.curveCount()));
}

void DlgEditCurveSelection::updateShowToolpathsButton()
{
    // Without a page the button was disabled for good in keepKindTabs(); going on would enable it
    // again as soon as there are curves to machine.
    if (m_openedWithoutPage)
        return;
    // The controller listens to clicked, which setChecked() does not emit, so this resets the
    // button without running its slot.
    m_buttonShowToolpaths->setChecked(false);
    m_buttonShowToolpaths->setEnabled(m_controller->hasCurvesToMachine());
}

// Takes effect in the controller at once; the project learns of it in storeData().
void DlgEditCurveSelection::onCheckTranslateCoords(bool checked)
{
    m_controller->setUseTranslatedCoordinates(checked);
}

void DlgEditCurveSelection::onCheckUsePeckDrilling()
{
    updateRetractionLabel();
    onChangeToolpathData();
}

void DlgEditCurveSelection::updateProfileDirection()
{
    if (m_controller->curveKind() != VectorOperation::kProfile)
        return;
    // Strategies 1 and 2 both cut beside the curve and share page 1; strategy 0 shows page 0.
    m_stackedWidget->setCurrentIndex(profilingStrategy() != 0 ? 1 : 0);
}

void DlgEditCurveSelection::updatePocketStrategyPage()
{
    if (m_controller->curveKind() != VectorOperation::kPocket)
        return;
    const bool parallel = isParallelPocketing();
    m_stackStrategyDetails->setCurrentIndex(parallel ? 1 : 0);
    // The stepover typed on one page carries over to the other.
    if (parallel)
        m_editParallelStepover->setValue(m_editOffsetStepover->value());
    else
        m_editOffsetStepover->setValue(m_editParallelStepover->value());
    // Follows the change of page because the directions on offer depend on the strategy as well.
    updatePocketDirection();
}

void DlgEditCurveSelection::updatePocketDirection()
{
    const bool parallel = isParallelPocketing();
    // Offset pocketing has no meander. If it is checked, the choice moves to conventional before
    // the button is disabled, so the group never keeps a checked but disabled button. Returning to
    // parallel enables meander again but does not restore it.
    if (!parallel && m_pocketingDirection->checkedId() == 0)
        checkId(m_pocketingDirection, 1);
    m_pocketingDirection->button(0)->setEnabled(parallel);
}

// Sends the state of the whole list, not just of the row that changed, which is why loadData() can
// call it without any item. The controller is told to update once, after the last row, instead of
// once per layer.
void DlgEditCurveSelection::onListLayerVisibilityChanged()
{
    for (const auto& [name, visible] : listEntries(m_listLayerVisibility))
        m_controller->setLayerVisible(name, visible);
    m_controller->onLayerOrFileVisibilityChanged();
    if (m_view)
        m_view->update();
}

// Does for files what the layer handler does for layers; both end in the same controller call,
// which takes the two sets together.
void DlgEditCurveSelection::onListFileVisibilityChanged()
{
    for (const auto& [name, visible] : listEntries(m_listFileVisibility))
        m_controller->setFileVisible(name, visible);
    m_controller->onLayerOrFileVisibilityChanged();
    if (m_view)
        m_view->update();
}

void DlgEditCurveSelection::onChangeProfileStrategy()
{
    updateProfileDirection();
    onChangeToolpathData();
}

void DlgEditCurveSelection::onChangePocketStrategy()
{
    // Has to come before the controller is notified: it may still change the stepover and the
    // direction, and the controller would otherwise work with values about to be replaced.
    updatePocketStrategyPage();
    onChangeToolpathData();
}

// The common end of the handlers for settings; the controller decides what a changed setting means
// for toolpaths already shown.
void DlgEditCurveSelection::onChangeToolpathData()
{
    m_controller->onChangeToolpathData();
}

void DlgEditCurveSelection::showEvent(QShowEvent* event)
{
    updateShowToolpathsButton();
    m_controller->refreshView();
    // Chooses the first mouse function. With no curve that passes the rule of the kind there is
    // nothing to select, so that button is disabled and panning starts instead; otherwise checking
    // the select button activates it through its toggled signal.
    if (!m_hasUsableCurves) {
        m_buttonSelect->setEnabled(false);
        m_buttonPan->setChecked(true);
    } else {
        m_buttonSelect->setChecked(true);
    }
    DlgBase::showEvent(event);
}

void DlgEditCurveSelection::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kCurveSelectionGeometryKey);
    DlgBase::closeEvent(event);
}

// loadData() sets the check box from code, which emits no clicked signal, so the controller is
// brought in line with it here.
void DlgEditCurveSelection::updateControls()
{
    m_controller->setUseTranslatedCoordinates(m_checkTranslatedCoords->isChecked());
}

// Keeps no flag of its own; it recomputes the depths, because the unrestricted depth depends on
// the curve depth field. Changing that field from 0 to -2 lowers a shown depth of -5 to -7.
void DlgEditCurveSelection::markModified()
{
    updateVCarveDepths();
}

// Recomputes the depths as well, so they are up to date after the modified state is reset.
void DlgEditCurveSelection::modifiedCleared()
{
    updateVCarveDepths();
}

// Stores just the coordinate preference, which belongs to the project rather than to the
// operation. The operation's settings leave the dialog through readChoice() and the getters.
// Without a project nothing is stored.
void DlgEditCurveSelection::storeData()
{
    if (kelvora::KvProject* project = m_operation->project())
        project->setUseTranslationForVectorSelection(m_checkTranslatedCoords->isChecked());
}
