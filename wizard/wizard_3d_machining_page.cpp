#include "wizard/wizard_3d_machining_page.h"

#include "wizard/data_step_widgets.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/geo_machining_page_controller.h"
#include "wizard/wizard.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/wait_cursor.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct Wizard3DMachiningPageText {
    Q_DECLARE_TR_FUNCTIONS(Wizard3DMachiningPage)
};

} // namespace

Wizard3DMachiningPage::Wizard3DMachiningPage(DlgWizardBase* dialog)
    : WizardPageBase(dialog), m_isNSided(runner()->isNSided()), m_isRotary(runner()->isRotary())
{
    m_controller = std::make_unique<GeoMachiningPageController>(runner(), project(), this);
    setHelpTopic(QStringLiteral("hidd_wizard_geometry_what.htm"));
    setWindowTitle(Wizard3DMachiningPageText::tr("What to machine?"));
    resize(400, 608);
    setMinimumSize(400, 500);
    Wizard3DMachiningPage::buildUi();
    Wizard3DMachiningPage::connectControls();
}

Wizard3DMachiningPage::~Wizard3DMachiningPage() = default;

void Wizard3DMachiningPage::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    int row = 0;
    datastep::addSpacer(grid, row);

    // ---- file ----
    const datastep::FileRow file = datastep::addFileRows(
        this, grid, row,
        {Wizard3DMachiningPageText::tr(
             "Use the Browse button to load a 3D geometry: you can load STL, DXF and VRML files. The geometry "
             "replaces any geometry the project holds."),
         QStringLiteral("labelGeoFile"), Wizard3DMachiningPageText::tr("Geometry file:"),
         QStringLiteral("editGeometryFilePath"), Wizard3DMachiningPageText::tr("Browse...")});
    m_editPath = file.path;
    m_buttonBrowse = file.browse;

    // ---- scaling ----
    const datastep::ScalingRows scaling = datastep::addScalingRows(
        this, grid, row, 3,
        {Wizard3DMachiningPageText::tr(
             "You can use Scaling to change the size of your part, for instance to machine a scale model, or to "
             "correct an error in the units used. Enter scale factors or the dimensions the part should get; "
             "with Uniform all axes keep their proportions."),
         Wizard3DMachiningPageText::tr("Scaling:"), Wizard3DMachiningPageText::tr("Uniform"),
         Wizard3DMachiningPageText::tr("Scale factors"), Wizard3DMachiningPageText::tr("Dimensions")});

    // ---- orientation ----
    const OrientationRows orientation = addOrientationRows(grid, row);

    // ---- centring and number of sides (wizards with a rotation axis) ----
    const CentreRows centre = addCentreRows(grid, row);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);

    EditScaleGui::Controls scaleControls;
    scaleControls.labelText = scaling.caption->text();
    scaleControls.uniform = scaling.uniform;
    scaleControls.edits = {scaling.edits[0], scaling.edits[1], scaling.edits[2]};
    scaleControls.labels = {scaling.labels[0], scaling.labels[1], scaling.labels[2]};
    scaleControls.unitLabels = {scaling.units[0], scaling.units[1], scaling.units[2]};
    scaleControls.buttons = scaling.modes;
    scaleControls.factorsRadio = scaling.factors;
    scaleControls.dimensionsRadio = scaling.dimensions;
    m_scaleGui.setupControls(scaleControls);
    m_orientationGroup.setButtonGroup(orientation.group);
    m_checkCentre->addLabel(centre.image);

    if (!runner()->usesRotationAxis()) {
        m_centreContainer->hide();
    } else if (m_isRotary) {
        centre.helpSides->hide();
        centre.labelSides->hide();
        m_editNumSides->hide();
    }

    QWidget* order[] = {m_editPath,
                        m_buttonBrowse,
                        scaling.edits[0],
                        scaling.edits[1],
                        scaling.edits[2],
                        scaling.uniform,
                        scaling.factors,
                        scaling.dimensions,
                        m_editRotation[0],
                        m_editRotation[1],
                        m_editRotation[2],
                        orientation.radios[Top],
                        orientation.radios[Right],
                        orientation.radios[Front],
                        orientation.radios[Bottom],
                        orientation.radios[Left],
                        orientation.radios[Back],
                        m_checkCentre,
                        m_editNumSides};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    setTooltipTitles();
}

Wizard3DMachiningPage::OrientationRows Wizard3DMachiningPage::addOrientationRows(QGridLayout* grid, int& row)
{
    OrientationRows rows;
    grid->addWidget(
        datastep::helpIcon(this, QStringLiteral("helpOrientation"),
                           Wizard3DMachiningPageText::tr(
                               "In many cases you will need to correctly orientate your geometry: a bottle model "
                               "for instance cannot be machined with the bottle standing upright, you will need "
                               "to rotate the geometry to make it lie flat (because the cutter is parallel to Z "
                               "and comes from the positive Z-axis). Click the surface that must face up, or "
                               "enter the rotations about X, Y and Z.")),
        row, 0);
    grid->addWidget(datastep::namedLabel(this, QStringLiteral("label_9"),
                                         Wizard3DMachiningPageText::tr("Orientation - indicate the top surface:")),
                    row++, 1);
    auto* orientationRow = new QHBoxLayout;
    auto* rotationGrid = new QGridLayout;
    const char* axes[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        const QString a = QLatin1String(axes[axis]);
        QLabel* label = datastep::namedLabel(this, QStringLiteral("labelRotation") + a, a);
        auto* edit = new LineEditDouble(this);
        edit->setObjectName(QStringLiteral("editRotation") + a);
        edit->setFixedWidth(datastep::kEditWidth);
        edit->setDecimals(2);
        QLabel* unit = datastep::namedLabel(this, QStringLiteral("labelRotation") + a + QStringLiteral("Unit"),
                                            Wizard3DMachiningPageText::tr("degrees"));
        // The rotation labels take their edit's enabled state.
        edit->addFollower(label);
        edit->addFollower(unit);
        rotationGrid->addWidget(label, axis, 0);
        rotationGrid->addWidget(edit, axis, 1);
        rotationGrid->addWidget(unit, axis, 2);
        m_editRotation[axis] = edit;
    }
    rotationGrid->setRowStretch(3, 1);
    orientationRow->addLayout(rotationGrid);

    auto* orientationWidget = new QWidget(this);
    orientationWidget->setObjectName(QStringLiteral("widgetOrientation"));
    orientationWidget->setFixedSize(220, 130);
    m_labelOrientationImage = new Label(orientationWidget);
    m_labelOrientationImage->setObjectName(QStringLiteral("labelOrientationImage"));
    m_labelOrientationImage->setPixmap(QPixmap(QStringLiteral(":/gfx/wizard/top_surface.png")));
    m_labelOrientationImage->setScaledContents(true);
    m_labelOrientationImage->setGeometry(72, 17, 67, 88);
    rows.group = new QButtonGroup(this);
    rows.group->setObjectName(QStringLiteral("radioGroupOrientation"));
    struct Button {
        int id;
        const char* name;
        QString text;
        int x, y;
        bool textLeft;
    };
    const Button buttons[] = {
        {Top, "radioOrientationTop", Wizard3DMachiningPageText::tr("Top"), 99, 0, false},
        {Bottom, "radioOrientationBottom", Wizard3DMachiningPageText::tr("Bottom"), 99, 110, false},
        {Right, "radioOrientationRight", Wizard3DMachiningPageText::tr("Right"), 144, 47, false},
        {Front, "radioOrientationFront", Wizard3DMachiningPageText::tr("Front"), 142, 70, false},
        {Back, "radioOrientationBack", Wizard3DMachiningPageText::tr("Back"), 4, 36, true},
        {Left, "radioOrientationLeft", Wizard3DMachiningPageText::tr("Left"), 3, 60, true},
    };
    for (const Button& b : buttons) {
        auto* radio = new QRadioButton(b.text, orientationWidget);
        radio->setObjectName(QLatin1String(b.name));
        if (b.textLeft)
            radio->setLayoutDirection(Qt::RightToLeft);
        radio->adjustSize();
        radio->move(b.x, b.y);
        rows.group->addButton(radio, b.id);
        rows.radios[b.id] = radio;
    }
    orientationRow->addWidget(orientationWidget);
    orientationRow->addStretch(1);
    grid->addLayout(orientationRow, row++, 1);
    return rows;
}

// The wizards with a rotation axis: centring and the number of sides.
Wizard3DMachiningPage::CentreRows Wizard3DMachiningPage::addCentreRows(QGridLayout* grid, int& row)
{
    CentreRows rows;
    m_centreContainer = new QWidget(this);
    m_centreContainer->setObjectName(QStringLiteral("widgetCentre"));
    auto* centreGrid = new QGridLayout(m_centreContainer);
    centreGrid->setContentsMargins(0, 0, 0, 0);
    centreGrid->setColumnStretch(1, 1);
    centreGrid->addWidget(
        datastep::helpIcon(
            m_centreContainer, QStringLiteral("helpCenter"),
            Wizard3DMachiningPageText::tr("When using a rotation axis (4th axis) the virtual geometry will need to be "
                                          "rotated inside Kelvora, just as the actual part will be rotated on the "
                                          "machine. Centring puts the geometry's middle on the rotation axis.")),
        0, 0);
    centreGrid->addWidget(datastep::namedLabel(m_centreContainer, QStringLiteral("label_5"),
                                               Wizard3DMachiningPageText::tr("Center geometry:")),
                          0, 1);
    auto* centreRow = new QHBoxLayout;
    m_checkCentre = new CheckBox(m_centreContainer);
    m_checkCentre->setObjectName(QStringLiteral("checkCentreGeometry"));
    m_checkCentre->setText(Wizard3DMachiningPageText::tr("Center geometry around rotation axis"));
    rows.image = new Label(m_centreContainer);
    rows.image->setObjectName(QStringLiteral("imgCentreGeometry"));
    rows.image->setPixmap(QPixmap(QStringLiteral(":/gfx/part/transform_centre.svg")));
    rows.image->setScaledContents(true);
    rows.image->setFixedSize(70, 30);
    centreRow->addWidget(m_checkCentre);
    centreRow->addWidget(rows.image);
    centreRow->addStretch(1);
    centreGrid->addLayout(centreRow, 1, 1);
    centreGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    rows.helpSides = datastep::helpIcon(
        m_centreContainer, QStringLiteral("helpNumSides"),
        Wizard3DMachiningPageText::tr("The multi-sided wizard makes toolpaths for any number of sides; one side is not "
                                      "possible. With 2 or 4 sides a rectangular block can be defined on the next "
                                      "page, with 3, 5 or more sides the block is taken as cylindrical."));
    rows.labelSides = datastep::namedLabel(m_centreContainer, QStringLiteral("labelNumSides"),
                                           Wizard3DMachiningPageText::tr("Number of sides:"));
    m_editNumSides = new LineEditInt(m_centreContainer);
    m_editNumSides->setObjectName(QStringLiteral("editNumSides"));
    m_editNumSides->setFixedWidth(datastep::kEditWidth);
    centreGrid->addWidget(rows.helpSides, 3, 0);
    auto* sidesRow = new QHBoxLayout;
    sidesRow->addWidget(rows.labelSides);
    sidesRow->addWidget(m_editNumSides);
    sidesRow->addStretch(1);
    centreGrid->addLayout(sidesRow, 3, 1);
    grid->addWidget(m_centreContainer, row++, 0, 1, 2);
    return rows;
}

void Wizard3DMachiningPage::connectControls()
{
    connect(m_buttonBrowse, &QPushButton::clicked, this, &Wizard3DMachiningPage::onButtonBrowse);
    m_scaleGui.connectSignals();
    connect(&m_orientationGroup, &RadioGroup::buttonChecked, this, &Wizard3DMachiningPage::onRadioChangeOrientation);
}

void Wizard3DMachiningPage::initializePage()
{
    WaitCursor wait;
    m_controller->loadValues();
    enableControls(m_controller->isGeometryPresent());
    if (m_isNSided) {
        WizardFieldStore& store = runner()->fieldStore();
        m_editNumSides->setValue(store.valueOr(wizard_field::numSides, 2));
    }
    showViews();
}

void Wizard3DMachiningPage::afterBack()
{
    showViews();
}

void Wizard3DMachiningPage::showViews()
{
    runner()->showSegments(false, m_isRotary);
    runner()->refreshViews();
    updateFromControls();
}

bool Wizard3DMachiningPage::validatePage()
{
    if (!WizardPageBase::validatePage())
        return false;
    if (m_isNSided) {
        const int n = m_editNumSides->value();
        if (n < 2 || n > 99) {
            Wizard::showError(Wizard3DMachiningPageText::tr(
                "Please specify the number of sides the project will use, with a minimum of 2 "
                "sides and a maximum of 99."));
            return false;
        }
    }
    if (!m_controller->isGeometryPresent()) {
        Wizard::showError(Wizard3DMachiningPageText::tr(
            "The wizard requires that you load a geometry file before proceeding to the next "
            "page. Please click Browse to load a geometry."));
        return false;
    }
    return m_controller->validate();
}

void Wizard3DMachiningPage::applyValues()
{
    WaitCursor wait;
    if (m_isNSided) {
        WizardFieldStore& store = runner()->fieldStore();
        const int n = m_editNumSides->value();
        const int old = store.valueOr(wizard_field::numSides, n);
        // A new number of sides: the later steps rebuild their sides.
        if (old != n)
            store.set(wizard_field::reset, true);
        store.set(wizard_field::numSides, n);
    }
    m_controller->storeValues();
}

void Wizard3DMachiningPage::updateFromControls()
{
    wizardDialog()->showApplyButton();
    runner()->showPartInformation();
}

void Wizard3DMachiningPage::onButtonBrowse()
{
    m_controller->browseGeometry();
    enableControls(m_controller->isGeometryPresent());
}

void Wizard3DMachiningPage::onRadioChangeOrientation()
{
    const int id = m_orientationGroup.checkedId();
    if (id != -1)
        m_controller->applyOrientation(id);
}

void Wizard3DMachiningPage::setGeometryFile(const QString& path)
{
    m_editPath->setValue(path.toStdString(), false);
}

void Wizard3DMachiningPage::setRotation(double x, double y, double z)
{
    m_editRotation[0]->setValue(x);
    m_editRotation[1]->setValue(y);
    m_editRotation[2]->setValue(z);
}

void Wizard3DMachiningPage::getRotation(double& x, double& y, double& z) const
{
    x = m_editRotation[0]->value();
    y = m_editRotation[1]->value();
    z = m_editRotation[2]->value();
}

void Wizard3DMachiningPage::setOrientation(int id)
{
    m_orientationGroup.setCheckedId(id, false);
}

void Wizard3DMachiningPage::setCentreGeometry(bool centre)
{
    m_checkCentre->setValue(centre);
}

bool Wizard3DMachiningPage::centreGeometry() const
{
    return m_checkCentre->isChecked();
}

void Wizard3DMachiningPage::enableControls(bool enable)
{
    m_orientationGroup.setEnabled(enable);
    m_labelOrientationImage->setEnabled(enable);
    for (LineEditDouble* edit : m_editRotation)
        edit->IControl::setEnabled(enable);
    m_checkCentre->ICheckControl::setEnabled(enable);
    if (m_isNSided)
        m_editNumSides->IControl::setEnabled(enable);
}

} // namespace kelvora
