/*
 * Lets the user edit the preference colours through small swatches, in two groups with one swatch
 * per role and a grid with several per operation. Constant tables describe the rows; setupControls
 * turns them into swatches filed under their role number, and bindFields then walks the role
 * numbers and ties each swatch to its getter and setter. The swatches must therefore exist before
 * they are bound, and be bound before they are loaded. Signals are connected last, so that filling
 * in the stored colours does not count as a change by the user.
 */
#include "dialogs/preferences/dlg_preferences_colors_page.h"

#include "dialogs/preferences/preferences_field_defaults.h"
#include "ui/toolkit/small_widgets.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesColorsPageText {
    // The QT_TRANSLATE_NOOP entries below must name this same context, or tr finds no translation
    // for them and shows the source text.
    Q_DECLARE_TR_FUNCTIONS(DlgPreferencesColorsPage)
};

using Role = Preferences::ColorRole;
using SetRole = Preferences::ColorSetRole;

// One label with one swatch. The role decides which colour is edited; the object name need not
// resemble it, as with Role::Segment and "colorMaterialBlock". The label is kept untranslated,
// because QT_TRANSLATE_NOOP only marks it, and goes through tr when the row is built.
struct SingleRow {
    Role role;
    const char* object;
    const char* label;
};

// The rows of the "General" and "Parts" groups, in shown order.
constexpr SingleRow generalRows[] = {
    {Role::Background, "colorBackground", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Background")},
    {Role::Title, "colorTitle", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Title")},
    {Role::Orientator, "colorOrientator", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "View orientator")},
    {Role::WorkingArea, "colorWorkingArea", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Working area")},
    {Role::VectorData, "colorVectorData", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Vector curves")},
    {Role::Selection, "colorSelection", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Curves/tabs selected")},
    {Role::Hovering, "colorHovering", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Curves/tabs mouseover")},
    {Role::GeometryWireframe, "colorGeometryWireframe",
     QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Geometry wireframe")},
    {Role::GeometryRendered, "colorGeometryRendered",
     QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Geometry rendered")},
    {Role::GeometryPoints, "colorGeometryPoints", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Geometry points")},
};
// Together with generalRows this has to cover each role below Preferences::colorCount once:
// bindFields takes a swatch for every one of them, and a role listed twice would keep only the
// later swatch.
constexpr SingleRow partRows[] = {
    {Role::Segment, "colorMaterialBlock", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Material block")},
    {Role::SupportTabs, "colorPartSupportTabs", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Geometry support tabs")},
    {Role::OriginOrientator, "colorWorkpieceZeropoint",
     QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Workpiece zero-point")},
    {Role::CadZeropoint, "colorCadZeropoint", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Untranslated zero-point")},
    {Role::PartSimulation, "colorPartSimulation", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Simulation")},
};

// One label with a swatch for each entry of a colour set, so a row edits Preferences::colorSetSize
// colours.
struct SetRow {
    SetRole role;
    const char* object; // swatches object_1 to object_4
    const char* label;
};
// The same rule holds here for the set roles below Preferences::colorSetCount, since bindFields
// visits them all.
constexpr SetRow operationRows[] = {
    {SetRole::Subsegment, "colorOperArea", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Area to be machined")},
    {SetRole::ZGrid, "colorOperZGrid", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Z-Grid")},
    {SetRole::ZGridRendered, "colorOperZGridRend", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Rendered Z-Grid")},
    {SetRole::Toolpath, "colorOperToolpath", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Toolpath")},
    {SetRole::ToolpathReduced, "colorOperReduced", QT_TRANSLATE_NOOP("DlgPreferencesColorsPage", "Reduced feedrate")},
};

// Alpha is left out on the way to the swatch.
QColor toQColor(const Rgba& colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

// A colour coming from a swatch is always opaque: (10, 20, 30) becomes {10, 20, 30, 255}.
Rgba toRgba(const QColor& colour)
{
    return Rgba{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                static_cast<std::uint8_t>(colour.blue()), 255};
}

ColorBox* makeSwatch(QWidget* parent, const QString& name)
{
    auto* swatch = new ColorBox(parent);
    swatch->setObjectName(name);
    swatch->setFixedSize(15, 15);
    swatch->setFrameShape(QFrame::StyledPanel);
    return swatch;
}

} // namespace

DlgPreferencesColorsPage::DlgPreferencesColorsPage(DlgPreferences* dialog, Preferences* preferences)
    : DlgPreferencesPropertyPage(dialog, preferences)
{
    setHelpTopic(QStringLiteral("#hidd_preferences_colors"));
    setupControls();
    // Has to stay between the two neighbouring calls: the bindings are made at the end of
    // setupControls, and a swatch that reports a change while loading must not yet reach
    // setColorSettingsModified.
    loadData();
    connectSignals();
}

void DlgPreferencesColorsPage::setupControls()
{
    setObjectName(QStringLiteral("DlgPreferencesColorsPage"));
    setWindowTitle(PreferencesColorsPageText::tr("Colors"));
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    // The rows parameter is generic because the two tables are arrays of different length, and so
    // of different type.
    const auto singleGroup = [this](const QString& title, const char* object, const auto& rows) {
        auto* group = new QGroupBox(title, this);
        group->setObjectName(QLatin1String(object));
        auto* grid = new QGridLayout(group);
        int row = 0;
        for (const SingleRow& entry : rows) {
            grid->addWidget(new QLabel(PreferencesColorsPageText::tr(entry.label), group), row, 0);
            ColorBox* swatch = makeSwatch(group, QLatin1String(entry.object));
            grid->addWidget(swatch, row++, 1, Qt::AlignRight);
            // Filed by role and not by row, so the tables can be reordered without touching
            // bindFields.
            m_single[static_cast<std::size_t>(entry.role)] = swatch;
        }
        return group;
    };
    outer->addWidget(singleGroup(PreferencesColorsPageText::tr("General"), "groupBox", generalRows), 0, 0, 2, 1);
    outer->addWidget(singleGroup(PreferencesColorsPageText::tr("Parts"), "groupBox_3", partRows), 0, 1);

    auto* operations = new QGroupBox(PreferencesColorsPageText::tr("Operations"), this);
    operations->setObjectName(QStringLiteral("groupBox_2"));
    auto* grid = new QGridLayout(operations);
    // Four texts for the loop below, so colorSetSize must not exceed 4 unless headers are added.
    const QString headers[] = {PreferencesColorsPageText::tr("1st"), PreferencesColorsPageText::tr("2nd"),
                               PreferencesColorsPageText::tr("3rd"), PreferencesColorsPageText::tr("4th")};
    for (int column = 0; column < Preferences::colorSetSize; ++column)
        grid->addWidget(new QLabel(headers[column], operations), 0, column + 1, Qt::AlignCenter);
    // Row 0 holds the headers and column 0 the labels, so swatches start at row 1, column 1. The
    // toolpath entry, fourth in the table, sits in grid row 4.
    int row = 1;
    for (const SetRow& entry : operationRows) {
        grid->addWidget(new QLabel(PreferencesColorsPageText::tr(entry.label), operations), row, 0);
        for (int column = 0; column < Preferences::colorSetSize; ++column) {
            // Object names count from 1 while the set index counts from 0: index 2 of
            // "colorOperZGrid" is named "colorOperZGrid_3".
            ColorBox* swatch =
                makeSwatch(operations, QStringLiteral("%1_%2").arg(QLatin1String(entry.object)).arg(column + 1));
            grid->addWidget(swatch, row, column + 1, Qt::AlignCenter);
            m_sets[static_cast<std::size_t>(entry.role)][static_cast<std::size_t>(column)] = swatch;
        }
        ++row;
    }
    outer->addWidget(operations, 1, 1);
    m_btnRestoreDefaults = new QPushButton(PreferencesColorsPageText::tr("Use Kelvora Defaults"), this);
    m_btnRestoreDefaults->setObjectName(QStringLiteral("btnRestoreDefaults"));
    outer->addWidget(m_btnRestoreDefaults, 2, 0);
    outer->setColumnStretch(0, 3);
    outer->setColumnStretch(1, 4);
    // Row 3 holds nothing and takes the spare height, which keeps the groups and the button
    // together at the top.
    outer->setRowStretch(3, 1);
    storeInitialSize();
    // Comes last because it reads the swatch arrays filled above.
    bindFields();
}

// Each swatch holds one colour of the preferences: a single role, or one entry of a set.
void DlgPreferencesColorsPage::bindFields()
{
    // Wraps a getter and setter that work in Rgba so that the swatch side deals in QColor. The
    // same getter supplies the shown colour and the argument of metricDefault, so the two cannot
    // refer to different colours.
    const auto bindSwatch = [this](ColorBox* swatch, auto get, auto set) {
        const auto shown = [get](const Preferences& p) { return toQColor(get(p)); };
        m_fields.bind(
            swatch, shown, [set](Preferences& p, const QColor& colour) { set(p, toRgba(colour)); },
            metricDefault(shown));
    };
    for (int role = 0; role < Preferences::colorCount; ++role) {
        const auto r = static_cast<Role>(role);
        // The role is captured by value because these functions run after the loop has ended, for
        // instance from loadData; a reference to it would dangle by then.
        bindSwatch(
            m_single[static_cast<std::size_t>(role)], [r](const Preferences& p) { return p.color(r); },
            [r](Preferences& p, auto rgba) { p.setColor(r, rgba); });
    }
    for (int set = 0; set < Preferences::colorSetCount; ++set)
        for (int index = 0; index < Preferences::colorSetSize; ++index) {
            const auto s = static_cast<SetRole>(set);
            // The set and the index are both copied for the same reason. Note that setColorOfSet
            // takes the index after the colour, while colorOfSet takes it straight after the role.
            bindSwatch(
                m_sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(index)],
                [s, index](const Preferences& p) { return p.colorOfSet(s, index); },
                [s, index](Preferences& p, auto rgba) { p.setColorOfSet(s, rgba, index); });
        }
}

void DlgPreferencesColorsPage::loadData()
{
    m_fields.load(*preferences());
}

void DlgPreferencesColorsPage::connectSignals()
{
    // The search covers all levels below the page, so swatches inside the group boxes are found
    // without going through the tables. The slot ignores the new colour and only raises a flag,
    // which stays up even if the user picks the old colour again.
    for (ColorBox* swatch : findChildren<ColorBox*>())
        connect(swatch, &ColorBox::valueChanged, preferencesDialog(), &DlgPreferences::setColorSettingsModified);
    // Runs the inherited setDefaults, which works on this page's bound fields and leaves the other
    // tabs alone.
    connect(m_btnRestoreDefaults, &QPushButton::clicked, this, &DlgPreferencesColorsPage::setDefaults);
}

} // namespace kelvora
