/*
 * Presents the extra-curve settings as check boxes and distance edits and turns the user's input
 * back into settings. The constructor copies the given settings twice, one copy to edit and one
 * kept as the opening state, and builds the controls before it loads them. updateControls derives
 * the enabled states from the boxes, the selection flag and the opening state. checkValues copies
 * the controls into m_settings before it judges them, so result() holds the values of the latest
 * check, even of one that failed.
 */
#include "views/edit/dlg_extra_curves.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "views/edit/extra_curves_check.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using kelvora::ExtraCurves;
using kelvora::ExtraCurvesCheck;

DlgExtraCurves::DlgExtraCurves(const ExtraCurves* settings, bool hasSelection, QWidget* parent)
    : DlgBase(parent), m_hasSelection(hasSelection)
{
    // Only the settings: the caller's generated curves stay where they are.
    if (settings) {
        // A null pointer skips both copies and leaves the two members default-constructed, so the
        // dialog then opens on the defaults of ExtraCurves. m_initialSettings is not written again
        // after this.
        m_settings.copySettings(*settings);
        m_initialSettings.copySettings(*settings);
    }
    setHelpTopic(QStringLiteral("hidd_optional_extra_curves.htm"));
    // setupControls comes first because it creates the widgets that loadData fills and the button
    // box connected last; these member pointers are null until then.
    setupControls();
    loadData();
    connectButtonBox(m_buttonBox);
}

void DlgExtraCurves::setupControls()
{
    setWindowTitle(tr("Optional Extra Curves"));
    setFixedSize(380, 215);
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Extra curves generation"), this);
    group->setObjectName(QStringLiteral("groupExtraCurves"));
    auto* grid = new QGridLayout(group);

    // Builds one offset line in columns 1 to 3, leaving column 0 as indent. Label and unit become
    // followers of the edit, so updateControls addresses only the edit.
    auto offsetRow = [&](int row, const char* labelName, const char* editName, const char* unitName) {
        auto* label = new Label(tr("Offset"), group);
        label->setObjectName(QLatin1String(labelName));
        auto* edit = new LineEditDoubleDistance(group);
        edit->setObjectName(QLatin1String(editName));
        auto* unit = new LabelDistanceUnit(group);
        unit->setObjectName(QLatin1String(unitName));
        edit->addFollower(label);
        edit->addFollower(unit);
        grid->addWidget(label, row, 1);
        grid->addWidget(edit, row, 2);
        grid->addWidget(unit, row, 3);
        return edit;
    };
    auto check = [&](const QString& text, const char* name) {
        auto* box = new CheckBox(group);
        box->setText(text);
        box->setObjectName(QLatin1String(name));
        return box;
    };

    m_checkAtBlockEdge = check(tr("Curve at block edge"), "checkExtraCurveAtBlockEdge");
    grid->addWidget(m_checkAtBlockEdge, 0, 0, 1, 4);
    m_editBlockEdgeOffset =
        offsetRow(1, "labelExtraCurvesBEOffset", "editExtraCurvesBEOffset", "labelOutlineCurveBEDistUnit");
    m_checkAroundSelection = check(tr("Curve around selection"), "checkExtraCurveAroundSelection");
    grid->addWidget(m_checkAroundSelection, 2, 0, 1, 4);
    m_editAroundSelectionOffset =
        offsetRow(3, "labelExtraCurvesASOffset", "editExtraCurvesASOffset", "labelOutlineCurveASDistUnit");
    m_checkNoEnclosed = check(tr("Do not create enclosed curves"), "checkExtraCurveASNoEnclosed");
    // Starts in column 1 and spans three columns, which places it below and to the right of the
    // main box it depends on.
    grid->addWidget(m_checkNoEnclosed, 4, 1, 1, 3);
    m_checkSkipForCalc = check(tr("Skip selection for toolpath calculations"), "checkExtraCurveASSkipForCalc");
    grid->addWidget(m_checkSkipForCalc, 5, 1, 1, 3);
    // Only the two main boxes start in column 0 and they span all four columns, so this width is
    // the indent of the rows below them. Column 2 takes the spare width, so the edits stretch
    // rather than the labels.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(2, 1);
    top->addWidget(group);

    m_checkAtBlockEdge->addDependentControl(m_editBlockEdgeOffset);
    m_checkAroundSelection->addDependentControl(m_editAroundSelectionOffset);
    // updateControls sets no state for these two boxes; their link to the main box rests on this
    // registration.
    m_checkAroundSelection->addDependentControl(m_checkNoEnclosed);
    m_checkAroundSelection->addDependentControl(m_checkSkipForCalc);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setCenterButtons(true);
    // Only the caption changes. The button keeps the Ok button's accept role, and the added spaces
    // widen it around the translated text.
    m_buttonBox->button(QDialogButtonBox::Ok)
        ->setText(QStringLiteral("  ") + tr("Generate / Update") + QStringLiteral("  "));
    top->addWidget(m_buttonBox);
}

void DlgExtraCurves::loadData()
{
    m_checkAtBlockEdge->setValue(m_settings.extraCurveAtBlockEdge());
    m_editBlockEdgeOffset->setValue(m_settings.extraCurveAtBlockEdgeOffset());
    m_checkAroundSelection->setValue(m_settings.hasExtraCurveAroundSelection());
    m_editAroundSelectionOffset->setValue(m_settings.extraCurveAroundSelectionOffset());
    m_checkNoEnclosed->setValue(m_settings.skipsEnclosedCurves());
    m_checkSkipForCalc->setValue(m_settings.skipsSelectionForCalculation());
}

void DlgExtraCurves::updateControls()
{
    // An offset can be edited only while its curve is switched on. The one around the selection
    // also needs a selection: with the box checked but m_hasSelection false, its edit stays
    // disabled.
    m_editBlockEdgeOffset->setEnabled(m_checkAtBlockEdge->isChecked());
    m_editAroundSelectionOffset->setEnabled(m_hasSelection && m_checkAroundSelection->isChecked());
    // Asks with the opening settings, not with m_settings, which readControls overwrites on each
    // check. The answer therefore stays the same however the user changes the boxes while the
    // dialog is open.
    m_checkAroundSelection->setEnabled(kelvora::aroundSelectionChangeable(m_hasSelection, m_initialSettings));
}

// Copies every control into m_settings, disabled ones included, so an offset survives even when
// its curve is switched off.
void DlgExtraCurves::readControls()
{
    m_settings.setExtraCurveAtBlockEdge(m_checkAtBlockEdge->isChecked());
    m_settings.setExtraCurveAtBlockEdgeOffset(m_editBlockEdgeOffset->value());
    m_settings.setExtraCurveAroundSelection(m_checkAroundSelection->isChecked());
    m_settings.setExtraCurveAroundSelectionOffset(m_editAroundSelectionOffset->value());
    m_settings.setSkipEnclosedCurves(m_checkNoEnclosed->isChecked());
    m_settings.setSkipSelectionForCalculation(m_checkSkipForCalc->isChecked());
    // A disabled box counts as unchecked, whatever mark it shows. This has to come after the plain
    // copy above, which would otherwise store the visible mark.
    if (!m_checkAroundSelection->isEnabled())
        m_settings.setExtraCurveAroundSelection(false);
}

bool DlgExtraCurves::checkValues(bool showMessage)
{
    readControls();
    // The switch names each result and has no default, so a compiler can warn when the enumeration
    // grows. With showMessage false a refusal is reported by the return value alone, without a
    // message or a change of focus.
    switch (kelvora::checkExtraCurves(m_settings, m_hasSelection)) {
    case ExtraCurvesCheck::Accepted: return true;
    case ExtraCurvesCheck::ZeroAroundSelectionOffset:
        if (showMessage) {
            Messenger::error(this, tr("The Offset for the Curve around current selection may not be zero."));
            m_editAroundSelectionOffset->setFocus();
        }
        return false;
    case ExtraCurvesCheck::NoSelection:
        if (showMessage) {
            Messenger::error(this, tr("You have not made a curve selection in the Edit Curve Selection dialog. "
                                      "So you cannot use option '%1'.")
                                       .arg(m_checkAroundSelection->text()));
            // The message quotes the box's own text, so it matches the caption in every language,
            // and the focus then goes to that box.
            m_checkAroundSelection->setFocus();
        }
        return false;
    }
    // Reached only by a value that none of the cases names; it counts as refused.
    return false;
}
