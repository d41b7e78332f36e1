/*
 * Builds the window for placing support tabs by hand and keeps the percentage and fixed fields of
 * length, height and distance in step. Length and distance refer to the cutter diameter, height to
 * the material height; both references are read once in the constructor. An edit recalculates the
 * inactive field, and a changed fixed length or height is reported to the controller, which can
 * ask for the new value. The controller owns the tabs and stores them, while the window supplies
 * settings and checks them before a generation.
 */
#include "dialogs/vector_operation/dlg_edit_curve_profiling_tabs.h"

#include "dialogs/vector_operation/edit_curve_controls.h"
#include "dialogs/vector_operation/edit_curve_panel.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kProfilingTabsGeometryKey = QStringLiteral("DlgEditCurveProfilingTabs");

// Follows the other field of a size: the inactive one shows what the active one gives.
void updateInactive(const TabSizeControls& size, double reference)
{
    // Id 1 means the fixed value is active; any other id counts as percentage. With a 6 mm cutter,
    // 50 % gives a fixed value of 3, and a fixed value of 4 gives 66.67, shown as 67 %. With a
    // reference of 0 the fixed field becomes 0, whereas the percentage field shows "-".
    if (size.group->checkedId() == 1)
        showPercentOf(size.percentEdit, size.fixedEdit->value(), reference);
    else
        size.fixedEdit->setValue(size.percentEdit->value() * reference / 100.0);
}

} // namespace

void showPercentOf(LineEditInt* percentEdit, double fixed, double reference)
{
    // Written as a negated test so that NaN is caught as well; "reference <= 0.0" would let it
    // through to the division and to lround, whose result is then unspecified.
    if (!(reference > 0.0)) {
        percentEdit->setReplacementText(QStringLiteral("-"));
        percentEdit->showReplacement(true);
        return;
    }
    // Removes a "-" left by an earlier call before the number is set. A fixed value of 5 with a
    // reference of 8 gives 62.5 and shows 63.
    percentEdit->showReplacement(false);
    // Half away from zero, from a finite quotient only.
    percentEdit->setValue(static_cast<int>(std::lround(fixed * 100.0 / reference)));
}

DlgEditCurveProfilingTabs::DlgEditCurveProfilingTabs(IEditCurveTabsControl* control, QWidget* parent)
    : DlgBase(parent), m_control(control), m_editGui(control->operation())
{
    const kelvora::VectorOperation* op = control->operation();
    // Without an operation or a cutter the diameter stays 0, which updateInactive treats as an
    // unknown reference. The diameter is not read again while the window is open.
    if (const kelvora::Cutter* cutter = op ? op->cutter() : nullptr)
        m_cutterDiameter = cutter->getFluteDiameter();
    if (op && op->part())
        m_materialHeight = op->part()->materialBlock().heightZ();
    setHelpTopic(QStringLiteral("hidd_set_curve_profiling_tabs.htm"));
    setWindowTitle(tr("Set Vector Support Tabs"));
    buildForm();
    // Load.
    const kelvora::KvProject* project = editCurveProject(op);
    m_translated->setChecked(project && project->useTranslationForVectorSupports());
    if (op)
        m_editGui.loadTabSettings(op->tabSettings());
    // The inactive fields need both references and the loaded settings, so this comes after them.
    // It also comes before the signals are connected, so that the first fill does not report
    // changed tab sizes to the controller.
    updateInactiveLengthField();
    updateInactiveHeightField();
    updateInactiveDistanceField();
    resetShowToolpaths();
    updateTabCount();
    // Signals.
    const TabControls& c = m_form.controls;
    connect(m_translated, &QCheckBox::clicked, this, &DlgEditCurveProfilingTabs::onCheckTranslateCoords);
    connect(c.length.percentEdit, &LineEditInt::valueEdited, this,
            &DlgEditCurveProfilingTabs::updateInactiveLengthField);
    connect(c.length.fixedEdit, &LineEditDouble::valueEdited, this,
            &DlgEditCurveProfilingTabs::updateInactiveLengthField);
    // textChanged also comes when code sets the text, unlike textEdited. A typed percentage
    // therefore reaches the controller too: it recalculates the fixed field, and the new text
    // there triggers this call.
    connect(c.length.fixedEdit, &QLineEdit::textChanged, this, [this] { m_control->onChangeTabLength(); });
    connect(c.height.percentEdit, &LineEditInt::valueEdited, this,
            &DlgEditCurveProfilingTabs::updateInactiveHeightField);
    connect(c.height.fixedEdit, &LineEditDouble::valueEdited, this,
            &DlgEditCurveProfilingTabs::updateInactiveHeightField);
    connect(c.height.fixedEdit, &QLineEdit::textChanged, this, [this] { m_control->onChangeTabHeight(); });
    connect(c.distance.percentEdit, &LineEditInt::valueEdited, this,
            &DlgEditCurveProfilingTabs::updateInactiveDistanceField);
    connect(c.distance.fixedEdit, &LineEditDouble::valueEdited, this,
            &DlgEditCurveProfilingTabs::updateInactiveDistanceField);
}

// The panel record is local, so the widgets needed later are copied into members, and the button
// box, the panel and Generate are connected here while they are still at hand.
void DlgEditCurveProfilingTabs::buildForm()
{
    EditCurvePanel p = startEditCurvePanel(this, true, tr("Add Tab"), tr("Delete Tab"));
    auto* count = new QGridLayout;
    count->addWidget(new QLabel(tr("Number of tabs"), this), 0, 0);
    m_tabCount = new LineEditInt(this);
    m_tabCount->setObjectName(QStringLiteral("textNumTabs"));
    m_tabCount->setEnabled(false);
    m_tabCount->setMaximumWidth(40);
    count->addWidget(m_tabCount, 0, 1);
    p.panel->addLayout(count);
    m_form = buildTabForm(this, this);
    p.panel->addWidget(m_form.groupLength);
    p.panel->addWidget(m_form.groupHeight);
    p.panel->addWidget(m_form.groupAutoPositioning);
    auto* generate = new QPushButton(tr("Generate"), m_form.groupAutoPositioning);
    generate->setObjectName(QStringLiteral("btnAutoGenerateTabs"));
    generate->setAutoDefault(false);
    // The cast is unchecked, so buildTabForm must keep a grid layout on this group. Generate takes
    // row 8 across four columns; a form row added at that place would overlap it.
    static_cast<QGridLayout*>(m_form.groupAutoPositioning->layout())->addWidget(generate, 8, 0, 1, 4);
    finishEditCurvePanel(this, p);
    m_editGui.setupTabControls(m_form.controls);
    connectButtonBox(p.buttonBox);
    connectEditCurvePanel(this, p, m_control);
    connect(generate, &QPushButton::clicked, this, [this] { m_control->onButtonAutoGenerate(); });
    m_showToolpaths = p.showToolpaths;
    m_add = p.add;
    m_translated = p.translated;
    m_mouseX = p.mouseX;
    m_mouseY = p.mouseY;
    restoreWindowGeometry(kProfilingTabsGeometryKey);
}

void DlgEditCurveProfilingTabs::updateTabCount()
{
    m_tabCount->setValue(m_control->tabCount());
}

void DlgEditCurveProfilingTabs::resetShowToolpaths()
{
    m_showToolpaths->setChecked(false);
    m_showToolpaths->setEnabled(m_control->curveCount() > 0);
}

// Expects both labels to be LabelCoord objects, although the members are declared as QLabel;
// nothing checks this at run time.
void DlgEditCurveProfilingTabs::setMousePosition(double x, double y)
{
    static_cast<LabelCoord*>(m_mouseX)->showValue(true, x);
    static_cast<LabelCoord*>(m_mouseY)->showValue(true, y);
}

// Resets the caller's record before reading, so nothing of its earlier content survives, and
// returns that same record. Nothing is kept in the window.
kelvora::ProfilingTabSettings& DlgEditCurveProfilingTabs::currentSettings(kelvora::ProfilingTabSettings& out) const
{
    out = kelvora::ProfilingTabSettings();
    m_editGui.readTabSettings(out);
    return out;
}

bool DlgEditCurveProfilingTabs::checkForGeneration()
{
    if (!validate(true))
        return false;
    const kelvora::VectorOperation* op = m_control->operation();
    // Unlike the defaults dialog, this one can pass the operation's cutter to the check; it passes
    // null if there is no operation.
    return m_editGui.checkTabSettings(this, op ? op->cutter() : nullptr);
}

// Right for both methods because updateInactiveLengthField rewrites the fixed field after a
// percentage edit: 50 % of a 6 mm cutter reads as 3 here.
double DlgEditCurveProfilingTabs::fixedTabLength() const
{
    return m_form.controls.length.fixedEdit->value();
}

double DlgEditCurveProfilingTabs::fixedTabHeight() const
{
    return m_form.controls.height.fixedEdit->value();
}

void DlgEditCurveProfilingTabs::onCheckTranslateCoords(bool translated)
{
    m_control->setUseTranslatedCoordinates(translated);
}

void DlgEditCurveProfilingTabs::updateInactiveLengthField()
{
    updateInactive(m_form.controls.length, m_cutterDiameter);
}

// Measured against the block height and not the cutter: 25 % of a block 20 high gives a tab height
// of 5.
void DlgEditCurveProfilingTabs::updateInactiveHeightField()
{
    updateInactive(m_form.controls.height, m_materialHeight);
}

// The distance is a multiple of the cutter diameter, so percentages above 100 are normal: 1000 %
// of a 6 mm cutter is 60.
void DlgEditCurveProfilingTabs::updateInactiveDistanceField()
{
    updateInactive(m_form.controls.distance, m_cutterDiameter);
}

// Passes the checkbox state on even when the user never clicked it, since setChecked in the
// constructor does not emit clicked.
void DlgEditCurveProfilingTabs::updateControls()
{
    onCheckTranslateCoords(m_translated->isChecked());
}

// Until this runs, a click on the translation box has reached the controller but not the project.
// The project may be missing; the tabs are stored regardless.
void DlgEditCurveProfilingTabs::storeData()
{
    if (kelvora::KvProject* project = editCurveProject(m_control->operation()))
        project->setUseTranslationForVectorSupports(m_translated->isChecked());
    m_control->storeToOperation();
}

void DlgEditCurveProfilingTabs::showEvent(QShowEvent* event)
{
    m_control->refreshView();
    m_add->setChecked(true);
    DlgBase::showEvent(event);
}

// Saves under the key that buildForm restores from, before the base class handles the closing.
void DlgEditCurveProfilingTabs::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kProfilingTabsGeometryKey);
    DlgBase::closeEvent(event);
}
