/*
 * Builds the window for placing dog-bones by hand and passes the user's actions on to the edit
 * controller. The controller owns the list of bones; the window asks it for counts and hands it
 * the settings on request. The constructor first builds the panel and form, then loads the
 * operation's settings, and connects the signals last. Toolpath display, mouse position and bone
 * count are refreshed through public methods, while project and operation are written in
 * storeData.
 */
#include "dialogs/vector_operation/dlg_edit_curve_dog_bones.h"

#include "dialogs/vector_operation/dlg_default_vector_dog_bones.h"
#include "dialogs/vector_operation/edit_curve_controls.h"
#include "dialogs/vector_operation/edit_curve_panel.h"

#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used both to restore and to save the window geometry; the two must agree or the saved placement
// is not found again.
const QString kDogBonesGeometryKey = QStringLiteral("DlgEditCurveDogBones");

} // namespace

// The control must not be null, as it is used already in the initializer list. Its operation may
// be null: the form then keeps its initial state and the translation box stays unchecked.
DlgEditCurveDogBones::DlgEditCurveDogBones(IEditCurveDogBonesControl* control, QWidget* parent)
    : DlgBase(parent), m_control(control), m_editGui(control->operation())
{
    setHelpTopic(QStringLiteral("hidd_set_vector_dogbones.htm"));
    setWindowTitle(tr("Set Vector Dogbone Fillets"));
    EditCurvePanel p = startEditCurvePanel(
        this, false,
        tr("Add Bone\n\nClick on line segment to add complete bone, if possible.\nClick on point to add one bone end "
           "only."),
        tr("Delete Bone End"));
    auto* count = new QGridLayout;
    count->addWidget(new QLabel(tr("Number of bones"), this), 0, 0);
    m_boneCount = new LineEditInt(this);
    m_boneCount->setObjectName(QStringLiteral("textNumBones"));
    m_boneCount->setEnabled(false);
    m_boneCount->setMaximumWidth(40);
    count->addWidget(m_boneCount, 0, 1);
    p.panel->addLayout(count);
    m_deleteAll = new QPushButton(tr("Delete All"), this);
    m_deleteAll->setObjectName(QStringLiteral("btnDeleteAll"));
    p.panel->addWidget(m_deleteAll);
    m_form = buildDogBoneForm(this, this);
    p.panel->addWidget(m_form.groupBoneType);
    p.panel->addWidget(m_form.groupSlotSize);
    p.panel->addWidget(m_form.groupSlotAngles);
    auto* generation = new QGroupBox(tr("Auto generation"), this);
    generation->setObjectName(QStringLiteral("groupAutoGeneration"));
    auto* generate = new QPushButton(tr("Generate"), generation);
    generate->setObjectName(QStringLiteral("btnAutoGenerate"));
    // A dialog's auto-default button can be pressed by Enter; switched off so that Enter in a
    // field does not start a generation.
    generate->setAutoDefault(false);
    (new QVBoxLayout(generation))->addWidget(generate);
    p.panel->addWidget(generation);
    finishEditCurvePanel(this, p);
    m_editGui.setupDogBoneControls(m_form.controls);
    m_showToolpaths = p.showToolpaths;
    m_add = p.add;
    m_translated = p.translated;
    m_mouseX = p.mouseX;
    m_mouseY = p.mouseY;
    restoreWindowGeometry(kDogBonesGeometryKey);

    const kelvora::VectorOperation* op = control->operation();
    const kelvora::KvProject* project = editCurveProject(op);
    m_translated->setChecked(project && project->useTranslationForVectorSupports());
    if (op)
        m_editGui.loadDogBoneSettings(op->dogboneSettings());
    resetShowToolpaths();
    updateBoneCount();

    connectButtonBox(p.buttonBox);
    connectEditCurvePanel(this, p, m_control);
    connect(m_deleteAll, &QPushButton::clicked, this, [this] { m_control->onButtonDeleteAll(); });
    connect(generate, &QPushButton::clicked, this, [this] { m_control->onButtonAutoGenerate(); });
    // clicked comes from the user and not from setChecked, so the state loaded above does not
    // reach the controller this way; updateControls passes it on.
    connect(m_translated, &QCheckBox::clicked, this, &DlgEditCurveDogBones::onCheckTranslateCoords);
    connect(m_form.controls.slotSizeGroup, &RadioGroup::buttonChecked, this,
            &DlgEditCurveDogBones::onChangeSlotSizeMethod);
}

// Gives 0 when there is no operation or no part. For a block 18 high, choosing Material thickness
// puts 18 into the slot-size field.
double DlgEditCurveDogBones::materialHeight() const
{
    const kelvora::VectorOperation* op = m_control->operation();
    return op && op->part() ? op->part()->materialBlock().heightZ() : 0.0;
}

// The count lives in the controller and the window calls this just once, while being built, so it
// has to be called again after the list of bones changes.
void DlgEditCurveDogBones::updateBoneCount()
{
    const int count = m_control->boneCount();
    m_boneCount->setValue(count);
    m_deleteAll->setEnabled(count > 0);
}

void DlgEditCurveDogBones::resetShowToolpaths()
{
    m_showToolpaths->setChecked(false);
    m_showToolpaths->setEnabled(m_control->curveCount() > 0);
}

void DlgEditCurveDogBones::setMousePosition(double x, double y)
{
    // The panel hands the labels over as plain QLabel pointers. The cast is not checked at run
    // time, so the panel must go on creating them as LabelCoord.
    static_cast<LabelCoord*>(m_mouseX)->showValue(true, x);
    static_cast<LabelCoord*>(m_mouseY)->showValue(true, y);
}

// Refills m_settings from the form on each call and returns a reference to that member, so a later
// call changes what an earlier caller still holds. The values are not checked here.
kelvora::DogboneSettings& DlgEditCurveDogBones::currentSettings()
{
    m_editGui.readDogBoneSettings(m_settings);
    return m_settings;
}

bool DlgEditCurveDogBones::checkForGeneration()
{
    // The class has no checkValues of its own, so the dog-bone check is called explicitly; it is
    // skipped when the general validation already failed.
    return validate(true) && m_editGui.checkDogBoneSettings(this);
}

void DlgEditCurveDogBones::onCheckTranslateCoords(bool translated)
{
    m_control->setUseTranslatedCoordinates(translated);
}

void DlgEditCurveDogBones::onChangeSlotSizeMethod()
{
    applySlotSizeMethod(m_form.controls, materialHeight());
}

void DlgEditCurveDogBones::updateControls()
{
    onCheckTranslateCoords(m_translated->isChecked());
}

// The translation choice belongs to the project, and the tab editor reads and writes the same
// flag, so a change here shows there too. Without a project that part is skipped and the
// controller still stores.
void DlgEditCurveDogBones::storeData()
{
    if (kelvora::KvProject* project = editCurveProject(m_control->operation()))
        project->setUseTranslationForVectorSupports(m_translated->isChecked());
    m_control->storeToOperation();
}

// Each show starts with the Add tool checked, whichever tool was in use before.
void DlgEditCurveDogBones::showEvent(QShowEvent* event)
{
    m_control->refreshView();
    m_add->setChecked(true);
    DlgBase::showEvent(event);
}

void DlgEditCurveDogBones::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kDogBonesGeometryKey);
    DlgBase::closeEvent(event);
}
