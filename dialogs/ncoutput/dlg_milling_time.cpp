/*
 * Shows the figures of a machining time estimate that the caller has already worked out. The
 * constructor turns them into text once, as rows of a grid beside a clock picture, so later
 * changes to the part do not reach an open dialog. The correction factor is read from the part's
 * machine only to be quoted in a label. What the user can change is the check box, whose state
 * goes through Messenger as soon as it is clicked, without waiting for the dialog to close.
 */
#include "dialogs/ncoutput/dlg_milling_time.h"

#include "drivers/milling_machine.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/toolkit_resources.h"
#include "ui/toolkit/txt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct MillingTimeText {
    Q_DECLARE_TR_FUNCTIONS(DlgMillingTime)
};

const QString millingTimeGeometryKey = QStringLiteral("DlgMillingTime");
const QString alwaysShowKey = QStringLiteral("ShowMachiningTimeOnCalculate");

// Walks from the part to its project and on to the machine; a null at any step gives 1.0, which
// the dialog shows as "1.00".
double correctionFactor(const Part* part)
{
    const KvProject* project = part ? part->project() : nullptr;
    const MillingMachine* machine = project ? project->millingMachine() : nullptr;
    return machine ? machine->getMillingTimeCorrectionFactor() : 1.0;
}

} // namespace

QString machiningLengthText(std::int64_t lengthMm)
{
    const Preferences* preferences = activePreferences();
    const double shown = preferences ? preferences->toDisplayDistance(double(lengthMm)) : double(lengthMm);
    // A whole number that does not claim less than was measured; the epsilon keeps an exact
    // conversion (25.4 mm to 1 inch) from rounding up by a unit.
    const double rounded = std::ceil(shown - 1e-9);
    // 100 mm shown in inches is 3.937 and becomes 4. A length of 0 gives ceil(-1e-9), a negative
    // zero, which the cast to an integer turns into a plain 0.
    return QString::number(static_cast<long long>(rounded)) + ' '
           + QString::fromStdString(::Txt::getDistanceUnitName());
}

DlgMillingTime::DlgMillingTime(Part* part, int numberOfOperations, std::int64_t totalLength,
                               std::int64_t theoreticalTime, std::int64_t estimatedTime, QWidget* parent)
    : DlgBase(parent), m_part(part), m_numberOfOperations(numberOfOperations), m_totalLength(totalLength),
      m_theoreticalTime(theoreticalTime), m_estimatedTime(estimatedTime)
{
    setHelpTopic(QStringLiteral("hidd_estimate_machining_time.htm"));
    setObjectName(QStringLiteral("DlgMillingTime"));
    setWindowTitle(MillingTimeText::tr("Estimated Machining Time"));
    resize(500, 220);
    setMinimumSize(500, 220);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* clock = new QLabel(this);
    clock->setObjectName(QStringLiteral("clock"));
    clock->setFixedSize(98, 128);
    clock->setScaledContents(true);
    clock->setMargin(0);
    ensureToolkitResources();
    clock->setPixmap(QPixmap(QStringLiteral(":/gfx/misc/machining_time_clock.png")));
    // The clock spans the four rows of column 0. Columns 1 and 3 hold only fixed gaps, so labels
    // go in column 2 and values in column 4.
    grid->addWidget(clock, 0, 0, 4, 1);
    grid->addItem(new QSpacerItem(5, 5, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1);
    grid->addItem(new QSpacerItem(5, 5, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 3);

    // Returns the label and the value so that a caller can adjust either one afterwards. The
    // object name given to the value is what valueLabel() searches for.
    const auto addRow = [&](int row, const char* labelName, const QString& text, const char* valueName,
                            const QString& value) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        auto* shown = new QLabel(value, this);
        shown->setObjectName(QLatin1String(valueName));
        grid->addWidget(label, row, 2);
        grid->addWidget(shown, row, 4);
        grid->setRowStretch(row, 1);
        return std::pair{label, shown};
    };
    addRow(0, "labelNumOper", MillingTimeText::tr("Number of Operations"), "numberOfOperations",
           QString::number(numberOfOperations))
        .second->setMinimumWidth(90);
    addRow(1, "labelTotalLen", MillingTimeText::tr("Total length of Toolpath"), "totalLengthToolpath",
           machiningLengthText(totalLength));
    addRow(2, "labelTheoreticalTime", MillingTimeText::tr("Theoretical Machining Time"), "theoreticalTime",
           ::Txt::formatDuration(theoreticalTime));
    // The estimated time is shown as passed in and is not multiplied by the factor here; the
    // caller must have applied it already, or text and figure disagree.
    const auto [estimateLabel, estimate] = addRow(
        3, "labelEstimatedTime",
        MillingTimeText::tr("For your machine the correction factor is %1, so the estimated real Machining Time is")
            .arg(correctionFactor(part), 0, 'f', 2),
        "estimatedTime", ::Txt::formatDuration(estimatedTime));
    estimateLabel->setWordWrap(true);
    estimateLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    estimate->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    m_alwaysShow = new QCheckBox(MillingTimeText::tr("Always show this dialog after calculating toolpaths"), this);
    m_alwaysShow->setObjectName(QStringLiteral("alwaysShowAfterToolspaths"));
    layout->addWidget(m_alwaysShow);

    restoreWindowGeometry(millingTimeGeometryKey);
    m_alwaysShow->setChecked(Messenger::readAlwaysShowFlag(alwaysShowKey));
    // clicked is emitted for the user's clicks but not for setChecked(), so showing the stored
    // state does not write it back.
    connect(m_alwaysShow, &QCheckBox::clicked, this, &DlgMillingTime::rememberShowAfterCalculating);
    // Close has the reject role, so it arrives as rejected; there is no accept button to connect.
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgBase::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgBase::onHelp);
}

// Finds a label by the object name set in the constructor, such as "estimatedTime"; an unknown
// name gives null.
QLabel* DlgMillingTime::valueLabel(const char* objectName) const
{
    return findChild<QLabel*>(QLatin1String(objectName));
}

void DlgMillingTime::rememberShowAfterCalculating(bool checked)
{
    Messenger::writeAlwaysShowFlag(alwaysShowKey, checked);
}

void DlgMillingTime::closeEvent(QCloseEvent* event)
{
    // Uses the key the constructor restores from; the two have to stay the same for the window to
    // reopen where it was.
    saveWindowGeometry(millingTimeGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
