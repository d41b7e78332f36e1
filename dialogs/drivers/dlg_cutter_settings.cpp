/*
 * Edits one cutter through a form while leaving the original untouched until storeData. Loading
 * fills the edits through two field tables, and storeControls writes them to whichever cutter it
 * is given: m_working for the preview, temporary copies for warnings, the original at the end. A
 * changed dimension runs through onChangePhysics, which stores, checks and repaints; changes that
 * affect which edits are usable also run updateControlStates. The tip edit has two meanings, a tip
 * diameter or, for ball noses, a corner radius, and changing the type converts between them.
 */
#include "dialogs/drivers/dlg_cutter_settings.h"

#include "dialogs/drivers/cutter_calculations.h"
#include "dialogs/drivers/cutter_view.h"
#include "dialogs/drivers/dlg_cutter_special_settings.h"
#include "dialogs/drivers/dlg_notes.h"
#include "drivers/library_cutter.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <type_traits>

namespace kelvora {

namespace {

// Gives the free functions and the class's widgets one translation context; the QT_TRANSLATE_NOOP
// entries in typeRows name the same context and have to match it.
struct CutterSettingsText {
    Q_DECLARE_TR_FUNCTIONS(DlgCutterSettings)
};

bool isConicalType(CutterType t)
{
    return t == CutterType::ConicalVBit || t == CutterType::ConicalFlatTip || t == CutterType::ConicalBallTip;
}
bool isBallNoseType(CutterType t)
{
    return t == CutterType::BallNose || t == CutterType::BallNoseFlatTip;
}

// Sets the value behind an edit that may show its replacement text: the value is kept there
// and comes back when the edit is shown again.
// The value goes in as the edit holds it (a number edit of either kind).
template <class Edit>
void setFieldValue(Edit* edit, std::decay_t<decltype(edit->value())> value)
{
    // The state is read before it is changed, so an edit that shows its value normally is left in
    // that state and just receives the new number.
    const bool replaced = edit->isReplaced();
    if (replaced)
        edit->setReplaced(false, true);
    edit->setValue(value);
    if (replaced)
        edit->setReplaced(true, true);
}

// SlopeZero and SlopeRange share a text but stay separate codes, because findCheck treats them
// differently when it decides whether the preview can be drawn. None gives an empty string.
QString cutterCheckMessage(CutterCheck code)
{
    switch (code) {
    case CutterCheck::FileNameInUse:
        return CutterSettingsText::tr(
            "The name of the cutter file is already in use.\nIt's not possible to use identical names.");
    case CutterCheck::NameInUse:
        return CutterSettingsText::tr(
            "The name of the cutter is already in use.\nIt's not possible to use identical names.");
    case CutterCheck::TipDiameter:
        return CutterSettingsText::tr("The tip diameter should be 0 or larger but less than the diameter.");
    case CutterCheck::CuttingBeyondFree:
        return CutterSettingsText::tr("The cutting length can't be larger than the free length.");
    case CutterCheck::CuttingAngle:
        return CutterSettingsText::tr("The cutting angle should be greater than 0 and less than 90.");
    case CutterCheck::ConeBeyondFlute:
        return CutterSettingsText::tr(
            "The conical part of a multi-diameter cutter may not be longer than its flute length.");
    case CutterCheck::SlopeZero:
    case CutterCheck::SlopeRange:
        return CutterSettingsText::tr("The slope angle should be greater than 0 and less than or equal to 90.");
    case CutterCheck::FreeNotBeyondFlute:
        return CutterSettingsText::tr(
            "For a multiple-diameter cutter the free length needs to be larger than the flute length.");
    case CutterCheck::CuttingBeyondFlute:
        return CutterSettingsText::tr("The cutting length shouldn't be larger than the flute length.");
    case CutterCheck::EqualDiameters:
        return CutterSettingsText::tr(
            "For a multiple-diameter cutter the flute diameter cannot be the same as the shaft diameter.");
    case CutterCheck::AutoSpeedAboveMaximum:
        return CutterSettingsText::tr("The automatic spindlespeed cannot exceed the maximum spindlespeed.");
    case CutterCheck::None: break;
    }
    return {};
}

// The text is stored untranslated and goes through tr() when buildTypeGroup makes the radio
// button, since a constexpr table cannot hold the result of a lookup at run time.
struct TypeRow {
    CutterType type;
    const char* text;
};

// In the order of the radio buttons.
constexpr TypeRow typeRows[] = {
    {CutterType::Flat, QT_TRANSLATE_NOOP("DlgCutterSettings", "Flat")},
    {CutterType::BallNose, QT_TRANSLATE_NOOP("DlgCutterSettings", "Ball nose")},
    {CutterType::BallNoseFlatTip, QT_TRANSLATE_NOOP("DlgCutterSettings", "Ball nose with flat tip")},
    {CutterType::ConicalVBit, QT_TRANSLATE_NOOP("DlgCutterSettings", "Conical (V-bit)")},
    {CutterType::ConicalFlatTip, QT_TRANSLATE_NOOP("DlgCutterSettings", "Conical with flat tip")},
    {CutterType::ConicalBallTip, QT_TRANSLATE_NOOP("DlgCutterSettings", "Conical with ball tip")},
    {CutterType::Special, QT_TRANSLATE_NOOP("DlgCutterSettings", "Special")},
};

} // namespace

DlgCutterSettings::DlgCutterSettings(QWidget* parent, Cutter* cutter, bool fileNameEditable, std::string* fileName)
    : DlgBase(parent), m_cutter(cutter), m_special(*cutter), m_notes(cutter->getCommentLines()),
      m_fileNameOut(fileName), m_fileNameEditable(fileNameEditable), m_openedAsSpecial(cutter->isSpecial())
{
    setObjectName(QStringLiteral("DlgCutterSettings"));
    setHelpTopic(QStringLiteral("hidd_cutter.htm"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(CutterSettingsText::tr("Cutter"));
    // m_special starts as a copy of the cutter. For a cutter of another type that copy has no
    // special shape, so it gets defaults in case the user switches to Special.
    if (!cutter->isSpecial())
        m_special.setDefaults(true, SpecialCutterKind::Chainsaw);

    auto* layout = new QVBoxLayout(this);
    // The build order matters in one place: buildToolChangeGroup sets widths on edits that
    // buildSpeedsGroup creates, so it has to come later.
    QPushButton* notes = buildNameRows(layout);
    auto* groups = new QGridLayout;
    layout->addLayout(groups, 1);
    QButtonGroup* buttonGroup = buildTypeGroup(groups);
    buildDimensionsGroup(groups);
    buildPreviewGroup(groups);
    buildSpeedsGroup(groups);
    buildToolChangeGroup(groups);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    setRanges();

    // Never smaller than 520 x 500, nor than its contents.
    setMinimumSize(layout->minimumSize().expandedTo(QSize(520, 500)));
    resize(minimumSize());

    // The tables must be bound before loadControls can use them, and the closing updateControls
    // needs the loaded values to set the enabled states and make the first preview.
    bindFields();
    loadControls(*cutter, false);
    connectSignals(notes, buttonGroup, buttons);
    updateControls();
}

// Returns the notes button instead of keeping it in a member, because connectSignals is the one
// other place that needs it.
QPushButton* DlgCutterSettings::buildNameRows(QVBoxLayout* layout)
{
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(CutterSettingsText::tr("Name"), this), 0, 0);
    m_name = new LineEditStdString(this);
    m_name->setObjectName(QStringLiteral("editName"));
    m_name->setRequired(CutterSettingsText::tr("The name of the cutter is obligatory."));
    top->addWidget(m_name, 0, 1, 1, 2);
    top->addWidget(new QLabel(CutterSettingsText::tr("Filename"), this), 1, 0);
    m_fileName = new LineEditFileTitle(this);
    m_fileName->setObjectName(QStringLiteral("editFileName"));
    m_fileName->setRequired(CutterSettingsText::tr("The name of the cutter file is obligatory."));
    // Editable for a cutter whose file is yet to be named. The same flag decides whether findCheck
    // tests the file title and whether storeData hands it back.
    m_fileName->setEnabled(m_fileNameEditable);
    top->addWidget(m_fileName, 1, 1);
    auto* notes = new QPushButton(CutterSettingsText::tr("Notes..."), this);
    notes->setObjectName(QStringLiteral("buttonNotes"));
    top->addWidget(notes, 1, 2);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);
    return notes;
}

// The type radio buttons, the special type's settings button and the multiple diameter box.
QButtonGroup* DlgCutterSettings::buildTypeGroup(QGridLayout* groups)
{
    auto* typeGroup = new QGroupBox(CutterSettingsText::tr("Type"), this);
    auto* typeLayout = new QVBoxLayout(typeGroup);
    auto* buttonGroup = new QButtonGroup(this);
    RadioButton* specialRadio = nullptr;
    for (const TypeRow& row : typeRows) {
        auto* radio = new RadioButton(CutterSettingsText::tr(row.text), typeGroup);
        radio->setObjectName(QStringLiteral("radioType%1").arg(static_cast<int>(row.type)));
        // The button id is the numeric value of the type, which lets checkedType and
        // onRadioCutterType turn an id back into a CutterType with a plain cast.
        buttonGroup->addButton(radio, static_cast<int>(row.type));
        typeLayout->addWidget(radio);
        if (row.type == CutterType::Special)
            specialRadio = radio;
    }
    m_types = new RadioGroup(this);
    m_types->setButtonGroup(buttonGroup);
    m_specialButton = new QPushButton(CutterSettingsText::tr("Settings..."), typeGroup);
    m_specialButton->setObjectName(QStringLiteral("buttonSpecialSettings"));
    // typeRows must keep its Special row: the loop finds this radio button there, and the pointer
    // stays null without it.
    specialRadio->addDependentWidget(m_specialButton);
    typeLayout->addWidget(m_specialButton);
    typeLayout->addStretch(1);
    m_multiple = new CheckBox(typeGroup);
    m_multiple->setText(CutterSettingsText::tr("Multiple diameter"));
    m_multiple->setObjectName(QStringLiteral("checkMultipleDiameter"));
    typeLayout->addWidget(m_multiple);
    groups->addWidget(typeGroup, 0, 0);
    return buttonGroup;
}

// The dimension rows, each with its label and unit, three of them with a calculator.
void DlgCutterSettings::buildDimensionsGroup(QGridLayout* groups)
{
    m_dimensions = new QGroupBox(CutterSettingsText::tr("Dimensions"), this);
    auto* dims = new QGridLayout(m_dimensions);
    // The lambdas below share this counter by reference, and addRow moves it on after placing a
    // row, so the order of the calls is the order on screen.
    int row = 0;
    const auto addRow = [&](const QString& text, LineEditDouble* edit, Label* unit, Label** labelOut) {
        edit->setMinimumWidth(80);
        auto* label = new Label(text, m_dimensions);
        dims->addWidget(label, row, 0);
        dims->addWidget(edit, row, 1);
        dims->addWidget(unit, row, 2);
        edit->takeLabelText(label);
        edit->addFollower(label);
        edit->addFollower(unit);
        if (labelOut)
            *labelOut = label;
        ++row;
    };
    const auto distance = [&](const char* name) {
        auto* edit = new LineEditDoubleDistance(m_dimensions);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    const auto degrees = [&] { return new Label(CutterSettingsText::tr("degr."), m_dimensions); };
    m_freeLength = distance("editFreeLength");
    addRow(CutterSettingsText::tr("Free length"), m_freeLength, new LabelDistanceUnit(m_dimensions), nullptr);
    m_shaft = distance("editShaftDiameter");
    addRow(CutterSettingsText::tr("Shaft diameter"), m_shaft, new LabelDistanceUnit(m_dimensions), nullptr);
    m_slope = new LineEditDouble(m_dimensions);
    m_slope->setObjectName(QStringLiteral("editSlopeAngle"));
    m_slope->setDecimals(2);
    addRow(CutterSettingsText::tr("Slope angle"), m_slope, degrees(), nullptr);
    m_fluteLength = distance("editFluteLength");
    addRow(CutterSettingsText::tr("Flute length"), m_fluteLength, new LabelDistanceUnit(m_dimensions), nullptr);
    m_fluteDiameter = distance("editFluteDiameter");
    addRow(CutterSettingsText::tr("Flute diameter"), m_fluteDiameter, new LabelDistanceUnit(m_dimensions), nullptr);
    const auto calculator = [&](const QString& tip, const char* name) {
        auto* icon = new Label(m_dimensions);
        icon->setObjectName(QLatin1String(name));
        icon->setPixmap(QPixmap(QStringLiteral(":/icons/misc/calculator.png")));
        icon->setScaledContents(true);
        icon->setFixedSize(18, 18);
        icon->setToolTip(tip);
        icon->setCursor(Qt::PointingHandCursor);
        // addRow has already moved on, so the icon belongs to the row before: after the cutting
        // length is placed in row 5, row is 6 and the icon goes to row 5, column 3.
        dims->addWidget(icon, row - 1, 3);
        return icon;
    };
    m_cuttingLength = distance("editCuttingLength");
    addRow(CutterSettingsText::tr("Cutting length"), m_cuttingLength, new LabelDistanceUnit(m_dimensions), nullptr);
    m_calcCuttingLength =
        calculator(CutterSettingsText::tr("Calculate cutting length from cutter diameters and cutting angle"),
                   "iconCalcCuttingLength");
    m_tip = distance("editTipDiameter");
    // This is the one row whose label is kept, because updateControlStates renames it for ball
    // noses. The ordinary text is saved next, to be put back for the other types.
    addRow(CutterSettingsText::tr("Tip diameter"), m_tip, new LabelDistanceUnit(m_dimensions), &m_tipLabel);
    m_tipText = m_tipLabel->text();
    m_calcTip = calculator(
        CutterSettingsText::tr("Calculate tip diameter from shaft diameter, cutting length and cutting angle"),
        "iconCalcTipDiameter");
    m_angle = new LineEditDouble(m_dimensions);
    m_angle->setObjectName(QStringLiteral("editCuttingAngle"));
    m_angle->setDecimals(2);
    addRow(CutterSettingsText::tr("Cutting angle"), m_angle, degrees(), nullptr);
    m_calcAngle = calculator(CutterSettingsText::tr("Calculate cutting angle from cutter diameters and cutting length"),
                             "iconCalcCuttingAngle");
    dims->setRowStretch(row, 1);
    groups->addWidget(m_dimensions, 0, 1);
}

void DlgCutterSettings::buildPreviewGroup(QGridLayout* groups)
{
    m_previewGroup = new QGroupBox(CutterSettingsText::tr("Preview"), this);
    auto* previewLayout = new QVBoxLayout(m_previewGroup);
    m_view = new CutterView(m_previewGroup);
    m_view->setFixedSize(75, 200);
    previewLayout->addWidget(m_view, 0, Qt::AlignHCenter | Qt::AlignTop);
    previewLayout->addStretch(1);
    groups->addWidget(m_previewGroup, 0, 2, 2, 1);
}

void DlgCutterSettings::buildSpeedsGroup(QGridLayout* groups)
{
    auto* speeds = new QGroupBox(CutterSettingsText::tr("Speeds"), this);
    auto* speedLayout = new QGridLayout(speeds);
    m_maxSpeedLabel = new Label(CutterSettingsText::tr("Maximum spindlespeed"), speeds);
    // This caption, the spindle speed caption and the rpm text are saved because
    // updateControlStates replaces them for a laser and restores them otherwise.
    m_maxSpeedText = m_maxSpeedLabel->text();
    m_maxSpeed = new LineEditInt(speeds);
    m_maxSpeed->setObjectName(QStringLiteral("editMaximumSpindlespeed"));
    m_rpm1 = new Label(CutterSettingsText::tr("rpm"), speeds);
    m_rpmText = m_rpm1->text();
    speedLayout->addWidget(m_maxSpeedLabel, 0, 0, 1, 2);
    speedLayout->addWidget(m_maxSpeed, 0, 2);
    speedLayout->addWidget(m_rpm1, 0, 3);
    m_autoSpeeds = new CheckBox(speeds);
    m_autoSpeeds->setObjectName(QStringLiteral("checkAutoSpeeds"));
    m_autoSpeeds->setText(CutterSettingsText::tr("Automatically set speeds when selecting this cutter"));
    speedLayout->addWidget(m_autoSpeeds, 1, 0, 1, 4);
    auto* feedLabel = new Label(CutterSettingsText::tr("Feedrate"), speeds);
    m_feedrate = new LineEditDoubleFeedrate(speeds);
    m_feedrate->setObjectName(QStringLiteral("editFeedrate"));
    m_feedrateUnit = new LabelFeedrateUnit(speeds);
    m_feedrate->setUnitLabel(m_feedrateUnit);
    speedLayout->addItem(new QSpacerItem(16, 1), 2, 0);
    speedLayout->addWidget(feedLabel, 2, 1);
    speedLayout->addWidget(m_feedrate, 2, 2);
    speedLayout->addWidget(m_feedrateUnit, 2, 3);
    m_spindleLabel = new Label(CutterSettingsText::tr("Spindlespeed"), speeds);
    m_spindleText = m_spindleLabel->text();
    m_spindle = new LineEditInt(speeds);
    m_spindle->setObjectName(QStringLiteral("editSpindlespeed"));
    m_rpm2 = new Label(CutterSettingsText::tr("rpm"), speeds);
    speedLayout->addWidget(m_spindleLabel, 3, 1);
    speedLayout->addWidget(m_spindle, 3, 2);
    speedLayout->addWidget(m_rpm2, 3, 3);
    m_maxSpeed->takeLabelText(m_maxSpeedLabel);
    m_maxSpeed->addFollower(m_maxSpeedLabel);
    m_maxSpeed->addFollower(m_rpm1);
    m_feedrate->takeLabelText(feedLabel);
    m_feedrate->addFollower(feedLabel);
    m_spindle->takeLabelText(m_spindleLabel);
    m_spindle->addFollower(m_spindleLabel);
    m_spindle->addFollower(m_rpm2);
    // Feedrate and spindle speed belong to the automatic option, so they are tied to its box; the
    // maximum spindle speed applies without it and is not.
    m_autoSpeeds->addDependentControl(m_feedrate);
    m_autoSpeeds->addDependentControl(m_spindle);
    groups->addWidget(speeds, 1, 1);
}

void DlgCutterSettings::buildToolChangeGroup(QGridLayout* groups)
{
    auto* toolChange = new QGroupBox(CutterSettingsText::tr("Tool change command"), this);
    auto* toolLayout = new QHBoxLayout(toolChange);
    auto* toolLabel = new QLabel(CutterSettingsText::tr("Tool number"), toolChange);
    // These edits sit in the speeds group and must exist by now. They get the same minimum width
    // as the dimension edits.
    for (QWidget* edit : std::initializer_list<QWidget*>{m_maxSpeed, m_feedrate, m_spindle})
        edit->setMinimumWidth(80);
    m_toolNumber = new LineEditInt(toolChange);
    m_toolNumber->setObjectName(QStringLiteral("editToolNumber"));
    m_toolNumber->takeLabelText(toolLabel);
    toolLayout->addWidget(toolLabel);
    toolLayout->addWidget(m_toolNumber);
    groups->addWidget(toolChange, 1, 0);
    groups->setColumnStretch(1, 1);
}

// Sets the limits that hold for the dialog's whole life. Shaft diameter and flute length get
// theirs in updateControlStates, as they matter with multiple diameters. Tip, slope and cutting
// angle get none, because their limits depend on the type or on other edits and findCheck tests
// them.
void DlgCutterSettings::setRanges()
{
    m_freeLength->setRange(0.0, DBL_MAX, false, true);
    m_fluteDiameter->setRange(0.0, DBL_MAX, false, true);
    m_cuttingLength->setRange(0.0, DBL_MAX, false, true);
    m_maxSpeed->setRange(0, INT_MAX, false, true);
    m_feedrate->setRange(0.0, DBL_MAX, false, true);
    m_spindle->setRange(0, INT_MAX, false, true);
    m_toolNumber->setRange(1, INT_MAX, true, true);
    // These edits can be disabled while the dialog is open. They then show a replacement text,
    // which is why values are written to them through setFieldValue.
    for (LineEdit* edit :
         std::initializer_list<LineEdit*>{m_shaft, m_angle, m_slope, m_fluteLength, m_feedrate, m_spindle})
        edit->setShowReplacementWhenDisabled(true);
}

void DlgCutterSettings::connectSignals(QPushButton* notes, QButtonGroup* buttonGroup, QDialogButtonBox* buttons)
{
    // The signals used here report clicks and typing, not setText or setChecked. A handler that
    // fills in an edit by program therefore has to call onChangePhysics itself, and does not
    // trigger another handler by doing so.
    connect(notes, &QPushButton::clicked, this, &DlgCutterSettings::onButtonNotes);
    connect(m_specialButton, &QPushButton::clicked, this, &DlgCutterSettings::onButtonSpecialType);
    connect(buttonGroup, &QButtonGroup::buttonClicked, this, &DlgCutterSettings::onRadioCutterType);
    // The multiple diameter box shares the shaft handler, since both need the enabled states
    // worked out anew before the values are stored.
    connect(m_multiple, &QCheckBox::clicked, this, &DlgCutterSettings::onEditShaftDiameter);
    connect(m_freeLength, &QLineEdit::textEdited, this, &DlgCutterSettings::onEditFreeLength);
    connect(m_shaft, &QLineEdit::textEdited, this, &DlgCutterSettings::onEditShaftDiameter);
    connect(m_fluteDiameter, &QLineEdit::textEdited, this, &DlgCutterSettings::onEditFluteDiameter);
    // These five edits affect the checks and the preview but not which controls are usable, so
    // they go straight to onChangePhysics.
    for (LineEdit* edit : std::initializer_list<LineEdit*>{m_slope, m_fluteLength, m_cuttingLength, m_tip, m_angle})
        connect(edit, &QLineEdit::textEdited, this, &DlgCutterSettings::onChangePhysics);
    connect(m_calcCuttingLength, &Label::clicked, this, &DlgCutterSettings::onButtonAutoCalcCuttingLength);
    connect(m_calcTip, &Label::clicked, this, &DlgCutterSettings::onButtonAutoCalcTipDiameter);
    connect(m_calcAngle, &Label::clicked, this, &DlgCutterSettings::onButtonAutoCalcCuttingAngle);
    connectButtonBox(buttons);
}

void DlgCutterSettings::setProject(KvProject* project)
{
    m_project = project;
    // The feedrate is read before the post-processor changes and written back after it, so the
    // change cannot alter the value. Without a project the edit gets a null post-processor.
    const double feedrate = m_feedrate->value();
    m_feedrate->setPostProcessor(project ? project->postProcessor() : nullptr);
    setFieldValue(m_feedrate, feedrate);
}

// The library given by the caller takes precedence over the application's. With neither the result
// is null, and findCheck then skips the tests for names already in use.
Library_Cutter* DlgCutterSettings::library() const
{
    if (m_library)
        return m_library;
    ApplicationContext* context = ApplicationContext::instance();
    return context ? &context->cutterLibrary() : nullptr;
}

CutterType DlgCutterSettings::checkedType() const
{
    // A negative id means that no button is checked; Flat stands in, so callers get a valid type
    // in that case too.
    const int id = m_types->checkedId();
    return id < 0 ? CutterType::Flat : static_cast<CutterType>(id);
}

// The name is one table, loaded unless a fresh cutter keeps the names typed so far; the file
// title is the library's and the notes are edited in their own dialog.
void DlgCutterSettings::bindFields()
{
    // The name has a table of its own so that loadControls can leave it alone when it loads a
    // fresh cutter.
    m_nameFields.bind(m_name, &Cutter::getDisplayName, &Cutter::setName, std::string());
    // The type and the dimensions are set together, by the rules of the type.
    m_fields.hook(
        {m_types, m_freeLength, m_shaft, m_slope, m_fluteLength, m_fluteDiameter, m_cuttingLength, m_tip, m_angle,
         m_multiple},
        {}, [this](const Cutter& cutter) { loadDimensions(cutter); },
        [this](Cutter& target) { storeDimensions(target); }, {});
    // An edit that shows its replacement text keeps the value behind it.
    const auto number = [this](auto* edit, auto get, auto set) {
        // The callbacks are kept in the table and run after this function has returned, so they
        // capture the edit and the accessors by value rather than by reference.
        m_fields.hook(
            {edit}, {}, [edit, get](const Cutter& c) { setFieldValue(edit, std::invoke(get, c)); },
            [edit, set](Cutter& c) { std::invoke(set, c, edit->value()); }, {});
    };
    number(m_maxSpeed, &Cutter::getMaximumSpindlespeed, &Cutter::setMaximumSpindlespeed);
    number(m_feedrate, &Cutter::getAutoFeedrate, &Cutter::setAutoFeedrate);
    number(m_spindle, &Cutter::getAutoSpindlespeed, &Cutter::setAutoSpindlespeed);
    // A check box has no replacement text, so the plain binding is enough here.
    m_fields.bind(m_autoSpeeds, &Cutter::getUseAutoSpeeds, &Cutter::setUseAutoSpeeds, false);
    number(m_toolNumber, &Cutter::getNumberInMachine, &Cutter::setNumberInMachine);
}

// With keepNames the name and the file title stay as typed, while the other bound fields,
// including speeds and tool number, come from the given cutter. The notes in m_notes are not
// loaded here in either case.
void DlgCutterSettings::loadControls(const Cutter& cutter, bool keepNames)
{
    if (!keepNames) {
        m_nameFields.load(cutter);
        m_fileName->setValue(m_fileNameOut ? *m_fileNameOut : std::string());
    }
    m_fields.load(cutter);
    // Brings m_working in line with the edits at once, because the handlers ask it, not the edits,
    // what kind of cutter is shown.
    storeControls(m_working);
}

// Counterpart of storeDimensions: a value shown here in converted form, such as the tip, has to be
// converted back there.
void DlgCutterSettings::loadDimensions(const Cutter& cutter)
{
    m_types->setCheckedId(static_cast<int>(cutter.getType()));
    setFieldValue(m_freeLength, cutter.getFreeLength());
    setFieldValue(m_shaft, cutter.getShaftDiameter());
    // A slope exists where a wider shaft narrows to the flute. In other cases the edit gets 0, so
    // a stored angle without effect does not show up.
    setFieldValue(m_slope, cutter.isMultipleDiameter() && cutter.getShaftDiameter() > cutter.getFluteDiameter()
                               ? cutter.getSlopeAngle()
                               : 0.0);
    setFieldValue(m_fluteLength, cutter.getFluteLength());
    setFieldValue(m_fluteDiameter, cutter.getFluteDiameter());
    setFieldValue(m_cuttingLength, cutter.getCuttingLength());
    // For ball noses the edit holds the corner radius instead of a tip diameter;
    // tipDiameterFromControls reverses this.
    setFieldValue(m_tip, cutter.isBallNose() ? cutter.getBallRadius() : cutter.getTipDiameter());
    setFieldValue(m_angle, cutter.getCuttingAngle());
    m_multiple->setValue(cutter.isMultipleDiameter());
}

// Turns the tip edit into the tip diameter that setTypeAndDimensions expects. A plain ball nose
// has no flat and gives 0; types without a ball nose use the edit as it stands.
double DlgCutterSettings::tipDiameterFromControls() const
{
    const CutterType type = checkedType();
    const double field = m_tip->value();
    if (type == CutterType::BallNose)
        return 0.0;
    if (type == CutterType::BallNoseFlatTip) {
        const double flute = m_fluteDiameter->value();
        // With a flute of 6, a corner radius of 1 leaves a flat of 6 - 2 = 4, and a radius of 3
        // leaves 0. A radius of 4 exceeds half the flute and gives 8. Results above the flute
        // diameter thus mark an oversized radius, and onRadioCutterType relies on that.
        return field > flute / 2 ? 2 * field : flute - 2 * field;
    }
    return field;
}

// Writes name, notes and bound fields to any cutter without changing the dialog. The file title is
// left out, as it is not part of the cutter; storeData passes it on separately.
void DlgCutterSettings::storeControls(Cutter& target) const
{
    m_nameFields.store(target);
    target.setCommentLines(m_notes);
    m_fields.store(target);
}

void DlgCutterSettings::storeDimensions(Cutter& target) const
{
    const CutterType type = checkedType();
    // A special cutter takes its shape from m_special, which its own dialog edits; the dimension
    // edits are blank for this type and are ignored.
    if (type == CutterType::Special) {
        target.setMultipleDiameter(false);
        target.setSpecialFrom(m_special);
    } else {
        target.setMultipleDiameter(m_multiple->isChecked());
        target.setTypeAndDimensions(type, m_fluteDiameter->value(), tipDiameterFromControls(), m_angle->value());
        target.setCuttingLength(m_cuttingLength->value());
        target.setFreeLength(m_freeLength->value());
        if (m_multiple->isChecked()) {
            target.setShaftDiameter(m_shaft->value());
            target.setFluteLength(m_fluteLength->value());
        } else {
            // A straight cutter has one diameter and is fluted over its free length. Both values
            // are read back from the target, so its type, dimensions and free length must have
            // been set before.
            target.setShaftDiameter(target.getFluteDiameter());
            target.setFluteLength(target.getFreeLength());
        }
        target.setSlopeAngle(m_slope->value());
    }
}

// Storing comes first because updateControlStates reads the type from m_working, which would still
// describe the previous state otherwise.
void DlgCutterSettings::updateControls()
{
    onChangePhysics();
    updateControlStates();
}

void DlgCutterSettings::updateControlStates()
{
    // The kind of cutter comes from m_working, but the multiple diameter option is read from its
    // box: the box's handler gets here before the new state has been stored.
    const Cutter& w = m_working;
    // 1. Tip row.
    m_tip->setReplaced(!(w.hasTipDiameter() || w.isBallNose()), true);
    m_tip->setEnabled(w.hasTipDiameter());
    // 2. Cutting angle row.
    m_angle->setEnabled(w.isConical());
    // 3. Special cutters have no dimensions of this kind.
    m_dimensions->setEnabled(!w.isSpecial());
    m_previewGroup->setEnabled(!w.isSpecial());
    m_multiple->setEnabled(!w.isSpecial());
    // 4. and 5. Multiple diameter.
    const bool multiple = m_multiple->isChecked();
    // Shaft diameter and flute length are limited just while they can be edited; for a straight
    // cutter they follow other edits and need no limits of their own.
    if (multiple) {
        m_shaft->setRange(0.0, DBL_MAX, false, true);
        m_fluteLength->setRange(0.0, DBL_MAX, false, true);
    } else {
        m_shaft->clearRange();
        m_fluteLength->clearRange();
    }
    // The enabled state of the two edits remembers how the option stood last time, so it must be
    // read before it is set below. isEnabled is also false while the surrounding group is
    // disabled, which is why m_dimensions has to be switched first.
    const bool wasEnabled = m_shaft->isEnabled() && m_fluteLength->isEnabled();
    // Switching the option either way starts from a straight cutter's dimensions.
    if (multiple != wasEnabled && !w.isSpecial()) {
        setFieldValue(m_fluteLength, m_freeLength->value());
        setFieldValue(m_shaft, m_fluteDiameter->value());
    }
    m_shaft->setEnabled(multiple);
    m_fluteLength->setEnabled(multiple);
    // A slope can be entered while the flute is no wider than the shaft. Equal diameters are
    // included, in line with the slope test in findCheck.
    m_slope->setEnabled(multiple && m_fluteDiameter->value() <= m_shaft->value());
    // 6. Labels.
    m_tipLabel->setText(w.isBallNose() ? CutterSettingsText::tr("Corner radius") : m_tipText);
    // The edit was given its label text when it was built, so it has to be told about the new
    // wording separately.
    m_tip->setLabelText(m_tipLabel->text());
    // A laser is driven by an S-value rather than by a turning spindle, so the captions change and
    // the rpm units are emptied.
    if (w.isLaser()) {
        m_maxSpeedLabel->setText(CutterSettingsText::tr("Maximum S-value"));
        m_spindleLabel->setText(::Txt::getSValueName());
        m_rpm1->setText(QString());
        m_rpm2->setText(QString());
    } else {
        m_maxSpeedLabel->setText(m_maxSpeedText);
        m_spindleLabel->setText(m_spindleText);
        m_rpm1->setText(m_rpmText);
        m_rpm2->setText(m_rpmText);
    }
    // 7. Blank dimensions for special cutters.
    for (LineEditDoubleDistance* edit : {m_freeLength, m_fluteDiameter, m_cuttingLength})
        edit->setReplaced(w.isSpecial(), true);
    // 8. Calculators.
    m_calcCuttingLength->setEnabled(w.isConical());
    m_calcAngle->setEnabled(w.isConical());
    // A V-bit ends in a point, so it has no tip diameter to calculate although it is conical.
    m_calcTip->setEnabled(w.isConical() && w.getType() != CutterType::ConicalVBit);
}

// The usual path after a change. The check runs without messages, so typing is not interrupted,
// and it must come before setCutter because it sets m_previewInvalid. The view holds a pointer to
// m_working, and this call makes it repaint the new values.
void DlgCutterSettings::onChangePhysics()
{
    storeControls(m_working);
    checkValues(false);
    m_view->setCutter(&m_working, !m_previewInvalid);
}

void DlgCutterSettings::onRadioCutterType(QAbstractButton* button)
{
    // On entry the radio buttons already show the new type while m_working still holds the old
    // one. The conversions below depend on that difference, so nothing may be stored before they
    // are done, except for a freshly loaded cutter.
    const auto n = static_cast<CutterType>(m_types->buttonGroup()->id(button));
    Cutter& w = m_working;
    // A cutter opened as Special brought no dimensions for the other types, so a fresh one of size
    // 6 fills the edits. A cutter opened as another type keeps its values through a visit to
    // Special. After this load m_working has the new type, and neither conversion below applies.
    if (w.isSpecial() && n != CutterType::Special && m_openedAsSpecial) {
        const Cutter fresh(n, 6.0);
        loadControls(fresh, true);
    }
    if (w.isBallNose() && !isBallNoseType(n)) {
        // The corner radius turns back into a tip diameter.
        const bool none = w.getType() == CutterType::BallNose || w.getTipDiameter() > w.getFluteDiameter();
        // No flat remains from a plain ball nose or an oversized corner radius, hence 0. Otherwise
        // a flute of 6 with corner radius 1 was stored with tip diameter 4, and the edit changes
        // from 1 to 4.
        setFieldValue(m_tip, none ? 0.0 : w.getTipDiameter());
    } else if (!w.isBallNose() && n == CutterType::BallNoseFlatTip) {
        // The tip edit is about to be used again, so its replacement text goes first. m_working
        // then takes the tip diameter from the edit and supplies the matching corner radius.
        m_tip->setReplaced(false, true);
        w.setTypeAndDimensions(CutterType::BallNoseFlatTip, m_fluteDiameter->value(), m_tip->value(), 0.0);
        setFieldValue(m_tip, w.getBallRadius());
    }
    // A plain ball nose has a corner radius of half the flute diameter: 3 for a flute of 6. Going
    // on to a ball nose with flat tip keeps that number, which then means a flat of 0.
    if (n == CutterType::BallNose)
        setFieldValue(m_tip, m_fluteDiameter->value() / 2);
    storeControls(w);
    // storeDimensions has already stored a special cutter as single diameter; the box is cleared
    // to agree with it before updateControlStates reads it.
    if (w.isSpecial())
        m_multiple->setValue(false);
    // This may still copy the free length and flute diameter into other edits, so onChangePhysics
    // follows to store them and refresh the preview.
    updateControlStates();
    onChangePhysics();
}

void DlgCutterSettings::onEditShaftDiameter()
{
    // The states go first because switching the option can rewrite flute length and shaft
    // diameter, and onChangePhysics then stores the final numbers.
    updateControlStates();
    onChangePhysics();
}

void DlgCutterSettings::onEditFluteDiameter()
{
    // A straight cutter's shaft is as wide as its flute, so the shaft edit follows along. For
    // Special these edits are not in use and stay as they are.
    if (!m_multiple->isChecked() && checkedType() != CutterType::Special)
        setFieldValue(m_shaft, m_fluteDiameter->value());
    updateControlStates();
    onChangePhysics();
}

void DlgCutterSettings::onEditFreeLength()
{
    // The flute of a straight cutter runs over the free length, so the two stay equal. No enabled
    // state depends on either, so updateControlStates is not needed.
    if (!m_multiple->isChecked() && checkedType() != CutterType::Special)
        setFieldValue(m_fluteLength, m_freeLength->value());
    onChangePhysics();
}

// A dimension the calculation had to clamp, or a tip the others do not allow: the tip edit
// takes the focus after the message.
void DlgCutterSettings::warnAtTip(const QString& text)
{
    Messenger::warning(this, text, ::Txt::getCutterPropertyErrorCaption());
    m_tip->setFocus();
}

// Guards the two calculators that take the tip as input; the one that works out the tip does
// without. The rule is 0 <= tip < flute diameter, so with a flute of 6 a tip of 6 is refused. The
// user has already seen the message when this returns false.
bool DlgCutterSettings::checkTipDiameter()
{
    const double d = m_tip->value();
    if (d < 0 || d >= m_fluteDiameter->value()) {
        warnAtTip(cutterCheckMessage(CutterCheck::TipDiameter));
        return false;
    }
    return true;
}

void DlgCutterSettings::onButtonAutoCalcCuttingLength()
{
    if (!checkTipDiameter())
        return;
    // The edits hold diameters and the calculator wants radii. Flute 6, flat tip 2 and 45 degrees
    // become R 3 and r 1 and give a length of 2.
    const CutterCalcResult result = calcCuttingLength(checkedType(), m_fluteDiameter->value() / 2, m_tip->value() / 2,
                                                      m_angle->value(), m_freeLength->value());
    if (result.clamp == CalcClamp::ToFreeLength) {
        warnAtTip(
            CutterSettingsText::tr("This combination of cutter dimensions is not possible, the cutting length will be "
                                   "set to the free length."));
    }
    // A clamped result is written too, after the message, so the edit ends up with the free length
    // that the text announced.
    setFieldValue(m_cuttingLength, result.value);
    onChangePhysics();
}

void DlgCutterSettings::onButtonAutoCalcTipDiameter()
{
    // The result is a diameter already, unlike the flute radius passed in, and goes into the edit
    // without doubling. Flute 6, length 2 and 45 degrees with a flat tip give 2.
    const CutterCalcResult result =
        calcTipDiameter(checkedType(), m_fluteDiameter->value() / 2, m_cuttingLength->value(), m_angle->value());
    if (result.clamp == CalcClamp::ToZero) {
        warnAtTip(
            CutterSettingsText::tr("This combination of cutter dimensions is not possible, the tip diameter will be "
                                   "set to 0."));
    } else if (result.clamp == CalcClamp::ToHalfFluteDiameter) {
        warnAtTip(
            CutterSettingsText::tr("This combination of cutter dimensions is not possible, the tip diameter will be "
                                   "set to half the flute diameter."));
    }
    setFieldValue(m_tip, result.value);
    onChangePhysics();
}

void DlgCutterSettings::onButtonAutoCalcCuttingAngle()
{
    if (!checkTipDiameter())
        return;
    // The result is in degrees, as the edit expects. This calculator reports no clamping, so no
    // message can follow here.
    setFieldValue(m_angle, calcCuttingAngle(checkedType(), m_fluteDiameter->value() / 2, m_cuttingLength->value(),
                                            m_tip->value() / 2));
    onChangePhysics();
}

// Works out the first problem to report and, separately, whether the preview can be drawn. It
// reads the edits rather than m_working and changes nothing in the dialog, so it can run at each
// keystroke. Names are tested before dimensions, and dimensions before speeds.
CutterCheck DlgCutterSettings::findCheck(bool& previewInvalid) const
{
    CutterCheck code = CutterCheck::None;
    if (Library_Cutter* lib = library()) {
        // For a new cutter both the file title and the name must be unused. An existing one keeps
        // its file, and its name is compared with the others, with m_cutter itself left out so
        // that it does not clash with its own entry.
        if (m_fileNameEditable) {
            if (lib->fileTitleExists(m_fileName->value()))
                code = CutterCheck::FileNameInUse;
            else if (lib->indexOfName(m_name->value(), false, nullptr) != -1)
                code = CutterCheck::NameInUse;
        } else if (lib->indexOfName(m_name->value(), false, m_cutter) != -1) {
            code = CutterCheck::NameInUse;
        }
    }
    const CutterType type = checkedType();
    // Short names for the formulas below: D and d are the flute and tip diameters, R and r their
    // halves, L the cutting, F the free and FL the flute length, S the shaft diameter. A is the
    // cutting angle in degrees, a the same in radians and t its tangent.
    const double D = m_fluteDiameter->value();
    const double R = D / 2;
    const double d = m_tip->value();
    const double r = d / 2;
    const double L = m_cuttingLength->value();
    const double F = m_freeLength->value();
    const double FL = m_fluteLength->value();
    const double S = m_shaft->value();
    const double A = m_angle->value();
    const double a = A * kPi / 180.0;
    const double t = std::tan(a);
    const double slope = m_slope->value();
    const bool withTip = type == CutterType::ConicalFlatTip || type == CutterType::ConicalBallTip;
    if (code == CutterCheck::None && type != CutterType::Special) {
        // Limited to the two conical types with a tip, because for ball noses the edit holds a
        // corner radius, which follows other rules.
        if (withTip && (d < 0 || d >= D)) {
            code = CutterCheck::TipDiameter;
        } else if (L > F) {
            code = CutterCheck::CuttingBeyondFree;
        } else if (isConicalType(type) && (A <= 0 || A >= 90)) {
            code = CutterCheck::CuttingAngle;
        } else if (m_multiple->isChecked()) {
            if (D <= S) {
                // A slope of 0 has two outcomes. With equal diameters there is no step to draw, so
                // SlopeZero leaves the preview to the edits' own validation; with a wider shaft
                // SlopeRange also marks the preview invalid.
                if (slope == 0)
                    code = S == D ? CutterCheck::SlopeZero : CutterCheck::SlopeRange;
                else if (slope < 0 || slope > 90)
                    code = CutterCheck::SlopeRange;
            }
            if (code == CutterCheck::None) {
                if (FL > F)
                    code = CutterCheck::FreeNotBeyondFlute;
                else if (S == D)
                    code = CutterCheck::EqualDiameters;
            }
            // Tested even when a code is already set. The slope rules do not apply to a flute
            // wider than the shaft, so the one code this can replace is FreeNotBeyondFlute. With a
            // wider shaft the same excess is allowed, and showWarnings mentions it.
            if (L > FL && D > S)
                code = CutterCheck::CuttingBeyondFlute;
            if (code == CutterCheck::None && isConicalType(type)) {
                // h is the height of the cone, by the formulas of calcCuttingLength. With flute 6
                // and 45 degrees a V-bit needs 3; a tip of 2 needs 2 when flat and 2.414 when it
                // is a ball. The angle test above has made sure that t is positive.
                double h = 0.0;
                if (type == CutterType::ConicalVBit || r == 0)
                    h = R / t;
                else if (type == CutterType::ConicalFlatTip)
                    h = (R - r) / t;
                else
                    h = r / std::cos(a) + (R - r) / t - t * r;
                if (h > FL)
                    code = CutterCheck::ConeBeyondFlute;
            }
        }
    }
    // This stands outside the dimension block, so it covers special cutters as well. Equal speeds
    // pass, and nothing is compared while the automatic option is off.
    if (code == CutterCheck::None && m_autoSpeeds->isChecked() && m_spindle->value() > m_maxSpeed->value())
        code = CutterCheck::AutoSpeedAboveMaximum;

    // The listed codes mean dimensions that cannot be drawn. The others, such as a name in use or
    // a speed too high, say nothing against the outline, so there the edits' own validation
    // decides.
    switch (code) {
    case CutterCheck::TipDiameter:
    case CutterCheck::CuttingBeyondFree:
    case CutterCheck::CuttingAngle:
    case CutterCheck::SlopeRange:
    case CutterCheck::FreeNotBeyondFlute:
    case CutterCheck::CuttingBeyondFlute: previewInvalid = true; break;
    default: {
        bool fails =
            !m_freeLength->validate(false) || !m_fluteDiameter->validate(false) || !m_cuttingLength->validate(false);
        // Shaft diameter and flute length are typed in by the user just for multiple diameters, so
        // their content counts in that case alone.
        if (m_multiple->isChecked())
            fails = fails || !m_shaft->validate(false) || !m_fluteLength->validate(false);
        previewInvalid = fails;
    }
    }
    return code;
}

// Shows the text first and then moves the focus to the edit where the problem can be solved. For a
// cone longer than the flute that is the angle, since a wider angle shortens the cone.
void DlgCutterSettings::showCheckMessage(CutterCheck code)
{
    Messenger::warning(this, cutterCheckMessage(code), ::Txt::getCutterPropertyErrorCaption());
    QWidget* focus = nullptr;
    switch (code) {
    case CutterCheck::FileNameInUse: focus = m_fileName; break;
    case CutterCheck::NameInUse: focus = m_name; break;
    case CutterCheck::TipDiameter: focus = m_tip; break;
    case CutterCheck::CuttingBeyondFree:
    case CutterCheck::CuttingBeyondFlute: focus = m_cuttingLength; break;
    case CutterCheck::CuttingAngle:
    case CutterCheck::ConeBeyondFlute: focus = m_angle; break;
    case CutterCheck::SlopeZero:
    case CutterCheck::SlopeRange: focus = m_slope; break;
    case CutterCheck::FreeNotBeyondFlute: focus = m_fluteLength; break;
    case CutterCheck::EqualDiameters: focus = m_fluteDiameter; break;
    case CutterCheck::AutoSpeedAboveMaximum: focus = m_spindle; break;
    case CutterCheck::None: break;
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

// Keeps both results in members, where onChangePhysics picks up the preview state. An invalid
// preview alone does not make this return false; the return value depends on the check code.
bool DlgCutterSettings::checkValues(bool showMessages)
{
    bool previewInvalid = false;
    m_lastCheck = findCheck(previewInvalid);
    m_previewInvalid = previewInvalid;
    if (m_lastCheck != CutterCheck::None && showMessages)
        showCheckMessage(m_lastCheck);
    return m_lastCheck == CutterCheck::None;
}

// Asks about the original m_cutter, which is the object the project can know, not the working
// copy. Without a project, or when no simulation uses the cutter, the answer is yes without a
// question.
bool DlgCutterSettings::confirmApply()
{
    if (m_project && m_project->isCutterUsedInSimulation(m_cutter))
        return Messenger::confirmOptional(this, QStringLiteral("ResetSimulationOnEditCutter"),
                                          ::Txt::getSimulationChangeNote());
    return true;
}

void DlgCutterSettings::showWarnings()
{
    const CutterType type = checkedType();
    const double D = m_fluteDiameter->value();
    const double S = m_shaft->value();
    const double L = m_cuttingLength->value();
    const double FL = m_fluteLength->value();
    // findCheck lets this case pass. With flute 6, shaft 10, flute length 15 and cutting length 20
    // the user gets a warning here; with a shaft of 4 the same lengths are an error there.
    if (m_multiple->isChecked() && L > FL && S > D) {
        // The questions below need a complete cutter with the current entries, and the original
        // must not change yet, so a copy of it takes them.
        Cutter temporary(*m_cutter);
        storeControls(temporary);
        QString text = cutterCheckMessage(CutterCheck::CuttingBeyondFlute);
        // The sentence about rotational parts is left out when the cutter has a ball nose and its
        // flute length lies within the height of the ball.
        if (!(temporary.isBallNose() && FL <= temporary.getBallHeight()))
            text += QStringLiteral("\n\n")
                    + CutterSettingsText::tr(
                        "In case of a rotational Part, a simulation using this cutter might not be totally correct.");
        Messenger::warning(this, text, CutterSettingsText::tr("Cutter Property Warning"));
    }
    // Flat and special cutters are left out, so this question goes to the types that have a nose
    // or a cone. The message informs and does not stop anything, as the function returns no
    // result.
    if (isConicalType(type) || isBallNoseType(type)) {
        Cutter temporary(*m_cutter);
        storeControls(temporary);
        if (temporary.isCuttingLengthWithinTip())
            Messenger::warning(
                this,
                CutterSettingsText::tr("The cutting length is smaller than or equal to the nose height. Roughing "
                                       "layers and drilling will not be possible, and the toolpaths may not go deeper "
                                       "than the cutting length.")
                    + QStringLiteral("\n\n") + ::Txt::getReadHelpHint(),
                CutterSettingsText::tr("Cutter Property Warning"));
    }
}

// The one place that writes to the caller's cutter and file title. The title is handed back just
// when it could be edited and the caller gave a string to receive it, which must therefore outlive
// the dialog.
void DlgCutterSettings::storeData()
{
    if (m_fileNameEditable && m_fileNameOut)
        *m_fileNameOut = m_fileName->value();
    storeControls(*m_cutter);
}

void DlgCutterSettings::onButtonNotes()
{
    // The notes are edited in m_notes and have no bound edit in this dialog, so the change has to
    // be marked by hand. They reach a cutter with the next storeControls.
    if (editDriverNotes(m_notes, this))
        markModifiedNow();
}

void DlgCutterSettings::onButtonSpecialType()
{
    // That dialog works directly on m_special. After an accept, updateControls stores the new
    // shape in m_working and sets the controls anew, as the captions may depend on it.
    DlgCutterSpecialSettings dialog(this, &m_special);
    if (dialog.exec() == QDialog::Accepted)
        updateControls();
}

} // namespace kelvora
