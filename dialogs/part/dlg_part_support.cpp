/*
 * Lets the user choose how a part is held by support tabs: none, default ones, custom ones or
 * those of the first part. Changes to the tabs are made on m_working, a separate part owned by the
 * page, so the real part stays as it is until the dialog stores. Before tabs are built or edited,
 * the working part is filled from the other pages, since the tabs depend on values entered there.
 * On storing, preStore copies custom tabs to the real part and notes whether they changed, and
 * store then sets the method using that note.
 */
#include "dialogs/part/dlg_part_support.h"

#include "dialogs/part/dlg_part.h"

#include "views/edit/part_view_editors.h"

#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"

#include "foundation/math/matrix4x4.h"
#include "geometry/geometry.h"
#include "model/settings/application_context.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cfloat>
#include <utility>

using kelvora::Matrix4x4;
using kelvora::Part;

namespace {

// The values serve both as button ids and as the method numbers exchanged with the part, so they
// must stay equal to the model's numbers.
enum TabMethod { NoTabs = 0, Default = 1, CustomTabs = 2, FirstPart = 3 };

// Gives null when there is no template part or it has no operation.
kelvora::Cutter* templateCutter()
{
    Part* templates = kelvora::defaultTemplatePart();
    return templates && templates->lastOperation() ? templates->lastOperation()->cutter() : nullptr;
}

} // namespace

// The working part is created in the same project as the edited part, so the dialog must already
// have its part here.
DlgPartSupport::DlgPartSupport(DlgPart* dialog)
    : DlgPartPropertyPage(dialog), m_working(std::make_unique<Part>(dialog->part()->project(), templateCutter(), false))
{
    resetWorkingPart();
    setUpPage(tr("Support"), QStringLiteral("#hidd_parameters_part_support"));
}

// Defined here, where part.h is included, because deleting the working part needs the complete
// type.
DlgPartSupport::~DlgPartSupport() = default;

void DlgPartSupport::buildForm()
{
    setObjectName(QStringLiteral("DlgPartSupport"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 8);
    auto* group = new QGroupBox(tr("Support tabs to be created"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(15, 10, 9, 9);
    m_radioNone = new RadioButton(tr("Don't use support tabs"), group);
    m_radioNone->setObjectName(QStringLiteral("radioSupportsNone"));
    m_radioDefault = new RadioButton(tr("Use default tabs"), group);
    m_radioDefault->setObjectName(QStringLiteral("radioSupportsDefault"));
    m_radioCustom = new RadioButton(tr("Custom tabs"), group);
    m_radioCustom->setObjectName(QStringLiteral("radioSupportsCustom"));
    m_btnCustom = new QPushButton(tr("Set..."), group);
    m_btnCustom->setObjectName(QStringLiteral("btnTabsCustom"));
    m_textNumTabs = new LineEditInt(group);
    m_textNumTabs->setObjectName(QStringLiteral("textNumTabs"));
    m_textNumTabs->setReadOnly(true);
    m_textNumTabs->setFixedWidth(40);
    m_radioFirstPart = new RadioButton(tr("Use tabs of 1st part"), group);
    m_radioFirstPart->setObjectName(QStringLiteral("radioSupportsFirstPart"));
    grid->addWidget(m_radioNone, 0, 0, 1, 4);
    grid->addWidget(m_radioDefault, 1, 0, 1, 4);
    grid->addWidget(m_radioCustom, 2, 0);
    grid->addWidget(m_btnCustom, 2, 1);
    grid->addWidget(m_textNumTabs, 2, 2);
    grid->addWidget(m_radioFirstPart, 3, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    main->addWidget(group);
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupSupport"));
    buttons->addButton(m_radioNone, NoTabs);
    buttons->addButton(m_radioDefault, Default);
    buttons->addButton(m_radioCustom, CustomTabs);
    buttons->addButton(m_radioFirstPart, FirstPart);
    m_group.setButtonGroup(buttons);
}

void DlgPartSupport::setupControls()
{
    buildForm();
    static_cast<RadioButton*>(m_radioCustom)->addDependentControl(m_textNumTabs);
    if (hasGeometryData()) {
        const int index = project()->partIndex(part());
        // The first part's tabs can be chosen by another part only, and only if the first part has
        // some. In a project without parts, first is null and the button stays disabled.
        const Part* first = project()->numberOfParts() > 0 ? project()->part(0) : nullptr;
        static_cast<RadioButton*>(m_radioFirstPart)
            ->setEnabled(index != 0 && first && first != part() && first->geometryTabs().count() > 0);
    } else {
        // Without geometry only the choice of no tabs remains, which is also what the binding
        // shows on load. The casts hold because buildForm creates these buttons as RadioButton.
        for (QRadioButton* radio : {m_radioDefault, m_radioCustom, m_radioFirstPart})
            static_cast<RadioButton*>(radio)->setEnabled(false);
    }
}

void DlgPartSupport::bindFields()
{
    using kelvora::Part;
    // Custom tabs are set again only when they were edited or newly chosen.
    m_fields.bind(
        &m_group, [this](const Part& p) { return hasGeometryData() ? p.geometryTabMethod() : int(NoTabs); },
        [this](Part& p, int id) {
            if (id != CustomTabs)
                p.setGeometryTabMethod(id, false, false);
            else if (m_tabsChanged || p.geometryTabMethod() != CustomTabs)
                p.setGeometryTabMethod(CustomTabs, false, false);
        },
        int(NoTabs));
}

void DlgPartSupport::loadData()
{
    m_fields.load(*part());
    // The count comes from the working part, not from the part just loaded.
    showNumberOfTabs();
}

void DlgPartSupport::connectSignals()
{
    // buttonClicked reports clicks by the user; checking a button with setChecked does not emit
    // it.
    connect(m_group.buttonGroup(), &QButtonGroup::buttonClicked, this, &DlgPartSupport::onRadioSupport);
    connect(m_btnCustom, &QPushButton::clicked, this, &DlgPartSupport::onButtonCustom);
}

void DlgPartSupport::updateControls()
{
    // The number follows the shape: a cylinder with a rotation axis, a block without one.
    m_radioDefault->setText(isRotationAxisChecked() ? tr("Two default tabs") : tr("Four default tabs"));
}

void DlgPartSupport::showNumberOfTabs()
{
    m_textNumTabs->setValue(m_working->geometryTabs().count());
}

void DlgPartSupport::resetWorkingPart()
{
    fillPartGeneral(m_working.get());
}

// Callers fill the working part from the pages first; otherwise the shape would follow an outdated
// rotation axis.
void DlgPartSupport::createDefaultTabs()
{
    // the model builds block or cylinder tabs by the rotation axis the working part now has
    m_working->removeAllGeometryTabs();
    m_working->setGeometryTabMethod(Default, true, true);
    if (m_working->geometryTabs().count() == 0) {
        // Without its shape the model builds nothing; the user must learn why the choice fell back.
        const QString shape = m_working->useRotationAxis() ? QStringLiteral("Cylinder") : QStringLiteral("Block");
        // No application context counts as a shape that is not loaded. The message appears only
        // when there is geometry, but the choice falls back to no tabs in either case.
        const kelvora::ApplicationContext* context = kelvora::ApplicationContext::instance();
        if (hasGeometryData() && !(context && context->cachedGeometry(shape.toStdString())))
            Messenger::error(this, tr("The default support tab file '%1.stl' could not be loaded.").arg(shape));
        m_group.setCheckedId(NoTabs);
    }
    // The cached bounds still describe the old tabs, so they are dropped and then computed again,
    // also when no tab was built.
    m_working->invalidateBoundings();
    m_working->updateBoundings(true);
    showNumberOfTabs();
}

void DlgPartSupport::onRadioSupport()
{
    const int id = checkedMethod();
    // Choosing custom keeps the working part's present tabs; they are edited through the Set
    // button.
    if (id == CustomTabs)
        return;
    fillPartFromPages(m_working.get());
    if (id == Default) {
        createDefaultTabs();
        return;
    }
    // For no tabs and for the first part's tabs the working part holds none, so the count shows 0.
    // The choice itself reaches the part in store.
    m_working->removeAllGeometryTabs();
    showNumberOfTabs();
}

void DlgPartSupport::onButtonCustom()
{
    // The tab editor's 3D view is there only in the application.
    if (!kelvora::appShell())
        return;
    fillPartFromPages(m_working.get());
    // The block is refreshed before it is read, so that the editor shows the tabs against the
    // material as now entered.
    refreshMaterialBlock();
    if (const kelvora::MaterialBlock* block = editedMaterialBlock())
        m_working->setMaterialBlock(*block, true);
    if (!kelvora::partViewEditors().editSupportTabs(partDialog(), *m_working))
        return;
    // Reached only when the editor reports success; otherwise the chosen method and the shown
    // count stay as they were.
    m_group.setCheckedId(CustomTabs);
    showNumberOfTabs();
    // If custom was already checked, no control on the page changes its choice, so the edit has to
    // be reported explicitly.
    setModified();
}

// Default tabs are rebuilt because their shape depends on the axis; the other methods need nothing
// here.
void DlgPartSupport::onRotationAxisChanged()
{
    if (checkedMethod() != Default)
        return;
    fillPartFromPages(m_working.get());
    createDefaultTabs();
}

int DlgPartSupport::onTransformChanged(const Matrix4x4& oldInverse, const Matrix4x4& newForward,
                                       const Matrix4x4& newInverse)
{
    if (checkedMethod() == CustomTabs && newInverse != oldInverse) {
        // custom tabs keep their place relative to the data
        Matrix4x4 carry = oldInverse;
        // The carry undoes the old placement and applies the new one. For plain shifts from X 10
        // to X 25 it is -10 + 25 = 15, so a tab at X 40 moves to X 55.
        carry.multiply(newForward);
        for (int i = 0; i < m_working->geometryTabs().count(); ++i) {
            kelvora::Geometry* tab = m_working->geometryTabs().get(i);
            Matrix4x4 moved = tab->getMatrix();
            moved.multiply(carry);
            m_working->reorientGeometryTab(tab, moved);
        }
    }
    return checkedMethod();
}

double DlgPartSupport::tabsRadius(const Matrix4x4* matrix) const
{
    // An identity matrix is passed on as null, the same as no matrix at all.
    const Matrix4x4* m = matrix && !matrix->isIdentity() ? matrix : nullptr;
    return m_working->geometryTabs().maxDistanceFromXAxis(m);
}

void DlgPartSupport::preStore(bool /*closing*/)
{
    // Cleared first, so that the result of an earlier store cannot make this one set the custom
    // method again.
    m_tabsChanged = false;
    if (checkedMethod() == CustomTabs) {
        m_tabsChanged = part()->copyGeometryTabsFrom(*m_working);
        if (m_tabsChanged)
            part()->invalidateBoundings();
    }
}

void DlgPartSupport::store(bool closing)
{
    // Relies on m_tabsChanged, so preStore has to run first. With custom tabs already in the part
    // and none changed, the method is not set again.
    m_fields.store(*part());
    if (!closing)
        resetWorkingPart();
}
