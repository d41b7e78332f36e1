/*
 * Edits two integers in a settings store: the next program number and its count of digits. The two
 * are linked, since the digit count sets the largest number the edit accepts, and
 * updateProgNrMax() renews that range whenever the spin box changes. Loading and storing both go
 * through the field binding, which reaches the store through settings(). That is either the store
 * passed to the constructor or one the dialog creates and owns.
 */
#include "dialogs/ncoutput/dlg_nc_prog_number.h"

#include "foundation/settings/settings.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct ProgNumberText {
    Q_DECLARE_TR_FUNCTIONS(DlgNcProgNumber)
};

const QString progNumberGeometryKey = QStringLiteral("DlgNcProgNumber");
constexpr const char* nextNumberKey = "NCNextProgNumber";
constexpr const char* digitsKey = "NCProgNrNumDigits";
constexpr int minDigits = 1;
// Nine digits is also the limit of updateProgNrMax(): 10^9 fits in a 32-bit int, 10^10 does not.
constexpr int maxDigits = 9;

} // namespace

DlgNcProgNumber::DlgNcProgNumber(QWidget* parent, ISettings* store) : DlgBase(parent), m_store(store)
{
    setHelpTopic(QStringLiteral("hidd_ncprogram_number.htm"));
    setObjectName(QStringLiteral("DlgNcProgNumber"));
    setWindowTitle(ProgNumberText::tr("NC-Program File Number"));
    resize(400, 160);
    setMinimumSize(0, 160);
    // With the minimum height also 160, the height is fixed and the user can change only the
    // width.
    setMaximumHeight(160);

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(ProgNumberText::tr("Here you can see and edit the new NC-program file number."), this);
    intro->setObjectName(QStringLiteral("labelIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));

    const auto addRow = [&](const QString& text, const char* labelName, QWidget* field) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        label->setIndent(8);
        label->setBuddy(field);
        row->addWidget(label);
        row->addWidget(field);
        row->addStretch(1);
        layout->addLayout(row);
        return label;
    };
    m_number = new LineEditInt(this);
    m_number->setObjectName(QStringLiteral("editNcProgNr"));
    m_number->setFixedWidth(80);
    m_number->setAlignment(Qt::AlignLeft);
    QLabel* numberLabel = addRow(ProgNumberText::tr("New file number"), "labelNcProgNr", m_number);
    m_digits = new QSpinBox(this);
    m_digits->setObjectName(QStringLiteral("spinNumDigits"));
    m_digits->setRange(minDigits, maxDigits);
    m_digits->setFixedWidth(80);
    m_digits->setAlignment(Qt::AlignRight);
    addRow(ProgNumberText::tr("Number of positions"), "labelNumDigits", m_digits);

    layout->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);
    layout->addWidget(line);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    // A stored digit count outside what the box offers would give a range of no number.
    const int digits = std::clamp(settings()->getInt(digitsKey, 4), minDigits, maxDigits);
    // The range is set by hand here because the spin box is connected only after the load, so
    // loading its value does not reach updateProgNrMax(). The binding below clamps the stored
    // count in the same way, which keeps range and spin box in step.
    updateProgNrMax(digits);
    m_number->takeLabelText(numberLabel);
    restoreWindowGeometry(progNumberGeometryKey);
    m_fields
        .bind(
            m_number, [](const Store& s) { return s.settings->getInt(nextNumberKey, 1); },
            [](Store& s, int number) { s.settings->setInt(nextNumberKey, number); }, 1)
        .bind(
            m_digits, [](const Store& s) { return std::clamp(s.settings->getInt(digitsKey, 4), minDigits, maxDigits); },
            [](Store& s, int count) { s.settings->setInt(digitsKey, count); }, 4);
    m_fields.load(Store{settings()});
    connectButtonBox(buttons);
    connect(m_digits, &QSpinBox::valueChanged, this, &DlgNcProgNumber::updateProgNrMax);
}

// Defined here, where ISettings is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete its object.
DlgNcProgNumber::~DlgNcProgNumber() = default;

// Creates the dialog's own store at the first call when none was passed in. The group is entered
// once, at creation, so later calls reuse the same store in the same group.
ISettings* DlgNcProgNumber::settings()
{
    if (m_store)
        return m_store;
    if (!m_ownStore) {
        auto store = std::make_unique<Settings>();
        store->beginGroup("Settings");
        m_ownStore = std::move(store);
    }
    return m_ownStore.get();
}

void DlgNcProgNumber::updateProgNrMax(int digits)
{
    int max = 1;
    for (int i = 0; i < digits; ++i)
        max *= 10;
    // Four digits give 10 * 10 * 10 * 10 = 10000 and so a range of 1 to 9999; one digit gives 1 to
    // 9.
    m_number->setRange(1, max - 1);
}

void DlgNcProgNumber::storeData()
{
    Store s{settings()};
    m_fields.store(s);
}

void DlgNcProgNumber::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(progNumberGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
