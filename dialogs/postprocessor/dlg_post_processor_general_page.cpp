/*
 * Edits the postprocessor's name, file title, notes, line numbering, output file settings and
 * decimal character. records gathers these, apart from the notes, from the postprocessor and the
 * caller's title string into one structure, which the bindings load into the controls and store
 * takes apart again; the notes are kept beside it in m_notes. checkValues tests what one control
 * cannot know alone: names against the library, numbers against each other and against the end
 * commands of the Start/End tab. Whether the name or title may change is held in the enabled state
 * of its edit, which checkValues and store both read.
 */
#include "dialogs/postprocessor/dlg_post_processor_general_page.h"

#include "dialogs/drivers/dlg_notes.h"
#include "dialogs/postprocessor/dlg_post_processor.h"
#include "dialogs/postprocessor/post_processor_page_binding.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kelvora {

namespace {

struct GeneralPageText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorGeneralPage)
};

// The label is returned so that the caller can pass it on to takeLabelText. As its buddy, the edit
// gets the focus from the label's shortcut key.
QLabel* rowLabel(QGridLayout* grid, int row, const QString& text, QWidget* edit, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return label;
}

// 10^n - 1 as the line number bound of n leading zeroes (n 1 .. 9).
long long leadingZeroBound(int n)
{
    // With 3 zeroes the bound is 1000 - 1 = 999. At 9, the most the edit accepts, it is 999999999,
    // which still fits an int.
    return static_cast<long long>(std::pow(10.0, n)) - 1;
}

} // namespace

DlgPostProcessorGeneralPage::DlgPostProcessorGeneralPage(DlgPostProcessor* dialog, PostProcessor* postProcessor,
                                                         bool isNew, std::string* fileTitle)
    : DlgPostProcessorRecordPage(dialog, postProcessor), m_fileTitle(fileTitle), m_isNew(isNew)
{
    setObjectName(QStringLiteral("DlgPostProcessorGeneralPage"));
    setWindowTitle(GeneralPageText::tr("General"));
    m_decimalGroup = new RadioGroup(this);
    setHelpTopic(QStringLiteral("#hidd_postprocessor_general"));
    // The notes have no control on the page, so they are not part of loadData: they are fetched
    // here, edited through onButtonNotes and written back by store.
    m_notes = postProcessor->getCommentLines();
    setupControls();
    loadData();
    connectSignals();
}

void DlgPostProcessorGeneralPage::setupControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    m_name = new LineEditStdString(this);
    m_name->setObjectName(QStringLiteral("editName"));
    m_name->setRequired(GeneralPageText::tr("The name of the postprocessor is obligatory."));
    m_name->takeLabelText(rowLabel(top, 0, GeneralPageText::tr("Name"), m_name, this));
    m_notesButton = new QPushButton(GeneralPageText::tr("Notes..."), this);
    m_notesButton->setObjectName(QStringLiteral("buttonNotes"));
    top->addWidget(m_notesButton, 0, 2);
    m_fileTitleEdit = new LineEditFileTitle(this);
    m_fileTitleEdit->setObjectName(QStringLiteral("editFileTitle"));
    m_fileTitleEdit->setRequired(GeneralPageText::tr("The name of the postprocessor file is obligatory."));
    rowLabel(top, 1, GeneralPageText::tr("Filename"), m_fileTitleEdit, this);
    m_fileTitleEdit->setEnabled(m_isNew);
    // Machines name their postprocessor: a used one keeps its name.
    ApplicationContext* context = ApplicationContext::instance();
    if (context && context->machineLibrary().isPostProcessorUsed(postProcessor()))
        m_name->setEnabled(false);
    layout->addLayout(top);

    auto* columns = new QHBoxLayout;
    m_lineNumbering = new QGroupBox(GeneralPageText::tr("Line numbering"), this);
    m_lineNumbering->setObjectName(QStringLiteral("groupLineNumbering"));
    m_lineNumbering->setCheckable(true);
    auto* numbering = new QGridLayout(m_lineNumbering);
    // Puts a row into the group and remembers its label and edit, so that onCheckUseLineNumbering
    // can switch them together. The label is returned for the numeric edits, which take its text.
    auto numberingRow = [&](int row, const QString& text, QWidget* edit) {
        QLabel* label = rowLabel(numbering, row, text, edit, m_lineNumbering);
        edit->setMinimumWidth(90);
        m_lineNumberingWidgets.push_back(label);
        m_lineNumberingWidgets.push_back(edit);
        return label;
    };
    m_startAtLine = intEdit("editStartAtLine", 1, 2147483647);
    m_startAtLine->takeLabelText(numberingRow(0, GeneralPageText::tr("Start at line"), m_startAtLine));
    m_startCommand = commandEdit("editStartCommand");
    numberingRow(1, GeneralPageText::tr("Start command"), m_startCommand);
    m_endCommand = commandEdit("editEndCommand");
    numberingRow(2, GeneralPageText::tr("End command"), m_endCommand);
    // Created directly and not by intEdit, so no range is given here; checkValues bounds the value
    // from above when leading zeroes are set.
    m_startValue = new LineEditInt(this);
    m_startValue->setObjectName(QStringLiteral("editStartValue"));
    m_startValue->takeLabelText(numberingRow(3, GeneralPageText::tr("Start value"), m_startValue));
    m_increment = intEdit("editIncrement", 1, 2147483647);
    m_increment->takeLabelText(numberingRow(4, GeneralPageText::tr("Increment"), m_increment));
    m_leadingZeroes = intEdit("editLeadingZeroes", 0, 9);
    m_leadingZeroes->takeLabelText(numberingRow(5, GeneralPageText::tr("Leading zeroes"), m_leadingZeroes));
    // The real upper limit is the number of end commands, which can change while the dialog is
    // open, so it is tested in checkValues and not set as a range.
    m_stopAtLine = intEdit("editStopAtLine", 0, 2147483647);
    m_stopAtLine->takeLabelText(numberingRow(6, GeneralPageText::tr("Stop at line"), m_stopAtLine));
    columns->addWidget(m_lineNumbering);

    auto* right = new QVBoxLayout;
    auto* file = new QGroupBox(GeneralPageText::tr("NC-program-file"), this);
    auto* fileGrid = new QGridLayout(file);
    m_maxSize = new CheckBox(file);
    m_maxSize->setObjectName(QStringLiteral("checkMaxSize"));
    m_maxSize->setText(GeneralPageText::tr("Maximum size"));
    m_maxSizeValue = intEdit("editMaxSize", 1, 2147483647);
    m_maxSizeValue->takeButtonText(m_maxSize);
    m_maxSizeUnit = new QLabel(GeneralPageText::tr("Kb"), file);
    fileGrid->addWidget(m_maxSize, 0, 0);
    fileGrid->addWidget(m_maxSizeValue, 0, 1);
    fileGrid->addWidget(m_maxSizeUnit, 0, 2);
    m_extension = new LineEditStdString(this);
    m_extension->setObjectName(QStringLiteral("editExtension"));
    m_extension->takeLabelText(rowLabel(fileGrid, 1, GeneralPageText::tr("Extension"), m_extension, file));
    right->addWidget(file);

    auto* newLine = new QGroupBox(GeneralPageText::tr("New line decimal values"), this);
    auto* newLineGrid = new QGridLayout(newLine);
    for (int i = 0; i < 4; ++i) {
        newLineGrid->addWidget(new QLabel(QString::number(i + 1), newLine), 0, i, Qt::AlignHCenter);
        // Each edit holds one byte as a decimal, so three digits suffice. The temporary name
        // string lives until the call to intEdit has returned, long enough for its c_str.
        m_newLine[i] = intEdit(("editNewLine" + std::to_string(i + 1)).c_str(), 0, 255);
        m_newLine[i]->setMaxLength(3);
        m_newLine[i]->takeGroupBoxTitle(newLine);
        newLineGrid->addWidget(m_newLine[i], 1, i);
    }
    right->addWidget(newLine);

    auto* decimal = new QGroupBox(GeneralPageText::tr("Decimal character"), this);
    auto* decimalRow = new QHBoxLayout(decimal);
    auto* buttons = new QButtonGroup(decimal);
    auto* point = new QRadioButton(GeneralPageText::tr("Point"), decimal);
    point->setObjectName(QStringLiteral("radioPoint"));
    auto* comma = new QRadioButton(GeneralPageText::tr("Comma"), decimal);
    comma->setObjectName(QStringLiteral("radioComma"));
    // The character code itself is the button id, 46 for the point and 44 for the comma, so
    // bindFields can pass the record's character and the checked id across without a table.
    buttons->addButton(point, '.');
    buttons->addButton(comma, ',');
    decimalRow->addWidget(point);
    decimalRow->addWidget(comma);
    m_decimalGroup->setButtonGroup(buttons);
    right->addWidget(decimal);
    right->addStretch(1);
    columns->addLayout(right);
    layout->addLayout(columns);
    layout->addStretch(1);
    bindFields();
}

// Four sources share one record type: name, file title, general and numbering data. A control is
// filled and stored because of its binding here; the notes have none.
void DlgPostProcessorGeneralPage::bindFields()
{
    using Records = PostProcessorGeneralRecords;
    bindPath(
        m_fields, m_name, [](auto& r) -> auto& { return r.name; });
    bindPath(
        m_fields, m_fileTitleEdit, [](auto& r) -> auto& { return r.fileTitle; });
    bindPath(
        m_fields, m_lineNumbering, [](auto& r) -> auto& { return r.numbering.toBeUsed; });
    bindPath(
        m_fields, m_startAtLine, [](auto& r) -> auto& { return r.numbering.lineToStartAt; });
    bindPath(
        m_fields, m_startCommand, [](auto& r) -> auto& { return r.numbering.startCommand; });
    bindPath(
        m_fields, m_endCommand, [](auto& r) -> auto& { return r.numbering.endCommand; });
    bindPath(
        m_fields, m_startValue, [](auto& r) -> auto& { return r.numbering.startValue; });
    bindPath(
        m_fields, m_increment, [](auto& r) -> auto& { return r.numbering.increment; });
    bindPath(
        m_fields, m_leadingZeroes, [](auto& r) -> auto& { return r.numbering.leadingZeroes; });
    bindPath(
        m_fields, m_stopAtLine, [](auto& r) -> auto& { return r.numbering.lineToEndAt; });
    bindPath(
        m_fields, m_maxSize, [](auto& r) -> auto& { return r.general.useMaximumOutputFilesize; });
    bindPath(
        m_fields, m_maxSizeValue, [](auto& r) -> auto& { return r.general.maximumOutputFilesize; });
    bindPath(
        m_fields, m_extension, [](auto& r) -> auto& { return r.general.outputFileExtension; });
    // The index is captured by value, as the accessor is used at loading and storing, after the
    // loop has ended.
    for (std::size_t i = 0; i < 4; ++i)
        bindPath(
            m_fields, m_newLine[i], [i](auto& r) -> auto& { return r.general.newLineValues[i]; });
    // A stored character the page does not offer shows no choice and is written back as it was.
    m_fields.hook(
        {m_decimalGroup}, {},
        [this](const Records& r) {
            if (!m_decimalGroup->setCheckedId(r.general.decimalCharacter))
                m_decimalGroup->uncheckAll();
        },
        [this](Records& r) {
            r.general.decimalCharacter =
                static_cast<char>(checkedOrStored(m_decimalGroup->checkedId(), r.general.decimalCharacter));
        },
        {});
}

PostProcessorGeneralRecords DlgPostProcessorGeneralPage::records() const
{
    const PostProcessor& pp = *postProcessor();
    // Reads the postprocessor anew at each call; without a title string the file title is empty.
    // The values are matched to the structure by position, so they have to follow the order of its
    // members.
    return {pp.getName(), m_fileTitle ? *m_fileTitle : std::string(), pp.general(), pp.lineNumbering()};
}

void DlgPostProcessorGeneralPage::loadData()
{
    m_fields.load(records());
}

// clicked is sent for the user's clicks and not when loadData sets a box, so loading does not
// adjust the dependent controls; updateControls does that.
void DlgPostProcessorGeneralPage::connectSignals()
{
    connect(m_notesButton, &QPushButton::clicked, this, &DlgPostProcessorGeneralPage::onButtonNotes);
    connect(m_lineNumbering, &QGroupBox::clicked, this, &DlgPostProcessorGeneralPage::onCheckUseLineNumbering);
    connect(m_maxSize, &QCheckBox::clicked, this, &DlgPostProcessorGeneralPage::onCheckMaxSize);
}

void DlgPostProcessorGeneralPage::updateControls()
{
    onCheckUseLineNumbering();
    onCheckMaxSize();
}

void DlgPostProcessorGeneralPage::onCheckUseLineNumbering()
{
    const bool on = m_lineNumbering->isChecked();
    for (QWidget* widget : m_lineNumberingWidgets)
        widget->setEnabled(on);
}

void DlgPostProcessorGeneralPage::onCheckMaxSize()
{
    m_maxSizeValue->setEnabled(m_maxSize->isChecked());
    m_maxSizeUnit->setEnabled(m_maxSize->isChecked());
}

void DlgPostProcessorGeneralPage::onButtonNotes()
{
    // The bindings know nothing of the notes, so a change has to be reported by hand. When
    // editDriverNotes returns false, nothing is reported.
    if (editDriverNotes(m_notes, this))
        setModified();
}

int DlgPostProcessorGeneralPage::decimalCharacterId() const
{
    return m_decimalGroup->checkedId();
}

bool DlgPostProcessorGeneralPage::checkValues(bool showMessages, bool)
{
    // The tests run in a fixed order and the first that fails ends the search, so a page with two
    // wrong values reports one at a time. m_lastCheck keeps its number, 1 to 6, or 0 when the page
    // passes, also when showMessages is false.
    m_lastCheck = 0;
    QWidget* focus = nullptr;
    QString message;
    ApplicationContext* context = ApplicationContext::instance();
    // Without an application context there is no library, and the two tests for names in use are
    // skipped.
    Library_PostProcessor* library = context ? &context->postProcessorLibrary() : nullptr;
    const int zeroes = m_leadingZeroes->value();
    const long long bound = zeroes > 0 ? leadingZeroBound(zeroes) : 0;
    const QString zeros(zeroes, QLatin1Char('0'));
    const QString nines(zeroes, QLatin1Char('9'));
    const int newLine[4] = {m_newLine[0]->value(), m_newLine[1]->value(), m_newLine[2]->value(), m_newLine[3]->value()};
    const int endLines = endCommandLineCount();
    // The messages are translated first and filled after, so that no value is read as a format.
    if (library && m_fileTitleEdit->isEnabled() && library->fileTitleExists(m_fileTitleEdit->value())) {
        m_lastCheck = 1;
        focus = m_fileTitleEdit;
        message = GeneralPageText::tr("The name of the postprocessor file is already in use.\nIt's not possible to use "
                                      "identical names.");
    } else if (library && m_name->isEnabled()
               && library->containsName(m_name->value(), false, m_isNew ? nullptr : postProcessor())) {
        // An existing postprocessor is handed to the search so that its own name need not count as
        // taken; a new one passes null.
        m_lastCheck = 2;
        focus = m_name;
        message =
            GeneralPageText::tr("The name of the postprocessor is already in use.\nIt's not possible to use identical "
                                "names.");
    } else if (zeroes > 0 && m_increment->value() > bound) {
        // With 2 zeroes the bound is 99: an increment of 99 passes and 100 does not. In the
        // message, arg with two strings replaces %2 and %3 in one step.
        m_lastCheck = 3;
        focus = m_increment;
        message =
            GeneralPageText::tr("%1 leading zeroes bounds the line number between %2 and %3, therefore an increment of "
                                "%4 is not allowed.")
                .arg(zeroes)
                .arg(zeros, nines)
                .arg(m_increment->value());
    } else if (zeroes > 0 && m_startValue->value() > bound) {
        m_lastCheck = 4;
        focus = m_startValue;
        message = GeneralPageText::tr(
                      "%1 leading zeroes bounds the line number between %2 and %3, therefore a start value of "
                      "%4 is not allowed.")
                      .arg(zeroes)
                      .arg(zeros, nines)
                      .arg(m_startValue->value());
    } else if (m_stopAtLine->value() > endLines) {
        // With 3 end commands the value 3 passes and 4 fails; 0 passes even when there are none.
        m_lastCheck = 5;
        focus = m_stopAtLine;
        message = GeneralPageText::tr(
                      "The value for Stop at line (General tab) is incorrect.\nEnter an integer between 0 and "
                      "%1.\nThe value cannot exceed the number of End commands (Start/End tab).")
                      .arg(endLines);
    } else if ((newLine[0] == 0 && newLine[1] + newLine[2] + newLine[3] > 0)
               || (newLine[1] == 0 && newLine[2] + newLine[3] > 0) || (newLine[2] == 0 && newLine[3] > 0)) {
        // Zeroes may only fill the end: 13, 10, 0, 0 passes, 13, 0, 10, 0 fails, and four zeroes
        // pass. The sums work as tests for a non-zero value because the edits are limited to 0 to
        // 255, so values cannot cancel out. No edit is singled out for the focus.
        m_lastCheck = 6;
        message = GeneralPageText::tr(
            "With the New line decimal values, a value of 0 may not be followed by a non-zero value. "
            "All other values of 0 will be ignored.");
    }
    if (m_lastCheck == 0)
        return true;
    if (showMessages) {
        Messenger::warning(this, message, errorCaption());
        // focus is still null after check 6; qobject_cast then gives null too, and the message
        // stands alone.
        if (auto* edit = qobject_cast<LineEdit*>(focus))
            edit->focusAndSelect();
    }
    return false;
}

void DlgPostProcessorGeneralPage::store(bool)
{
    PostProcessor& pp = *postProcessor();
    // Starts from the stored values, so whatever the bindings do not set is written back
    // unchanged.
    PostProcessorGeneralRecords r = records();
    m_fields.store(r);
    if (m_name->isEnabled())
        pp.setName(r.name);
    if (m_fileTitleEdit->isEnabled() && m_fileTitle)
        *m_fileTitle = r.fileTitle;
    pp.setCommentLines(m_notes);
    const PostProcessorGeneral& g = r.general;
    // The setters take separate values: a field added to the record and bound above also has to be
    // added to this call or the next, and the order of the arguments has to match, since several
    // share a type.
    pp.setGeneral(g.useMaximumOutputFilesize, g.maximumOutputFilesize, g.outputFileExtension,
                  static_cast<int>(g.newLineValues[0]), static_cast<int>(g.newLineValues[1]),
                  static_cast<int>(g.newLineValues[2]), static_cast<int>(g.newLineValues[3]), g.decimalCharacter);
    const PostProcessorLineNumbering& n = r.numbering;
    pp.setLineNumbering(n.toBeUsed, n.lineToStartAt, n.startCommand, n.endCommand, n.startValue, n.increment,
                        n.leadingZeroes, n.lineToEndAt);
}

} // namespace kelvora
