/*
 * Runs a dialog in which a radio button picks the kind of special cutter and one of two pages
 * shows its sizes. The constructor builds the widgets, loads them from the cutter through a
 * binding table, and only then connects the signals. Choosing another kind refills the sizes from
 * the cutter or from a prototype of that kind, after which updateControls adapts the page, labels
 * and texts. The checked kind is the shared key: its integer value is the radio id, the prototype
 * index and the map key. On storing, it also decides which of the two hooks writes to the cutter.
 */
#include "dialogs/drivers/dlg_cutter_special_settings.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>

namespace kelvora {

namespace {

// Gives the free functions and the class one tr() whose context is the dialog's name. The
// QT_TRANSLATE_NOOP entries below name the same context, and the two must stay equal or the radio
// texts would not be found in the translations.
struct CutterSpecialSettingsText {
    Q_DECLARE_TR_FUNCTIONS(DlgCutterSpecialSettings)
};

// The text is the untranslated source string, since a constexpr table exists before a translator
// can be installed. It is translated when the radio button is made.
struct KindRow {
    SpecialCutterKind kind;
    const char* text;
    const char* picture;
};

// In the order of the radio buttons.
constexpr KindRow kindRows[] = {
    {SpecialCutterKind::Chainsaw, QT_TRANSLATE_NOOP("DlgCutterSpecialSettings", "Chainsaw"),
     ":/gfx/options/specialcutter_chainsaw.svg"},
    {SpecialCutterKind::Disc, QT_TRANSLATE_NOOP("DlgCutterSpecialSettings", "Circular saw / Disc cutter"),
     ":/gfx/options/specialcutter_circularsaw.svg"},
    {SpecialCutterKind::RoundedDisc, QT_TRANSLATE_NOOP("DlgCutterSpecialSettings", "Rounded disc cutter"),
     ":/gfx/options/specialcutter_roundeddisc.svg"},
    {SpecialCutterKind::HorCutter, QT_TRANSLATE_NOOP("DlgCutterSpecialSettings", "Horizontal cutter"),
     ":/gfx/options/specialcutter_horcutter.svg"},
    {SpecialCutterKind::HotWire, QT_TRANSLATE_NOOP("DlgCutterSpecialSettings", "Hot wire"),
     ":/gfx/options/specialcutter_hotwire.svg"},
    {SpecialCutterKind::Laser, QT_TRANSLATE_NOOP("DlgCutterSpecialSettings", "Laser"),
     ":/gfx/options/specialcutter_laser.svg"},
};

// The one conversion from a kind to the number used for button ids, prototypes, pictures and usage
// texts. It is not the position in kindRows, whose order is free to differ.
int id(SpecialCutterKind kind)
{
    return static_cast<int>(kind);
}

// These are the two kinds whose width is shown as replaced and whose layer height follows the
// diameter.
bool isHotWireOrHorizontal(SpecialCutterKind kind)
{
    return kind == SpecialCutterKind::HotWire || kind == SpecialCutterKind::HorCutter;
}

// A distance row of a details page: its label, the edit and the unit, the label naming the
// edit in messages.
LineEditDoubleDistance* addDistanceRow(QWidget* page, QGridLayout* grid, int row, const QString& text,
                                       QLabel** labelOut)
{
    auto* label = new QLabel(text, page);
    auto* edit = new LineEditDoubleDistance(page);
    edit->setMinimumWidth(90);
    auto* unit = new LabelDistanceUnit(page);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(unit, row, 2);
    edit->takeLabelText(label);
    edit->addFollower(label);
    edit->addFollower(unit);
    // The caller may pass null when it has no later use for the label. Only the width row asks for
    // it, because its text changes with the kind.
    if (labelOut)
        *labelOut = label;
    return edit;
}

} // namespace

DlgCutterSpecialSettings::DlgCutterSpecialSettings(QWidget* parent, Cutter* cutter) : DlgBase(parent), m_cutter(cutter)
{
    setObjectName(QStringLiteral("DlgCutterSpecialSettings"));
    setWindowTitle(CutterSpecialSettingsText::tr("Special Cutter Settings"));
    setHelpTopic(QStringLiteral("hidd_cutter_special.htm"));

    // Has to run before updateControls at the end of the constructor, which looks up the picture
    // and usage text. The maps are read with operator[], so a missing kind would silently give an
    // empty picture or text.
    setKindTexts();

    auto* layout = new QGridLayout(this);
    QButtonGroup* buttonGroup = buildTypeGroup(layout);
    buildDetailsGroup(layout);
    // The ranges can be set only after buildDetailsGroup, because until then these edits are null
    // pointers.
    for (LineEditDoubleDistance* edit :
         {m_diameter, m_width, m_layerHeight, m_nozzleDiameter, m_nozzleTip, m_beamLength, m_beamWidth})
        edit->setRange(0.0, DBL_MAX, false, true);
    // The slope height takes a different third argument from the seven sizes in the loop, so it is
    // set on its own.
    m_nozzleSlope->setRange(0.0, DBL_MAX, true, true);

    buildWarning(layout);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    // Never smaller than 640 x 360, nor than its contents.
    setMinimumSize(layout->minimumSize().expandedTo(QSize(640, 360)));
    resize(minimumSize());

    // Loading: the kind, then the sizes the cutter holds.
    bindFields();
    // Loading comes before the connections below, so checking the loaded kind's radio does not
    // start onRadioGroupType halfway through the load. The final updateControls then adapts the
    // page once, with all values in place.
    m_fields.load(*cutter);

    connect(buttonGroup, &QButtonGroup::buttonToggled, this, &DlgCutterSpecialSettings::onRadioGroupType);
    // Edited, not changed: the edit reads its new number only once it has seen the edit.
    connect(m_diameter, &QLineEdit::textEdited, this, &DlgCutterSpecialSettings::onEditSize);
    connectButtonBox(buttons);
    updateControls();
}

// The pictures and usage texts of the kinds.
void DlgCutterSpecialSettings::setKindTexts()
{
    const QString geometryOnly =
        CutterSpecialSettingsText::tr("This cutter can be selected only with geometry and bitmap operations.");
    const QString vectorOnly =
        CutterSpecialSettingsText::tr("This cutter can be selected only with vector and bitmap operations.");
    const QString hotWire = CutterSpecialSettingsText::tr(
        "This cutter can be selected only when the machine definition and the postprocessor have been set to use "
        "hot wire.");
    const QString laser = CutterSpecialSettingsText::tr(
        "This cutter can be selected only when the machine definition and the postprocessor have been set to use "
        "laser.");
    // The pictures are loaded once for every kind, so switching kinds later only looks one up.
    for (const KindRow& row : kindRows)
        m_pictures[id(row.kind)] = QPixmap(QString::fromLatin1(row.picture));
    m_usageTexts[id(SpecialCutterKind::Chainsaw)] = geometryOnly;
    m_usageTexts[id(SpecialCutterKind::Disc)] = geometryOnly;
    m_usageTexts[id(SpecialCutterKind::RoundedDisc)] = geometryOnly;
    m_usageTexts[id(SpecialCutterKind::HorCutter)] = geometryOnly;
    // Hot wire and laser get two lines: the operations they can be used with, then what the
    // machine definition and postprocessor must be set to.
    m_usageTexts[id(SpecialCutterKind::HotWire)] = geometryOnly + QLatin1Char('\n') + hotWire;
    m_usageTexts[id(SpecialCutterKind::Laser)] = vectorOnly + QLatin1Char('\n') + laser;
}

QButtonGroup* DlgCutterSpecialSettings::buildTypeGroup(QGridLayout* layout)
{
    auto* typeGroup = new QGroupBox(CutterSpecialSettingsText::tr("Type"), this);
    auto* typeLayout = new QHBoxLayout(typeGroup);
    auto* radios = new QVBoxLayout;
    auto* buttonGroup = new QButtonGroup(this);
    m_kinds = new RadioGroup(this);
    const auto addRadio = [&](const KindRow& row) {
        auto* radio = new RadioButton(CutterSpecialSettingsText::tr(row.text), typeGroup);
        radio->setObjectName(QStringLiteral("radioKind%1").arg(id(row.kind)));
        // The button's id is the enum value, so checkedKind can cast the checked id straight back
        // to a kind.
        buttonGroup->addButton(radio, id(row.kind));
        radios->addWidget(radio);
    };
    auto* milling = new QLabel(CutterSpecialSettingsText::tr("Milling cutter"), typeGroup);
    milling->setStyleSheet(QStringLiteral("font-weight: bold;"));
    radios->addWidget(milling);
    // Relies on the order of kindRows: rows 0 to 3 are the milling cutters, and rows 4 and 5, hot
    // wire and laser, go under the second heading. Adding or moving a row means changing these
    // indices too.
    for (int i = 0; i < 4; ++i)
        addRadio(kindRows[i]);
    auto* other = new QLabel(CutterSpecialSettingsText::tr("Other"), typeGroup);
    other->setStyleSheet(QStringLiteral("font-weight: bold;"));
    radios->addWidget(other);
    addRadio(kindRows[4]);
    addRadio(kindRows[5]);
    radios->addStretch(1);
    m_kinds->setButtonGroup(buttonGroup);
    typeLayout->addLayout(radios);
    m_picture = new QLabel(typeGroup);
    m_picture->setObjectName(QStringLiteral("labelPicture"));
    m_picture->setFixedSize(150, 150);
    // The picture is stretched to the fixed 150 by 150 square without keeping its proportions, so
    // a picture that is not square would look distorted.
    m_picture->setScaledContents(true);
    typeLayout->addWidget(m_picture, 0, Qt::AlignTop);
    layout->addWidget(typeGroup, 0, 0);
    return buttonGroup;
}

// The details of the milling kinds and of the laser, one page each.
void DlgCutterSpecialSettings::buildDetailsGroup(QGridLayout* layout)
{
    auto* details = new QGroupBox(CutterSpecialSettingsText::tr("Details"), this);
    auto* detailsLayout = new QVBoxLayout(details);
    m_pages = new QStackedWidget(details);
    detailsLayout->addWidget(m_pages);
    // The order of these two calls sets the page indices: the milling page becomes 0 and the laser
    // page 1, the numbers updateControls uses.
    buildCutterPage();
    buildLaserPage();
    layout->addWidget(details, 0, 1);
}

void DlgCutterSpecialSettings::buildCutterPage()
{
    auto* page0 = new QWidget(m_pages);
    auto* grid0 = new QGridLayout(page0);
    m_diameter = addDistanceRow(page0, grid0, 0, CutterSpecialSettingsText::tr("Diameter (D)"), nullptr);
    m_width = addDistanceRow(page0, grid0, 1, CutterSpecialSettingsText::tr("Thickness (T)"), &m_widthLabel);
    m_layerHeight = addDistanceRow(page0, grid0, 2, CutterSpecialSettingsText::tr("Maximum layer height (H)"), nullptr);
    m_diameter->setObjectName(QStringLiteral("editDiameter"));
    m_width->setObjectName(QStringLiteral("editWidth"));
    m_layerHeight->setObjectName(QStringLiteral("editLayerHeight"));
    // Remembered because updateControls overwrites the label with the length text for hot wire and
    // horizontal cutters and must be able to put the thickness text back.
    m_widthText = m_widthLabel->text();
    m_lengthText = CutterSpecialSettingsText::tr("Length (L)");
    // Shown in place of a number while updateControls has the edit marked as replaced.
    m_width->setReplacementText(QStringLiteral("AUTO"));
    m_swap = new CheckBox(page0);
    m_swap->setObjectName(QStringLiteral("checkSwapYZ"));
    auto* swapLabel = new LabelForCheckControl(
        CutterSpecialSettingsText::tr(
            "Swap Y and Z coordinates in the NC file,\nto use this toolpath with a vertical cutter"),
        page0);
    m_swap->setCheckLabel(swapLabel);
    grid0->addWidget(m_swap, 3, 0, Qt::AlignRight | Qt::AlignTop);
    grid0->addWidget(swapLabel, 3, 1, 1, 2);
    m_usage = new QLabel(page0);
    m_usage->setObjectName(QStringLiteral("labelUsage"));
    m_usage->setWordWrap(true);
    grid0->addWidget(m_usage, 4, 0, 1, 3);
    // Row 5 is empty and takes the spare height, which keeps the rows above it together at the
    // top.
    grid0->setRowStretch(5, 1);
    m_pages->addWidget(page0);
}

void DlgCutterSpecialSettings::buildLaserPage()
{
    auto* page1 = new QWidget(m_pages);
    auto* grid1 = new QGridLayout(page1);
    m_nozzleDiameter = addDistanceRow(page1, grid1, 0, CutterSpecialSettingsText::tr("Nozzle diameter (D)"), nullptr);
    m_nozzleSlope = addDistanceRow(page1, grid1, 1, CutterSpecialSettingsText::tr("Nozzle slope height (S)"), nullptr);
    m_nozzleTip = addDistanceRow(page1, grid1, 2, CutterSpecialSettingsText::tr("Nozzle tip diameter (T)"), nullptr);
    m_beamLength = addDistanceRow(page1, grid1, 3, CutterSpecialSettingsText::tr("Beam length (L)"), nullptr);
    m_beamWidth = addDistanceRow(page1, grid1, 4, CutterSpecialSettingsText::tr("Beam width / Kerf (B)"), nullptr);
    m_nozzleDiameter->setObjectName(QStringLiteral("editNozzleDiameter"));
    m_nozzleSlope->setObjectName(QStringLiteral("editNozzleSlope"));
    m_nozzleTip->setObjectName(QStringLiteral("editNozzleTip"));
    m_beamLength->setObjectName(QStringLiteral("editBeamLength"));
    m_beamWidth->setObjectName(QStringLiteral("editBeamWidth"));
    m_laserUsage = new QLabel(page1);
    m_laserUsage->setObjectName(QStringLiteral("labelLaserUsage"));
    m_laserUsage->setWordWrap(true);
    grid1->addWidget(m_laserUsage, 5, 0, 1, 3);
    grid1->setRowStretch(6, 1);
    m_pages->addWidget(page1);
}

void DlgCutterSpecialSettings::buildWarning(QGridLayout* layout)
{
    auto* warning = new QLabel(CutterSpecialSettingsText::tr("WARNING:"), this);
    auto* warningText = new QLabel(
        CutterSpecialSettingsText::tr(
            "For these special cutters Kelvora cannot check if the operation parameters are valid.\nSo take care:  "
            "it is possible to enter settings that will create incorrect toolpaths."),
        this);
    warningText->setWordWrap(true);
    for (QLabel* label : {warning, warningText})
        label->setStyleSheet(QStringLiteral("color : rgb(222,0,0);\nfont-weight: bold;"));
    layout->addWidget(warning, 1, 0, 1, 2);
    layout->addWidget(warningText, 2, 0, 1, 2);
}

// The cutter takes the sizes of a milling kind, or those of the laser, in one call each: the
// kind with its sizes is one hook, the laser's nozzle and beam the other.
void DlgCutterSpecialSettings::bindFields()
{
    // Both hooks load, but on storing each one tests the checked kind and just one of them writes.
    // Without these tests the second hook would overwrite what the first had set, since both
    // describe the same cutter.
    m_fields
        .hook(
            {m_kinds, m_diameter, m_width, m_layerHeight, m_swap}, {},
            [this](const Cutter& cutter) {
                m_kinds->setCheckedId(id(cutter.getSpecialCutterType()));
                // The cutter has no separate fields for these sizes: the diameter is read from its
                // shaft diameter and the layer height from its cutting length. For a laser the
                // shaft diameter is the beam width, so this hidden page then holds that number
                // until a milling kind is chosen and the sizes are refilled.
                m_diameter->setValue(cutter.getShaftDiameter());
                m_width->setValue(cutter.getSpecialCutterWidth());
                m_layerHeight->setValue(cutter.getCuttingLength());
                m_swap->setValue(cutter.isHorizontalWithSwapYZ());
            },
            [this](Cutter& cutter) {
                // Asks the radio group and not the cutter, which still has its old kind at this
                // point.
                const SpecialCutterKind kind = checkedKind();
                if (kind != SpecialCutterKind::Laser)
                    cutter.setSpecial(kind, m_diameter->value(), m_width->value(), m_layerHeight->value(),
                                      m_swap->isChecked());
            },
            {})
        .hook(
            {m_nozzleDiameter, m_nozzleSlope, m_nozzleTip, m_beamLength, m_beamWidth}, {},
            [this](const Cutter& cutter) {
                // Fills all five laser edits, from the prototype if the cutter is not a laser. The
                // lines after it then replace the three nozzle values, so only beam length and
                // beam width keep the prototype's numbers.
                loadLaser(cutter.isLaser() ? cutter : m_prototypes[id(SpecialCutterKind::Laser)]);
                // The nozzle comes from the cutter itself even when it is not a laser yet.
                const double nozzle = std::max(cutter.getLaserNozzleTotalDiameter(), cutter.getShaftDiameter());
                m_nozzleDiameter->setValue(nozzle);
                m_nozzleSlope->setValue(cutter.getLaserNozzleSlopeHeight());
                // Keeps the tip between the shaft diameter and the nozzle diameter. With a shaft
                // of 6 and both nozzle diameters at 0, the nozzle becomes 6, and the tip is raised
                // to 6 and stays there.
                m_nozzleTip->setValue(
                    std::min(std::max(cutter.getLaserNozzleTipDiameter(), cutter.getShaftDiameter()), nozzle));
            },
            [this](Cutter& cutter) {
                // The beam width comes first and the beam length second, the reverse of their
                // order on the page. All five edits are of one type, so swapped arguments would
                // still compile.
                if (checkedKind() == SpecialCutterKind::Laser)
                    cutter.setLaser(m_beamWidth->value(), m_beamLength->value(), m_nozzleDiameter->value(),
                                    m_nozzleSlope->value(), m_nozzleTip->value());
            },
            {});
}

void DlgCutterSpecialSettings::loadLaser(const Cutter& source)
{
    // Keeps beam width <= tip <= nozzle diameter, where the source's shaft diameter is the beam
    // width. For a total of 4, a tip of 1 and a shaft of 2, the nozzle is 4 and the tip rises to
    // 2; a tip of 9 would be cut back to 4.
    const double nozzle = std::max(source.getLaserNozzleTotalDiameter(), source.getShaftDiameter());
    m_nozzleDiameter->setValue(nozzle);
    m_nozzleSlope->setValue(source.getLaserNozzleSlopeHeight());
    m_nozzleTip->setValue(std::min(std::max(source.getLaserNozzleTipDiameter(), source.getShaftDiameter()), nozzle));
    m_beamLength->setValue(source.getFreeLength());
    m_beamWidth->setValue(source.getShaftDiameter());
}

SpecialCutterKind DlgCutterSpecialSettings::checkedKind() const
{
    // A negative id means that no radio is checked. It counts as chainsaw, because the result is
    // used as an array index and must not be negative.
    const int checked = m_kinds->checkedId();
    return checked < 0 ? SpecialCutterKind::Chainsaw : static_cast<SpecialCutterKind>(checked);
}

void DlgCutterSpecialSettings::onRadioGroupType(QAbstractButton* /*button*/, bool checked)
{
    // The group signals twice for one click, for the button switched off and for the one switched
    // on. Only the second carries the new choice.
    if (!checked)
        return;
    const SpecialCutterKind kind = checkedKind();
    // If the chosen kind is the one the cutter already has, its stored sizes come back; otherwise
    // the prototype supplies them. Typed sizes do not survive a switch: edit a disc's diameter,
    // choose laser and then disc again, and the edit shows the cutter's stored diameter.
    const Cutter& source = m_cutter->getSpecialCutterType() == kind ? *m_cutter : m_prototypes[id(kind)];
    // A replaced edit ignores new values; updateControls replaces it again where the kind says.
    m_width->setReplaced(false, true);
    if (kind == SpecialCutterKind::Laser) {
        loadLaser(source);
    } else {
        m_diameter->setValue(source.getShaftDiameter());
        m_width->setValue(source.getSpecialCutterWidth());
        // Left out for hot wire and horizontal cutters, as updateControls sets their layer height
        // from the diameter.
        if (!source.isHotWireOrHorizontal())
            m_layerHeight->setValue(source.getCuttingLength());
    }
    // Must come after the sizes are set, since it may copy the new diameter into the layer height.
    updateControls();
}

// Connected to the diameter alone. For a hot wire or horizontal cutter, typing 12 over 8 has to
// change the disabled layer height from 8 to 12 as well; for the other kinds the call just sets
// the same states again.
void DlgCutterSpecialSettings::onEditSize()
{
    updateControls();
}

void DlgCutterSpecialSettings::updateControls()
{
    const SpecialCutterKind kind = checkedKind();
    const bool laser = kind == SpecialCutterKind::Laser;
    m_pages->setCurrentIndex(laser ? 1 : 0);
    // With the laser page in front, the milling page is left as it is. Its labels and states are
    // set again as soon as a milling kind is chosen.
    if (!laser) {
        if (isHotWireOrHorizontal(kind)) {
            m_widthLabel->setText(m_lengthText);
            m_width->setEnabled(false);
            m_width->setReplaced(true, true);
            m_layerHeight->setEnabled(false);
            // The edit is disabled, so this copy is its only source, and it is the number
            // setSpecial receives on storing.
            m_layerHeight->setValue(m_diameter->value());
        } else {
            m_widthLabel->setText(m_widthText);
            m_width->setReplaced(false, true);
            m_width->setEnabled(true);
            m_layerHeight->setEnabled(true);
        }
        // Messages about the edit should use the name now on screen, so its label text has to
        // change together with the label.
        m_width->setLabelText(m_widthLabel->text());
        m_swap->setVisible(kind == SpecialCutterKind::HorCutter);
    }
    (laser ? m_laserUsage : m_usage)->setText(m_usageTexts[id(kind)]);
    const QPixmap& picture = m_pictures[id(kind)];
    m_picture->setPixmap(picture);
}

// The only place where this dialog changes the cutter; until then the controls alone hold the
// edits.
void DlgCutterSpecialSettings::storeData()
{
    m_fields.store(*m_cutter);
}

} // namespace kelvora
