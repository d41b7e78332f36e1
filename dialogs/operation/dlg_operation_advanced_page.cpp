#include "dialogs/operation/dlg_operation_advanced_page.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/operation_page_picture.h"
#include "dialogs/operation/dlg_operation_start_end_commands.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/operation_page_rows.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace {

constexpr int kDefaultVerticalSurfacesRatio = 20;
constexpr int kContourStrategyType = 9;

} // namespace

DlgOperationAdvancedPage::DlgOperationAdvancedPage(DlgOperation* dialog)
    : DlgOperationPropertyPage(dialog), m_startEndCommands(dialog->operation()->startEndCommands())
{
    setWindowTitle(tr("Advanced"));
    setHelpTopic(QStringLiteral("#hidd_parameters_geometry_operation_advanced"));
    setupControls();
    loadData();
    connectSignals();
}

void DlgOperationAdvancedPage::buildForm()
{
    auto* top = new QGridLayout(this);
    groupAmbientSkipping = new QGroupBox(tr("Ambient skipping"), this);
    groupAmbientSkipping->setObjectName(QStringLiteral("groupAmbientSkipping"));
    auto* ambient = new QGridLayout(groupAmbientSkipping);
    const QString texts[4] = {tr("Machine all"), tr("Skip hor. ambient"), tr("Skip hor. + ver. ambient"),
                              tr("Skip total ambient")};
    const char* names[4] = {"radioSkipAmbNone", "radioSkipAmbHor", "radioSkipAmbHorVer", "radioSkipAmbTotal"};
    const char* images[4] = {":/gfx/oper/skip_ambient_none.svg", ":/gfx/oper/skip_ambient_hor.svg",
                             ":/gfx/oper/skip_ambient_hor_ver.svg", ":/gfx/oper/skip_ambient_total.svg"};
    m_skipButtons = new QButtonGroup(this);
    m_skipButtons->setObjectName(QStringLiteral("radioGroupSkipAmb"));
    for (int id = 0; id < 4; ++id) {
        radioSkipAmb[id] = new RadioButton(texts[id], groupAmbientSkipping);
        radioSkipAmb[id]->setObjectName(QLatin1String(names[id]));
        m_skipButtons->addButton(radioSkipAmb[id], id);
        Label* image = pagePicture(QLatin1String(images[id]), groupAmbientSkipping);
        radioSkipAmb[id]->addLabel(image);
        ambient->addWidget(image, id, 0);
        ambient->addWidget(radioSkipAmb[id], id, 1);
    }
    checkSkipAmbIgnoreEnclosed = new QCheckBox(tr("Ignore enclosed ambient"), groupAmbientSkipping);
    checkSkipAmbIgnoreEnclosed->setObjectName(QStringLiteral("checkSkipAmbIgnoreEnclosed"));
    ambient->addWidget(checkSkipAmbIgnoreEnclosed, 4, 0, 1, 2);
    top->addWidget(groupAmbientSkipping, 0, 0, 2, 1);

    groupVertSurfaces = new QGroupBox(tr("Vertical surfaces"), this);
    groupVertSurfaces->setObjectName(QStringLiteral("groupVertSurfaces"));
    auto* vert = new QGridLayout(groupVertSurfaces);
    radioVertSurfacesNot = new RadioButton(tr("Do not check for vertical surfaces"), groupVertSurfaces);
    radioVertSurfacesNot->setObjectName(QStringLiteral("radioVertSurfacesNot"));
    radioVertSurfacesUse = new RadioButton(groupVertSurfaces);
    radioVertSurfacesUse->setObjectName(QStringLiteral("radioVertSurfacesUse"));
    m_labelVertSurfacesUse =
        new LabelForCheckControl(tr("Assume vertical surface at specific height/step ratio"), groupVertSurfaces);
    m_labelVertSurfacesUse->setObjectName(QStringLiteral("labelVertSurfacesUse"));
    m_labelVertSurfacesUse->setWordWrap(true);
    editVertSurfacesRatio = new LineEditInt(groupVertSurfaces);
    editVertSurfacesRatio->setObjectName(QStringLiteral("editVertSurfacesRatio"));
    vert->addWidget(radioVertSurfacesNot, 0, 0, 1, 2);
    vert->addWidget(radioVertSurfacesUse, 1, 0);
    vert->addWidget(m_labelVertSurfacesUse, 1, 1);
    vert->addWidget(editVertSurfacesRatio, 2, 1);
    m_vertButtons = new QButtonGroup(this);
    m_vertButtons->setObjectName(QStringLiteral("radioGroupVertSurfaces"));
    m_vertButtons->addButton(radioVertSurfacesNot, 0);
    m_vertButtons->addButton(radioVertSurfacesUse, 1);
    top->addWidget(groupVertSurfaces, 0, 1);

    groupCollisionChecks = new QGroupBox(tr("Collision checks"), this);
    groupCollisionChecks->setObjectName(QStringLiteral("groupCollisionChecks"));
    auto* collision = new QVBoxLayout(groupCollisionChecks);
    checkShaftCollisionDetection = new CheckBox(groupCollisionChecks);
    checkShaftCollisionDetection->setText(tr("Enable shaft collision detection"));
    checkShaftCollisionDetection->setObjectName(QStringLiteral("checkShaftCollisionDetection"));
    checkColletCollisionDetection = new CheckBox(groupCollisionChecks);
    checkColletCollisionDetection->setText(tr("Enable collet collision detection"));
    checkColletCollisionDetection->setObjectName(QStringLiteral("checkColletCollisionDetection"));
    checkMotorCollisionDetection = new CheckBox(groupCollisionChecks);
    checkMotorCollisionDetection->setText(tr("Also motor collision detection"));
    checkMotorCollisionDetection->setObjectName(QStringLiteral("checkMotorCollisionDetection"));
    collision->addWidget(checkShaftCollisionDetection);
    collision->addWidget(checkColletCollisionDetection);
    collision->addWidget(checkMotorCollisionDetection);
    top->addWidget(groupCollisionChecks, 1, 1);

    auto* groupStartEnd = new QGroupBox(tr("Start / End"), this);
    groupStartEnd->setObjectName(QStringLiteral("groupStartEnd"));
    auto* startEnd = new QHBoxLayout(groupStartEnd);
    startEnd->addWidget(new QLabel(tr("Extra NC Commands"), groupStartEnd));
    btnExtraCommandSettings = new QPushButton(tr("Settings..."), groupStartEnd);
    btnExtraCommandSettings->setObjectName(QStringLiteral("btnExtraCommandSettings"));
    startEnd->addWidget(btnExtraCommandSettings);
    startEnd->addStretch(1);
    top->addWidget(groupStartEnd, 2, 0, 1, 2);
    top->setRowStretch(3, 1);

    setTabOrder(radioSkipAmb[3], checkSkipAmbIgnoreEnclosed);
    setTabOrder(checkSkipAmbIgnoreEnclosed, btnExtraCommandSettings);
    setTabOrder(btnExtraCommandSettings, radioVertSurfacesNot);
    setTabOrder(radioVertSurfacesNot, radioVertSurfacesUse);
    setTabOrder(radioVertSurfacesUse, editVertSurfacesRatio);
    setTabOrder(editVertSurfacesRatio, checkShaftCollisionDetection);
}

void DlgOperationAdvancedPage::setupControls()
{
    buildForm();
    skipAmbientGroup = new RadioGroup(this);
    skipAmbientGroup->setButtonGroup(m_skipButtons);
    radioSkipAmb[0]->setInverted();
    radioSkipAmb[0]->addDependentWidget(checkSkipAmbIgnoreEnclosed);
    vertSurfacesGroup = new RadioGroup(this);
    vertSurfacesGroup->setButtonGroup(m_vertButtons);
    vertSurfacesGroup->setTrueButton(radioVertSurfacesUse);
    radioVertSurfacesUse->setCheckLabel(m_labelVertSurfacesUse);
    radioVertSurfacesUse->addDependentControl(editVertSurfacesRatio);
    editVertSurfacesRatio->setRange(1, INT_MAX, true, true);
    editGui().setupCollisionChecks(groupCollisionChecks, checkShaftCollisionDetection, checkColletCollisionDetection,
                                   checkMotorCollisionDetection, false);
    bindFields();
}

void DlgOperationAdvancedPage::bindFields()
{
    using kelvora::Operation;
    // A contour strategy machines all its ambient and keeps the stored enclosed choice.
    m_fields
        .bind(
            skipAmbientGroup, &Operation::skipAmbientMethod,
            [this](Operation& op, int method) {
                op.setSkipAmbientMethod(currentStrategyType() == kContourStrategyType ? 0 : method);
            },
            0)
        .bind(
            checkSkipAmbIgnoreEnclosed, &Operation::skipAmbientIgnoreEnclosed,
            [this](Operation& op, bool ignore) {
                if (currentStrategyType() != kContourStrategyType)
                    op.setSkipAmbientIgnoreEnclosed(ignore);
            },
            true)
        .bind(vertSurfacesGroup, &Operation::checkVerticalSurfacesRatio, &Operation::setCheckVerticalSurfacesRatio,
              false)
        .bind(editVertSurfacesRatio, &Operation::verticalSurfacesRatio, &Operation::setVerticalSurfacesRatio,
              kDefaultVerticalSurfacesRatio, tr("Vertical surfaces ratio"));
    operation_rows::bindStartEndCommands(m_fields, btnExtraCommandSettings, m_startEndCommands, operation3D(),
                                         tr("Extra NC Commands"));
    operation_rows::bindCollisionChecks(
        m_fields, editGui(),
        {checkShaftCollisionDetection, checkColletCollisionDetection, checkMotorCollisionDetection},
        [this]() { return currentCutter(); }, [this]() { return isProjectedOnGeometry(); });
}

void DlgOperationAdvancedPage::loadData()
{
    m_fields.load(*operation3D());
    radioSkipAmb[0]->updateDependents();
    radioVertSurfacesUse->updateDependents();
}

void DlgOperationAdvancedPage::connectSignals()
{
    connect(btnExtraCommandSettings, &QPushButton::clicked, this, &DlgOperationAdvancedPage::onButtonExtraCommands);
    connect(vertSurfacesGroup, &RadioGroup::buttonChecked, this, &DlgOperationAdvancedPage::onChangeVertSurfaces);
    connect(checkShaftCollisionDetection, &QCheckBox::toggled, this,
            &DlgOperationAdvancedPage::onCheckCollisionDetection);
    connect(checkColletCollisionDetection, &QCheckBox::toggled, this,
            &DlgOperationAdvancedPage::onCheckCollisionDetection);
}

void DlgOperationAdvancedPage::setDefaults()
{
    m_fields.setDefaults();
    radioSkipAmb[0]->updateDependents();
    radioVertSurfacesUse->updateDependents();
}

void DlgOperationAdvancedPage::updateControls()
{
    const kelvora::Cutter* cutter = currentCutter();
    const bool laser = cutter && cutter->isLaser();
    skipAmbientGroup->setEnabled(currentStrategyType() != kContourStrategyType);
    groupAmbientSkipping->setEnabled(!laser);
    if (laser) {
        skipAmbientGroup->setCheckedId(0);
        checkSkipAmbIgnoreEnclosed->setChecked(true);
    }
    radioSkipAmb[0]->updateDependents();
    groupVertSurfaces->setEnabled(!isProtectVerticalSurfacesChecked() && !laser);
    updateCollisionChecks();
}

bool DlgOperationAdvancedPage::isProjectedOnGeometry() const
{
    return part()->bitmapSettings().projectOnGeometry(true);
}

void DlgOperationAdvancedPage::updateCollisionChecks()
{
    editGui().updateCollisionChecks(currentCutter(), isProjectedOnGeometry());
}

bool DlgOperationAdvancedPage::shaftCollisionChecked() const
{
    return checkShaftCollisionDetection->isChecked();
}

void DlgOperationAdvancedPage::onCheckCollisionDetection()
{
    updateCollisionChecks();
}

void DlgOperationAdvancedPage::onChangeVertSurfaces()
{
    if (!vertSurfacesGroup->isChecked())
        editVertSurfacesRatio->setValue(kDefaultVerticalSurfacesRatio);
}

void DlgOperationAdvancedPage::onButtonExtraCommands()
{
    const kelvora::NcCommandSet before(m_startEndCommands.before());
    const kelvora::NcCommandSet after(m_startEndCommands.after());
    DlgOperationStartEndCommands dialog(operation(), isDefaultsMode(), &m_startEndCommands, currentFeedrate(),
                                        currentSpindlespeed(), this);
    if (dialog.exec() == QDialog::Accepted && dialog.hasBeenModified()
        && (!before.equals(m_startEndCommands.before()) || !after.equals(m_startEndCommands.after())))
        setModified();
}

bool DlgOperationAdvancedPage::showWarnings()
{
    const kelvora::Cutter* cutter = currentCutter();
    kelvora::KvProject* project = part()->project();
    if (cutter && project && cutter->isShaftWiderThanFlute() && !checkShaftCollisionDetection->isChecked())
        Messenger::warningOptionalForProject(
            this, *project, "GeometryNoShaftCollisionCheck",
            tr("You are using a multiple diameter cutter, and you have disabled the shaft collision detection.") + " "
                + tr("Use these settings only when you are very sure that the thicker shaft will not hit the "
                     "geometry.")
                + "\n\n"
                + tr("The only advantage of disabling is that the calculation time will be shorter, so disable this "
                     "setting only for very long calculations."),
            Txt::getOperationParameterWarningCaption());
    return true;
}
