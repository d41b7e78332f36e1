#include "dialogs/preferences/dlg_initial_settings.h"

#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "foundation/core/product_version.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/part/part.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/small_widgets.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct InitialSettingsText {
    Q_DECLARE_TR_FUNCTIONS(DlgInitialSettings)
};

QLabel* picture(QWidget* parent, const QString& path, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(path));
    label->setMaximumSize(width, height);
    label->setScaledContents(true);
    return label;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

DlgInitialSettings::DlgInitialSettings(const QString& machineName, int unitId, int projectTypeId, bool, QWidget* parent)
    : DlgBase(parent), m_unitGroup(new RadioGroup(this)), m_projectTypeGroup(new RadioGroup(this)),
      m_machineName(machineName), m_unitId(unitId), m_projectTypeId(projectTypeId)
{
    setHelpTopic(QStringLiteral("hidd_initial_settings.htm"));
    setupForm();
    preselect();
    connectAccept(m_buttonBox);
    connectHelp(m_buttonBox);
}

void DlgInitialSettings::setupForm()
{
    setObjectName(QStringLiteral("DlgInitialSettings"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(InitialSettingsText::tr("Kelvora Welcome Screen"));
    setStyleSheet(QStringLiteral("#DlgInitialSettings { border-image: url(:/gfx/main/kvdialogbg.png) 0 0 0 0 "
                                 "stretch stretch; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addSpacing(18);
    layout->addWidget(picture(this, QStringLiteral(":/gfx/main/KelvoraTextLogo.png"), 450, 78));

    const ProductVersion version = ProductVersion::current();
    auto* congratulations =
        new QLabel(InitialSettingsText::tr("Congratulations with the successful installation of Kelvora %1!")
                       .arg(QStringLiteral("%1.%2").arg(version.major()).arg(version.minor())),
                   this);
    congratulations->setObjectName(QStringLiteral("labelCongratulations"));
    congratulations->setWordWrap(true);
    congratulations->setAlignment(Qt::AlignCenter);
    congratulations->setMinimumHeight(26);
    QFont bold = congratulations->font();
    bold.setBold(true);
    bold.setPointSizeF(scaledFontSize(bold.pointSizeF(), 1));
    congratulations->setFont(bold);
    layout->addWidget(congratulations);

    auto* machinePanel = new CustomWidget(this);
    machinePanel->setObjectName(QStringLiteral("widgetMachine"));
    auto* machine = new QGridLayout(machinePanel);
    machine->setContentsMargins(15, 9, 9, 9);
    machine->addWidget(
        new QLabel(InitialSettingsText::tr("Please choose one of the machines shown below"), machinePanel), 0, 0, 1, 2);
    m_comboMachines = new ComboBoxToolBase(machinePanel);
    m_comboMachines->setObjectName(QStringLiteral("comboMachines"));
    machine->addWidget(m_comboMachines, 1, 0);
    machine->addWidget(picture(machinePanel, QStringLiteral(":/gfx/misc/realmachine.png"), 50, 54), 1, 1);
    auto* machineInfo = new QLabel(
        InitialSettingsText::tr("Before you can actually use Kelvora, you should first select a default machine. "
                                "In case your machine is not in the list, press the Help button for more "
                                "information."),
        machinePanel);
    machineInfo->setWordWrap(true);
    machineInfo->setMinimumHeight(52);
    machine->addWidget(machineInfo, 2, 0, 1, 2);
    layout->addWidget(machinePanel);

    auto* unitPanel = new CustomWidget(this);
    unitPanel->setObjectName(QStringLiteral("widgetUnit"));
    auto* unit = new QGridLayout(unitPanel);
    unit->setHorizontalSpacing(6);
    unit->setVerticalSpacing(3);
    unit->setContentsMargins(15, 9, 9, 9);
    unit->addWidget(new QLabel(InitialSettingsText::tr("Please choose a measurement unit"), unitPanel), 0, 0, 1, 2);
    QRadioButton* radioMm = radio(unitPanel, "radioMm", InitialSettingsText::tr("mm"));
    QRadioButton* radioInch = radio(unitPanel, "radioInch", InitialSettingsText::tr("inch"));
    unit->addWidget(radioMm, 1, 0);
    unit->addWidget(radioInch, 2, 0);
    unit->addWidget(picture(unitPanel, QStringLiteral(":/gfx/options/unit_mm_inch.svg"), 50, 50), 1, 1, 2, 1);
    layout->addWidget(unitPanel);

    auto* typePanel = new CustomWidget(this);
    typePanel->setObjectName(QStringLiteral("widgetProjectType"));
    auto* type = new QGridLayout(typePanel);
    type->setHorizontalSpacing(6);
    type->setVerticalSpacing(3);
    type->setContentsMargins(15, 9, 9, 9);
    type->addWidget(
        new QLabel(InitialSettingsText::tr("Which project type do you want as your default project?"), typePanel), 0,
        0);
    QRadioButton* radioVector =
        radio(typePanel, "radioVector",
              InitialSettingsText::tr("Vector: most of my projects will use 2D files (DXF/SVG/EPS/AI)"));
    QRadioButton* radioGeometry =
        radio(typePanel, "radioGeometry",
              InitialSettingsText::tr("Geometry: most of my projects will use 3D files (STL/3MF/DXF)"));
    QRadioButton* radioBitmap =
        radio(typePanel, "radioBitmap",
              InitialSettingsText::tr("Bitmap: most of my projects will use image files (BMP/JPG/PNG/TIF/GIF)"));
    type->addWidget(radioVector, 1, 0);
    type->addWidget(radioGeometry, 2, 0);
    type->addWidget(radioBitmap, 3, 0);
    layout->addWidget(typePanel);

    auto* notePanel = new CustomWidget(this);
    notePanel->setObjectName(QStringLiteral("widgetNote"));
    notePanel->setColor(QColor(255, 255, 255, 0));
    auto* note = new QGridLayout(notePanel);
    note->setContentsMargins(6, 6, 6, 6);
    auto* noteText = new QLabel(
        InitialSettingsText::tr("Note: You can change your selections later if needed, via the 'Options' menu."),
        notePanel);
    noteText->setWordWrap(true);
    noteText->setAlignment(Qt::AlignCenter);
    note->addWidget(noteText, 0, 0);
    layout->addWidget(notePanel);
    layout->addStretch(1);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setCenterButtons(true);
    layout->addWidget(m_buttonBox);
    setFixedSize(500, 540);
    setLabelsBlack();

    setTabOrder(m_comboMachines, radioMm);
    setTabOrder(radioMm, radioInch);
    setTabOrder(radioInch, radioVector);
    setTabOrder(radioVector, radioGeometry);
    setTabOrder(radioGeometry, radioBitmap);
    setTabOrder(radioBitmap, m_buttonBox);

    if (ApplicationContext* context = ApplicationContext::instance())
        m_comboMachines->setLibrary(&context->machineLibrary());
    auto* units = new QButtonGroup(this);
    units->addButton(radioMm, 0);
    units->addButton(radioInch, 1);
    m_unitGroup->setButtonGroup(units);
    auto* types = new QButtonGroup(this);
    types->addButton(radioVector, 0);
    types->addButton(radioGeometry, 1);
    types->addButton(radioBitmap, 2);
    m_projectTypeGroup->setButtonGroup(types);
    m_comboMachines->setRequired(InitialSettingsText::tr("The name of the machine is obligatory."));
    m_unitGroup->setRequired(InitialSettingsText::tr("The measurement unit is obligatory."));
    m_projectTypeGroup->setRequired(InitialSettingsText::tr("The project type is obligatory."));
}

void DlgInitialSettings::preselect()
{
    if (Library_ToolBase* library = m_comboMachines->library()) {
        ToolBase* machine = m_machineName.isEmpty() ? nullptr : library->findByName(m_machineName.toStdString(), false);
        if (!machine)
            machine = library->findByName("ISO plain G-codes - mm", false);
        if (machine)
            m_comboMachines->setCurrentTool(machine);
    }
    m_unitGroup->setCheckedId(m_unitId);
    m_projectTypeGroup->setCheckedId(m_projectTypeId);
}

void DlgInitialSettings::storeData()
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return;
    const bool inch = m_unitGroup->checkedId() == 1;
    context->preferences().setDistanceUnit(inch);
    DefaultProject* defaults = context->defaultProject();
    if (defaults) {
        defaults->onDistanceUnitChanged();
        if (auto* machine = dynamic_cast<MillingMachine*>(m_comboMachines->currentTool()))
            defaults->setMachine(machine);
        if (Part* part = defaults->defaultPart()) {
            Cutter* ball = context->cutterLibrary().getDefaultBallCutter(inch);
            Cutter* flat = context->cutterLibrary().getDefaultFlatCutter(inch);
            part->removeAllOperations();
            // The templates new operations copy must follow the unit just chosen too.
            part->applyInitialCutters();
            part->resetDefaultFreeMovementHeights();
            switch (m_projectTypeGroup->checkedId()) {
            case 0: part->addVectorOperation(flat); break;
            case 1: part->addGeometryOperation(ball); break;
            case 2: part->addBitmapOperation(ball); break;
            default: break;
            }
        }
        context->saveDefaultProject();
    }
    context->savePreferences();
}

} // namespace kelvora
