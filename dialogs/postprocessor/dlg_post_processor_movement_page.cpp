#include "dialogs/postprocessor/dlg_post_processor_movement_page.h"

#include "dialogs/postprocessor/post_processor_page_binding.h"
#include "drivers/nc_number_format.h"
#include "drivers/post_processor.h"
#include "nc/nc_example.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

namespace kelvora {

namespace {

struct MovementPageText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorMovementPage)
};

constexpr const char* kAxisLetters = "XYZAB";
constexpr double kExampleValues[5] = {1.0, 2.0, 3.0, 4.0, 5.0};

void replaceLetter(std::string& text, char letter, const std::string& by)
{
    std::string result;
    for (char c : text) {
        if (c == letter || c == letter + ('a' - 'A'))
            result += by;
        else
            result += c;
    }
    text = result;
}

} // namespace

DlgPostProcessorMovementPage::DlgPostProcessorMovementPage(DlgPostProcessor* dialog, PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorMovementPage"));
    setWindowTitle(MovementPageText::tr("Movement"));
    setHelpTopic(QStringLiteral("#hidd_postprocessor_movement"));
    setupControls();
    loadData();
}

void DlgPostProcessorMovementPage::setupControls()
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(2, 1);
    m_startCommand = commandEdit("editStartCommand");
    grid->addWidget(new QLabel(MovementPageText::tr("Start command"), this), 0, 0);
    grid->addWidget(m_startCommand, 0, 1);
    m_onlyForFirst = new QCheckBox(MovementPageText::tr("Only for first movement"), this);
    m_onlyForFirst->setObjectName(QStringLiteral("checkOnlyForFirst"));
    grid->addWidget(m_onlyForFirst, 0, 2);

    auto* group = new QGroupBox(MovementPageText::tr("Coordinates"), this);
    auto* groupGrid = new QGridLayout(group);
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(2);
    table->setVerticalSpacing(6);
    const QString heads[5] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("(A)"),
                              QStringLiteral("(B)")};
    for (int axis = 0; axis < 5; ++axis)
        table->addWidget(new QLabel(heads[axis], group), 0, axis + 1, Qt::AlignHCenter);
    auto* positionsLabel = new QLabel(MovementPageText::tr("Positions"), group);
    auto* decimalsLabel = new QLabel(MovementPageText::tr("Decimals"), group);
    const QString rows[6] = {MovementPageText::tr("Start command"),
                             positionsLabel->text(),
                             decimalsLabel->text(),
                             MovementPageText::tr("Factor"),
                             MovementPageText::tr("End command"),
                             MovementPageText::tr("Default")};
    table->addWidget(new QLabel(rows[0], group), 1, 0);
    table->addWidget(positionsLabel, 2, 0);
    table->addWidget(decimalsLabel, 3, 0);
    for (int row = 3; row < 6; ++row)
        table->addWidget(new QLabel(rows[row], group), row + 1, 0);
    for (int axis = 0; axis < 5; ++axis) {
        const std::string letter(1, kAxisLetters[axis]);
        m_axisStart[axis] = commandEdit(("edit" + letter + "StartCommand").c_str());
        m_positions[axis] = intEdit(("edit" + letter + "Positions").c_str(), 0, 12, positionsLabel);
        m_decimals[axis] = intEdit(("edit" + letter + "Decimals").c_str(), 0, 10, decimalsLabel);
        m_factors[axis] = factorEdit(("edit" + letter + "Factor").c_str(), 6);
        m_axisEnd[axis] = commandEdit(("edit" + letter + "EndCommand").c_str());
        m_defaults[axis] = commandEdit(("edit" + letter + "Default").c_str());
        QWidget* column[6] = {m_axisStart[axis], m_positions[axis], m_decimals[axis],
                              m_factors[axis],   m_axisEnd[axis],   m_defaults[axis]};
        for (int row = 0; row < 6; ++row) {
            column[row]->setFixedWidth(40);
            table->addWidget(column[row], row + 1, axis + 1);
        }
    }
    groupGrid->addLayout(table, 0, 0, 1, 2);

    auto* options = new QGridLayout;
    m_onlyIfChanged = new QCheckBox(MovementPageText::tr("Write only if changed"), group);
    m_onlyIfChanged->setObjectName(QStringLiteral("checkOnlyIfChanged"));
    m_signPositive = new QCheckBox(MovementPageText::tr("Also sign positive values"), group);
    m_signPositive->setObjectName(QStringLiteral("checkSignPositive"));
    m_skipZeroes = new QCheckBox(MovementPageText::tr("Skip trailing zeroes"), group);
    m_skipZeroes->setObjectName(QStringLiteral("checkSkipZeroes"));
    options->addWidget(m_onlyIfChanged, 0, 0, 1, 2);
    options->addWidget(m_signPositive, 1, 0, 1, 2);
    options->addWidget(m_skipZeroes, 2, 0, 1, 2);
    m_separator = commandEdit("editSeparator");
    options->addWidget(new QLabel(MovementPageText::tr("Separator"), group), 3, 0);
    options->addWidget(m_separator, 3, 1);
    m_order = new LineEditStdString(this);
    m_order->setObjectName(QStringLiteral("editOrder"));
    m_order->setRegularExpression(
        QRegularExpression(QStringLiteral("^[XYZAB+]*$"), QRegularExpression::CaseInsensitiveOption));
    m_order->setUpperCase();
    m_order->setMaxLength(10);
    auto* orderLabel = new QLabel(MovementPageText::tr("Order/Required"), group);
    orderLabel->setWordWrap(true);
    options->addWidget(orderLabel, 4, 0);
    options->addWidget(m_order, 4, 1);
    m_distanceUnit = new ComboBoxWithIDs(this);
    m_distanceUnit->setObjectName(QStringLiteral("comboDistanceUnit"));
    m_distanceUnit->addItem(::Txt::getDistanceUnitTextFor(false), 0);
    m_distanceUnit->addItem(::Txt::getDistanceUnitTextFor(true), 1);
    options->addWidget(new QLabel(MovementPageText::tr("Distance unit"), group), 5, 0);
    options->addWidget(m_distanceUnit, 5, 1);
    m_angleUnit = new ComboBoxWithIDs(this);
    m_angleUnit->setObjectName(QStringLiteral("comboAngleUnit"));
    for (int code : {0, 1})
        m_angleUnit->addItem(::Txt::getAngleUnitName(code), code);
    options->addWidget(new QLabel(MovementPageText::tr("Angle unit"), group), 6, 0);
    options->addWidget(m_angleUnit, 6, 1);
    groupGrid->addLayout(options, 1, 0);
    grid->addWidget(group, 1, 0, 1, 3);

    m_endCommand = commandEdit("editEndCommand");
    grid->addWidget(new QLabel(MovementPageText::tr("End command"), this), 2, 0);
    grid->addWidget(m_endCommand, 2, 1);
    grid->setRowStretch(3, 1);
    m_example = addExampleRow(grid, 4, 3);
    bindFields();
}

void DlgPostProcessorMovementPage::bindFields()
{
    bindPath(
        m_fields, m_startCommand, [](auto& r) -> auto& { return r.movement.startCommand; });
    bindPath(
        m_fields, m_onlyForFirst, [](auto& r) -> auto& { return r.movement.useCommandOnlyForFirstMovement; });
    bindPath(
        m_fields, m_endCommand, [](auto& r) -> auto& { return r.movement.endCommand; });
    for (std::size_t axis = 0; axis < 5; ++axis) {
        bindPath(
            m_fields, m_axisStart[axis], [axis](auto& r) -> auto& { return r.axes[axis].valueStartCommand; });
        bindPath(
            m_fields, m_decimals[axis], [axis](auto& r) -> auto& { return r.axes[axis].numberOfDecimals; });
        bindPath(
            m_fields, m_positions[axis], [axis](auto& r) -> auto& { return r.axes[axis].numberOfPositions; });
        bindPath(
            m_fields, m_factors[axis], [axis](auto& r) -> auto& { return r.axes[axis].factor; });
        bindPath(
            m_fields, m_axisEnd[axis], [axis](auto& r) -> auto& { return r.axes[axis].valueEndCommand; });
        bindPath(
            m_fields, m_defaults[axis], [axis](auto& r) -> auto& { return r.axes[axis].valueDefault; });
    }
    bindPath(
        m_fields, m_onlyIfChanged, [](auto& r) -> auto& { return r.coordinates.writeOnlyIfChanged; });
    bindPath(
        m_fields, m_signPositive, [](auto& r) -> auto& { return r.coordinates.signAlways; });
    bindPath(
        m_fields, m_skipZeroes, [](auto& r) -> auto& { return r.coordinates.skipTrailingZeros; });
    bindPath(
        m_fields, m_separator, [](auto& r) -> auto& { return r.coordinates.separator; });
    bindPath(
        m_fields, m_order, [](auto& r) -> auto& { return r.order; });
    bindStoredCode(
        m_fields, m_distanceUnit, [](auto& r) -> auto& { return r.coordinates.unit; });
    bindStoredCode(
        m_fields, m_angleUnit, [](auto& r) -> auto& { return r.coordinates.angleUnit; });
}

PostProcessorMovementRecords DlgPostProcessorMovementPage::records() const
{
    const PostProcessor& pp = *postProcessor();
    PostProcessorMovementRecords r{pp.movement(), {}, pp.coordinateOptions(), pp.getOrder()};
    for (int axis = 0; axis < 5; ++axis)
        r.axes[static_cast<std::size_t>(axis)] = pp.axisSettings(axis);
    return r;
}

void DlgPostProcessorMovementPage::loadData()
{
    m_fields.load(records());
}

std::string DlgPostProcessorMovementPage::formatCoordinate(double value, int positions, int decimals,
                                                           double factor) const
{
    ExampleCoordinateStyle style;
    style.signAlways = m_signPositive->isChecked();
    style.skipTrailingZeros = m_skipZeroes->isChecked();
    const int c = decimalCharacter();
    style.decimalCharacter = c == ',' ? ',' : '.';
    return formatExampleCoordinate(value, positions, decimals, factor, style);
}

std::string DlgPostProcessorMovementPage::word(int axis, double value) const
{
    return formatCoordinate(value, m_positions[axis]->value(), m_decimals[axis]->value(), m_factors[axis]->value())
           + m_axisEnd[axis]->value();
}

QString DlgPostProcessorMovementPage::buildMovementExample(bool hotWire, const std::string& zCharacter,
                                                           const std::string& xSlaveCharacter,
                                                           const std::string& zSlaveCharacter) const
{
    const std::string order = m_order->value();
    if (!isValidOrder(order))
        return {};
    std::string starts[5];
    for (int axis = 0; axis < 5; ++axis)
        starts[axis] = m_axisStart[axis]->value();
    std::string xSlaveStart = starts[0];
    std::string zSlaveStart = starts[2];
    if (hotWire) {
        if (!xSlaveCharacter.empty())
            replaceLetter(xSlaveStart, 'X', xSlaveCharacter);
        if (!zSlaveCharacter.empty())
            replaceLetter(zSlaveStart, 'Z', zSlaveCharacter);
        if (!zCharacter.empty())
            replaceLetter(starts[2], 'Z', zCharacter);
    }
    std::string words[5];
    for (int axis = 0; axis < 5; ++axis)
        words[axis] = starts[axis] + word(axis, kExampleValues[axis]);

    std::string text = m_startCommand->value();
    const std::string separator = m_separator->value();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            text += separator;
        const char c = order[i];
        if (c == '+')
            continue;
        const int axis = static_cast<int>(std::string_view(kAxisLetters).find(c));
        if (!hotWire) {
            text += words[axis];
        } else if (c == 'X') {
            text += words[0];
            if (!xSlaveCharacter.empty())
                text += xSlaveStart + word(0, kExampleValues[0]);
        } else if (c == 'Z') {
            text += words[2];
            if (!zSlaveCharacter.empty())
                text += zSlaveStart + word(2, kExampleValues[2]);
        } else if (c == 'A') {
            text += words[3];
        }
    }
    text += m_endCommand->value();
    return QString::fromStdString(quoteText(substituteExample(text, false, -1)));
}

bool DlgPostProcessorMovementPage::isStartCommandLinear() const
{
    return PostProcessor::isLinearMovementCommand(m_startCommand->value());
}

void DlgPostProcessorMovementPage::updateExample()
{
    m_example->setText(buildMovementExample(false, {}, {}, {}));
}

bool DlgPostProcessorMovementPage::checkValues(bool showMessages, bool)
{
    LineEdit* failed = nullptr;
    QString message;
    if (!isValidOrder(m_order->value())) {
        failed = m_order;
        message = MovementPageText::tr(
            "An invalid coordinates order was specified! Each coordinate type (X,Y,Z,A and B) must "
            "have one occurence.");
    } else {
        for (LineEditStdString* edit : m_defaults)
            if (!isValidAxisDefault(edit->value())) {
                failed = edit;
                message =
                    MovementPageText::tr("One or more default fields contain a wrong value. The default fields should "
                                         "contain a number or a double quoted text string.");
                break;
            }
    }
    if (!failed)
        return true;
    if (showMessages) {
        Messenger::warning(this, message, errorCaption());
        failed->focusAndSelect();
    }
    return false;
}

void DlgPostProcessorMovementPage::store(bool)
{
    PostProcessor& pp = *postProcessor();
    PostProcessorMovementRecords r = records();
    m_fields.store(r);
    pp.setMovement(r.movement.startCommand, r.movement.endCommand, r.movement.useCommandOnlyForFirstMovement);
    pp.setOrder(r.order);
    const PostProcessorCoordinateOptions& c = r.coordinates;
    pp.setCoordinateOptions(c.writeOnlyIfChanged, c.signAlways, c.skipTrailingZeros, c.separator, enumCode(c.unit),
                            enumCode(c.angleUnit));
    for (int axis = 0; axis < 5; ++axis) {
        const PostProcessorAxisFormat& a = r.axes[static_cast<std::size_t>(axis)];
        pp.setAxisFormat(axis, a.valueStartCommand, a.valueEndCommand, a.numberOfPositions, a.numberOfDecimals,
                         a.factor, a.valueDefault);
    }
}

} // namespace kelvora
