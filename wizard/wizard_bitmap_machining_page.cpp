/*
 * Lays out the step that loads a bitmap and sets its X and Y scaling and the Z levels of white and
 * black. The controller answers for the bitmap and the part: the page asks it to load on entry, to
 * browse on a click, and to validate and store the entries. The Z levels live in two edit fields
 * that are written and read as a pair, while the scaling controls are handed to m_scaleGui, which
 * is set up before its signals are connected. After each load, browse and store the note on the
 * depth around the picture is written anew, because it depends on the bitmap and on the part's
 * block.
 */
#include "wizard/wizard_bitmap_machining_page.h"

#include "wizard/bitmap_machining_page_controller.h"
#include "wizard/data_step_widgets.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include "model/part/material_block.h"
#include "model/part/part.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/txt.h"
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
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardBitmapMachiningPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardBitmapMachiningPage)
};

} // namespace

// The class name in front of the two calls makes plain that these versions run: a virtual call in
// a constructor does not reach a derived class. buildUi() goes first, as connectControls() needs
// the Browse button and the scaling controls it sets up.
WizardBitmapMachiningPage::WizardBitmapMachiningPage(DlgWizardBase* dialog) : WizardPageBase(dialog)
{
    m_controller = std::make_unique<BitmapMachiningPageController>(runner(), project(), this);
    setHelpTopic(QStringLiteral("hidd_wizard_bitmap_what.htm"));
    setWindowTitle(WizardBitmapMachiningPageText::tr("What to machine?"));
    resize(400, 600);
    setMinimumSize(400, 510);
    WizardBitmapMachiningPage::buildUi();
    WizardBitmapMachiningPage::connectControls();
}

// Defined here, where the controller's header is included, because destroying the controller needs
// its complete type.
WizardBitmapMachiningPage::~WizardBitmapMachiningPage() = default;

void WizardBitmapMachiningPage::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    int row = 0;
    datastep::addSpacer(grid, row);

    // ---- file ----
    const datastep::FileRow file = datastep::addFileRows(
        this, grid, row,
        {WizardBitmapMachiningPageText::tr(
             "Use the Browse button to load a bitmap file: you can load BMP, JPG, PNG, TIFF, WEBP and GIF files. "
             "The bitmap replaces the project's bitmap."),
         QStringLiteral("labelBitmapFile"), WizardBitmapMachiningPageText::tr("Bitmap file:"),
         QStringLiteral("editBitmapFilePath"), WizardBitmapMachiningPageText::tr("Browse...")});
    // Only the path field and the Browse button are kept as members; the scaling widgets are
    // passed on to m_scaleGui further down.
    m_editPath = file.path;
    m_buttonBrowse = file.browse;

    // ---- scaling (X and Y only) ----
    const datastep::ScalingRows scaling = datastep::addScalingRows(
        this, grid, row, 2,
        {WizardBitmapMachiningPageText::tr(
             "You can use Scaling to change the size of the bitmap relief. A scale factor of 1.0 uses the DPI "
             "information of the file."),
         WizardBitmapMachiningPageText::tr("Scaling:"), WizardBitmapMachiningPageText::tr("Uniform"),
         WizardBitmapMachiningPageText::tr("Scale factors"), WizardBitmapMachiningPageText::tr("Dimensions")});

    // ---- Z of white and black ----
    grid->addWidget(
        datastep::helpIcon(this, QStringLiteral("helpZLevels"),
                           WizardBitmapMachiningPageText::tr(
                               "The 3D relief to be machined is created by calculating a Z-height for every "
                               "pixel in the bitmap image: based on the grey value of each pixel (color "
                               "pictures are converted to B&W). White pixels get the Z-value for white, black "
                               "pixels the Z-value for black, grey values lie in between. Z=0.0 is the top of "
                               "the material block.")),
        row, 0);
    grid->addWidget(
        datastep::namedLabel(this, QStringLiteral("label_9"),
                             WizardBitmapMachiningPageText::tr("Z settings (relative to top of Material block):")),
        row++, 1);
    auto* zGrid = new QGridLayout;
    struct ZRow {
        const char* key;
        QString text;
        LineEditDoubleDistance** edit;
    };
    // Each entry carries the address of a member pointer, so the loop can create the edit and
    // store it in the right member. The key also builds the object names: "White" gives
    // labelZWhite, editZWhite and labelZWhiteUnit.
    const ZRow rows[] = {{"White", WizardBitmapMachiningPageText::tr("Z-value for white"), &m_editZWhite},
                         {"Black", WizardBitmapMachiningPageText::tr("Z-value for black"), &m_editZBlack}};
    int zRow = 0;
    for (const ZRow& r : rows) {
        const QString key = QLatin1String(r.key);
        QLabel* label = datastep::namedLabel(this, QStringLiteral("labelZ") + key, r.text);
        auto* edit = new LineEditDoubleDistance(this);
        edit->setObjectName(QStringLiteral("editZ") + key);
        edit->setFixedWidth(datastep::kEditWidth);
        edit->takeLabelText(label);
        auto* unit = new LabelDistanceUnit(this);
        unit->setObjectName(QStringLiteral("labelZ") + key + QStringLiteral("Unit"));
        // Label and unit are registered as followers of the edit; enableControls() addresses the
        // two edits alone.
        edit->addFollower(label);
        edit->addFollower(unit);
        zGrid->addWidget(label, zRow, 0);
        zGrid->addWidget(edit, zRow, 1);
        zGrid->addWidget(unit, zRow, 2);
        *r.edit = edit;
        ++zRow;
    }
    zGrid->setColumnStretch(0, 3);
    zGrid->setColumnStretch(2, 1);
    grid->addLayout(zGrid, row++, 1);
    // Starts empty; showDepthAroundPicture() supplies the text once a part and a bitmap are there.
    m_labelAround = datastep::namedLabel(this, QStringLiteral("labelDepthAroundPicture"), QString());
    m_labelAround->setWordWrap(true);
    // Its lines take the height they need; the spacer below gives way.
    m_labelAround->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Reserves three lines of text even while the label is empty: at a line spacing of 16 pixels
    // that is 48. The rows around it thus move less when the note appears or is cleared.
    m_labelAround->setMinimumHeight(3 * m_labelAround->fontMetrics().lineSpacing());
    grid->addWidget(m_labelAround, row++, 1);
    grid->addItem(new QSpacerItem(358, 145, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0, 1, 2);

    EditScaleGui::Controls scaleControls; // X and Y only: the Z of white and black set the heights
    scaleControls.labelText = scaling.caption->text();
    scaleControls.uniform = scaling.uniform;
    // The slots run X, Y, Z in all three arrays. The third stays null, which goes together with
    // threeD = false below.
    scaleControls.edits = {scaling.edits[0], scaling.edits[1], nullptr};
    scaleControls.labels = {scaling.labels[0], scaling.labels[1], nullptr};
    scaleControls.unitLabels = {scaling.units[0], scaling.units[1], nullptr};
    scaleControls.buttons = scaling.modes;
    scaleControls.factorsRadio = scaling.factors;
    scaleControls.dimensionsRadio = scaling.dimensions;
    scaleControls.threeD = false;
    m_scaleGui.setupControls(scaleControls);

    QWidget* order[] = {m_editPath,      m_buttonBrowse,     scaling.edits[0], scaling.edits[1], scaling.uniform,
                        scaling.factors, scaling.dimensions, m_editZWhite,     m_editZBlack};
    // Links each widget to the one before it, so nine widgets need eight links and the loop starts
    // at 1. Without this the Tab key would follow the order of creation; a new input field has to
    // be added to the array at its place.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    setTooltipTitles();
}

// The Z fields have no connection here; their values are read when the page is validated or
// getZLevels() is called.
void WizardBitmapMachiningPage::connectControls()
{
    connect(m_buttonBrowse, &QPushButton::clicked, this, &WizardBitmapMachiningPage::onButtonBrowse);
    m_scaleGui.connectSignals();
}

// Loading comes first because both the enabled state and the note are derived from what the
// controller holds afterwards.
void WizardBitmapMachiningPage::initializePage()
{
    WaitCursor wait;
    m_controller->loadValues();
    enableControls(m_controller->isBitmapPresent());
    showDepthAroundPicture();
    runner()->showSegments(false, false);
    runner()->refreshViews();
    updateFromControls();
}

// Unlike initializePage() this does not load again, so entries made before leaving the page stay
// in the fields.
void WizardBitmapMachiningPage::afterBack()
{
    runner()->showSegments(false, false);
    runner()->refreshViews();
    updateFromControls();
}

// The checks run from general to specific, and the first failure ends them, so the user sees one
// message of this page at a time. The controller has the last word, and is asked only when a
// bitmap is present and neither Z level is positive.
bool WizardBitmapMachiningPage::validatePage()
{
    if (!WizardPageBase::validatePage())
        return false;
    if (!m_controller->isBitmapPresent()) {
        Wizard::showError(WizardBitmapMachiningPageText::tr(
            "The wizard requires that you load a bitmap file before proceeding to the next "
            "page. Please click Browse to load a bitmap."));
        return false;
    }
    // Zero is allowed: white at 0 and black at -5 pass, white at 0.5 is refused. The two levels
    // are not compared with each other here.
    if (m_editZBlack->value() > 0.0 || m_editZWhite->value() > 0.0) {
        Wizard::showError(
            WizardBitmapMachiningPageText::tr("Positive Z-values are not allowed as Z=0.0 is the top of the block."));
        return false;
    }
    return m_controller->validate();
}

// The note quotes the bottom of the part's block, so it is rewritten after the values are stored,
// not before.
void WizardBitmapMachiningPage::applyValues()
{
    WaitCursor wait;
    m_controller->storeValues();
    showDepthAroundPicture();
}

void WizardBitmapMachiningPage::updateFromControls()
{
    wizardDialog()->showApplyButton();
    runner()->showPartInformation();
}

// browseBitmap() gives no result that is used here; presence is asked afterwards instead. The
// controls therefore match the bitmap actually held, whatever the outcome of the browsing.
void WizardBitmapMachiningPage::onButtonBrowse()
{
    m_controller->browseBitmap();
    enableControls(m_controller->isBitmapPresent());
    showDepthAroundPicture();
}

void WizardBitmapMachiningPage::showDepthAroundPicture()
{
    const Part* part = m_controller->part();
    // With no part there is no block to quote, and with no bitmap there is no picture to go round,
    // so an earlier text is removed and not left standing.
    if (!part || !m_controller->isBitmapPresent()) {
        m_labelAround->clear();
        return;
    }
    m_labelAround->setText(
        WizardBitmapMachiningPageText::tr(
            "Around the picture the roughing and finishing go deeper, down to the bottom of "
            "the material block (Z %1), with room for the cutter: that cuts the relief "
            "free of the block.")
            .arg(QString::fromStdString(::Txt::formatDistanceWithUnit(part->materialBlock().bottomZ()))));
}

// White comes first and black second, as in getZLevels(). Both are plain doubles, so swapped
// arguments would compile and exchange the heights of light and dark areas.
void WizardBitmapMachiningPage::setZLevels(double white, double black)
{
    m_editZWhite->setValue(white);
    m_editZBlack->setValue(black);
}

void WizardBitmapMachiningPage::getZLevels(double& white, double& black) const
{
    white = m_editZWhite->value();
    black = m_editZBlack->value();
}

// The toolkit field takes a std::string; toStdString() encodes the path as UTF-8, which keeps
// non-ASCII file names.
void WizardBitmapMachiningPage::setBitmapFile(const QString& path)
{
    m_editPath->setValue(path.toStdString(), false);
}

// Switches the Z fields only; the path field and Browse are not touched, so a bitmap can still be
// chosen while none is present. The qualified call selects IControl's setEnabled() and not the
// QWidget method of the same name.
void WizardBitmapMachiningPage::enableControls(bool enable)
{
    m_editZWhite->IControl::setEnabled(enable);
    m_editZBlack->IControl::setEnabled(enable);
}

} // namespace kelvora
