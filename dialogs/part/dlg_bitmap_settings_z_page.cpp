/*
 * Edits the two depths between which a bitmap relief lies, and whether that relief is projected on
 * the part's geometry. setupControls() builds the form, bindFields() ties the widgets to the
 * part's bitmap settings, and the query methods read the widgets directly, so they give what is
 * entered now rather than what the part holds. checkValues() can refuse the page, while
 * showWarnings() only informs. Both the laser note and the check on equal depths rest on one count
 * of laser and other bitmap operations.
 */
#include "dialogs/part/dlg_bitmap_settings_z_page.h"

#include "dialogs/part/dlg_part.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Laser bitmap operations engrave by grey value and have no relief depth.
std::pair<int, int> laserAndOtherBitmapOperations(const std::vector<kelvora::BitmapOperation*>& operations)
{
    // An operation without a cutter counts as non-laser. Three operations, one with a laser, one
    // with a mill and one with no cutter, give {1, 2}.
    int laser = 0;
    for (const kelvora::BitmapOperation* operation : operations)
        if (operation->cutter() && operation->cutter()->isLaser())
            ++laser;
    return {laser, int(operations.size()) - laser};
}

} // namespace

// Sets only the title and the help topic; the widget pointers stay null until setupControls()
// runs.
DlgBitmapSettingsZPage::DlgBitmapSettingsZPage(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    setUpPage(tr("Z Settings"), QStringLiteral("#hidd_parameters_part_bitmap_zsettings"));
}

void DlgBitmapSettingsZPage::buildForm()
{
    auto* main = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Relief depth"), this);
    auto* grid = new QGridLayout(group);
    m_editWhite = new LineEditDoubleDistance(group);
    m_editWhite->setObjectName(QStringLiteral("editZWhite"));
    m_editBlack = new LineEditDoubleDistance(group);
    m_editBlack->setObjectName(QStringLiteral("editZBlack"));
    grid->addWidget(new QLabel(tr("Z-value for white"), group), 1, 0);
    grid->addWidget(m_editWhite, 1, 1);
    grid->addWidget(new LabelDistanceUnit(group), 1, 2);
    grid->addWidget(new QLabel(tr("Z-value for black"), group), 2, 0);
    grid->addWidget(m_editBlack, 2, 1);
    grid->addWidget(new LabelDistanceUnit(group), 2, 2);
    m_checkProjection = new CheckBox(group);
    m_checkProjection->setObjectName(QStringLiteral("checkProjection"));
    m_checkProjection->setText(tr("Project bitmap relief on 3D Part geometry"));
    auto* picture = new Label(group);
    picture->setObjectName(QStringLiteral("imageProjection"));
    picture->setPixmap(QPixmap(QStringLiteral(":/gfx/part/projection_bitmap.svg")));
    grid->addWidget(m_checkProjection, 3, 0, 1, 3);
    grid->addWidget(picture, 3, 3);
    // The picture is attached to the check box as an extra label, as it stands in a grid cell of
    // its own.
    m_checkProjection->addLabel(picture);
    m_labelRelative = new Label(tr("Values relative to top of Material block"), group);
    m_labelRelative->setObjectName(QStringLiteral("labelRelative"));
    grid->addWidget(m_labelRelative, 4, 0, 1, 4);
    m_labelLaser = new Label(tr("Values not used for laser engraving"), group);
    m_labelLaser->setObjectName(QStringLiteral("labelInfoLaserEngraving"));
    grid->addWidget(m_labelLaser, 5, 0, 1, 4);
    main->addWidget(group);
    main->addStretch();
}

// The form must be built first, since the next two lines use widgets that buildForm() creates.
void DlgBitmapSettingsZPage::setupControls()
{
    buildForm();
    m_checkProjection->setEnabled(hasGeometryData());
    // One laser operation is enough to show the note, even when other bitmap operations do use the
    // depths.
    m_labelLaser->setVisible(laserAndOtherBitmapOperations(part()->operationsOfExactClassBitmap()).first > 0);
}

void DlgBitmapSettingsZPage::bindFields()
{
    using kelvora::Part;
    // White and black are read one by one but written in a single setZDepths() call, so the part
    // gets both depths together.
    m_fields
        .pair(
            m_editWhite, m_editBlack, [](const Part& p) { return p.bitmapSettings().zDepthWhite(); },
            [](const Part& p) { return p.bitmapSettings().zDepthBlack(); },
            [](Part& p, double white, double black) { p.bitmapSettings().setZDepths(white, black); },
            []() { return kelvora::BitmapSettings::unitDefaultZDepthWhite(kelvora::usesInchUnits()); }, 0.0)
        .bind(
            m_checkProjection,
            [this](const Part& p) { return p.bitmapSettings().projectOnGeometry(false) && hasGeometryData(); },
            [](Part& p, bool on) { p.bitmapSettings().setProjectOnGeometry(on); }, false);
}

void DlgBitmapSettingsZPage::connectSignals()
{
    // toggled also fires when code changes the box, not just on a click, so the label under the
    // depths follows a loaded value too.
    connect(m_checkProjection, &QCheckBox::toggled, this, &DlgBitmapSettingsZPage::onCheckProjection);
    connect(m_editWhite, &LineEditDouble::valueEdited, this, &DlgBitmapSettingsZPage::onEditZValue);
    connect(m_editBlack, &LineEditDouble::valueEdited, this, &DlgBitmapSettingsZPage::onEditZValue);
}

// Changes only the text; the depths keep their numbers when projection is switched, although their
// reference level differs.
void DlgBitmapSettingsZPage::updateControls()
{
    // under projection the values are relative to the geometry, and the label says so
    m_labelRelative->setText(m_checkProjection->isChecked() ? tr("Values relative to 3D Part geometry")
                                                            : tr("Values relative to top of Material block"));
}

// Black comes first here, while the fields are bound white first. Both are doubles, so a swapped
// call would compile and turn the relief upside down.
void DlgBitmapSettingsZPage::editedZDepths(double& black, double& white) const
{
    black = m_editBlack->value();
    white = m_editWhite->value();
}

void DlgBitmapSettingsZPage::editedZRange(double& low, double& high) const
{
    // Either colour may be the deeper one: white 0 with black -5 and white -5 with black 0 both
    // give low -5 and high 0.
    low = std::min(m_editWhite->value(), m_editBlack->value());
    high = std::max(m_editWhite->value(), m_editBlack->value());
}

bool DlgBitmapSettingsZPage::isProjectionOn() const
{
    return m_checkProjection->isChecked();
}

// The verdict does not depend on showMessages, which only decides whether the user gets a message
// and the focus. The first failing rule returns, so at most one message appears.
bool DlgBitmapSettingsZPage::checkValues(bool showMessages, bool /*onTabChange*/)
{
    const auto [laser, other] = laserAndOtherBitmapOperations(part()->operationsOfExactClassBitmap());
    // Equal depths would leave a relief flat, which matters only to operations that are not laser.
    // With one laser operation and no other, -2 and -2 pass; adding a milling operation makes the
    // same values fail.
    if (m_editWhite->value() == m_editBlack->value() && other > 0) {
        if (showMessages) {
            m_editWhite->focusAndSelect();
            const QString text =
                laser == 0
                    ? tr("The relief depth Z-values for black and for white may not be equal (except for laser "
                         "operations).")
                    : tr("Both laser and non-laser Bitmap operations are present.") + QLatin1Char('\n')
                          + tr("For non-laser operations the relief depth Z-values for black and for white may not be "
                               "equal.");
            Messenger::warning(this, text, Txt::getPartParameterErrorCaption());
        }
        return false;
    }
    // A rectangular block on a rotary axis needs projection here. Defaults mode is exempt, so
    // defaults can be kept without it.
    if (isRotaryRectangularBlock() && !isProjectionOn() && !isDefaultsMode()) {
        if (showMessages) {
            Messenger::warning(this, Txt::getRotaryDepthNotPossibleText(), Txt::getPartParameterErrorCaption());
            m_checkProjection->setFocus();
        }
        return false;
    }
    return true;
}

bool DlgBitmapSettingsZPage::showWarnings()
{
    // One positive depth is enough: white 0 with black 2 warns, white 0 with black -3 does not.
    // The project is tested before it is dereferenced, so without one there is no warning.
    if ((m_editWhite->value() > 0.0 || m_editBlack->value() > 0.0) && project())
        Messenger::warningOptionalForProject(
            this, *project(), "BitmapSettingsPositiveZ",
            tr("One of the Bitmap Z-values has a positive value. These Z-values are defined as depth of the relief, "
               "seen from the top of the block, so positive values normally don't make sense.\n\nHowever, if the "
               "bitmap relief is projected on the Geometry a positive value can be used: for a positive relief on "
               "top of the geometry. In that case you may need to make your material block a bit higher (custom "
               "block size) to make room for this relief."),
            Txt::getPartParameterWarningCaption());
    // The warning never holds up the apply, whatever the user answers.
    return true;
}
