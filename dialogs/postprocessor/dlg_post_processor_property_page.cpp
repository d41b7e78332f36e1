#include "dialogs/postprocessor/dlg_post_processor_property_page.h"

#include "dialogs/postprocessor/dlg_post_processor.h"
#include "dialogs/postprocessor/dlg_post_processor_feedrate_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_general_page.h"
#include "dialogs/postprocessor/dlg_post_processor_machine_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_movement_page.h"
#include "dialogs/postprocessor/dlg_post_processor_program_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_rapid_spindle_pages.h"
#include "nc/nc_example.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/shell_hooks.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace kelvora {

namespace {

struct PropertyPageText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorPropertyPage)
};

} // namespace

std::string quoteText(const std::string& text)
{
    return '"' + text + '"';
}

DlgPostProcessorPropertyPage::DlgPostProcessorPropertyPage(DlgPostProcessor* dialog, PostProcessor* postProcessor)
    : DlgPropertyPage(dialog), m_dialog(dialog), m_postProcessor(postProcessor),
      m_errorCaption(::Txt::getPostProcessorPropertyErrorCaption())
{
}

void DlgPostProcessorPropertyPage::markModified(bool isCurrent)
{
    DlgPropertyPage::markModified(isCurrent);
    if (isCurrent)
        updateExample();
}

void DlgPostProcessorPropertyPage::showEvent(QShowEvent* event)
{
    DlgPropertyPage::showEvent(event);
    updateExample();
}

const OperationBase* DlgPostProcessorPropertyPage::exampleOperation()
{
    return exampleOperationOf(currentProject());
}

std::string DlgPostProcessorPropertyPage::formatExampleNumber(int width, int decimals, double value, double factor)
{
    return kelvora::formatExampleNumber(width, decimals, value, factor);
}

std::string DlgPostProcessorPropertyPage::substituteExample(std::string text, bool useLaserPower, int laserPower) const
{
    const std::string feedrateText = feedrateExampleValue();
    const std::string feedrateNcText = feedrateExampleNcValue();
    const std::string speedText = useLaserPower ? laserPowerExampleValue(laserPower) : spindlespeedExampleValue();
    fillExamplePlaceholders(text, exampleOperation(), feedrateText, feedrateNcText, speedText);
    return text;
}

std::string DlgPostProcessorPropertyPage::buildExample(const std::string& prefix, const std::string& value,
                                                       const std::string& suffix) const
{
    return quoteText(substituteExample(prefix + value + suffix, false, -1));
}

int DlgPostProcessorPropertyPage::decimalCharacter() const
{
    return m_dialog->generalPage() ? m_dialog->generalPage()->decimalCharacterId() : '.';
}

int DlgPostProcessorPropertyPage::endCommandLineCount() const
{
    return m_dialog->startEndPage() ? m_dialog->startEndPage()->endCommandLineCount() : 0;
}

QString DlgPostProcessorPropertyPage::hotWireMovementExample(const std::string& zCharacter,
                                                             const std::string& xSlaveCharacter,
                                                             const std::string& zSlaveCharacter) const
{
    return m_dialog->movementPage()
               ? m_dialog->movementPage()->buildMovementExample(true, zCharacter, xSlaveCharacter, zSlaveCharacter)
               : QString();
}

bool DlgPostProcessorPropertyPage::isMovementLinear() const
{
    return m_dialog->movementPage() && m_dialog->movementPage()->isStartCommandLinear();
}

bool DlgPostProcessorPropertyPage::isSpindlespeedChecked() const
{
    return m_dialog->spindlespeedPage() && m_dialog->spindlespeedPage()->isUsed();
}

// The pages are built one after the other and the first ones already show examples: a page
// not built yet contributes an empty value.
std::string DlgPostProcessorPropertyPage::spindlespeedExampleValue() const
{
    return m_dialog->spindlespeedPage() ? m_dialog->spindlespeedPage()->spindlespeedExampleValue(-1) : std::string();
}

std::string DlgPostProcessorPropertyPage::spindlespeedExample(int speed) const
{
    return m_dialog->spindlespeedPage() ? m_dialog->spindlespeedPage()->spindlespeedExample(speed) : std::string();
}

std::string DlgPostProcessorPropertyPage::laserPowerExampleValue(int power) const
{
    return m_dialog->laserPage() ? m_dialog->laserPage()->laserPowerExampleValue(power) : std::string();
}

std::string DlgPostProcessorPropertyPage::feedrateExampleNcValue() const
{
    return m_dialog->feedratePage() ? m_dialog->feedratePage()->feedrateText() : std::string();
}

std::string DlgPostProcessorPropertyPage::feedrateExampleValue() const
{
    return m_dialog->feedratePage() ? m_dialog->feedratePage()->feedrateDisplayText() : std::string();
}

std::string DlgPostProcessorPropertyPage::feedrateExample() const
{
    return m_dialog->feedratePage() ? m_dialog->feedratePage()->feedrateExample() : std::string();
}

int DlgPostProcessorPropertyPage::checkedOrStored(int checkedId, int stored)
{
    return checkedId < 0 ? stored : checkedId;
}

LineEditStdString* DlgPostProcessorPropertyPage::commandEdit(const char* name, bool keepSpaces)
{
    auto* edit = new LineEditStdString(this);
    edit->setObjectName(QLatin1String(name));
    // Blanks are significant in NC text.
    edit->setVisibleSpaces(keepSpaces);
    return edit;
}

LineEditInt* DlgPostProcessorPropertyPage::intEdit(const char* name, int min, int max, QLabel* label)
{
    auto* edit = new LineEditInt(this);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(min, max);
    if (label)
        edit->takeLabelText(label);
    return edit;
}

LineEditDouble* DlgPostProcessorPropertyPage::factorEdit(const char* name, int decimals)
{
    auto* edit = new LineEditDouble(this);
    edit->setObjectName(QLatin1String(name));
    edit->setDecimals(decimals);
    return edit;
}

QLabel* DlgPostProcessorPropertyPage::addExampleRow(QGridLayout* grid, int row, int columns, QLabel** label)
{
    auto* caption = new QLabel(PropertyPageText::tr("Example:"), this);
    caption->setObjectName(QStringLiteral("labelExample"));
    caption->setIndent(10);
    caption->setMinimumWidth(82);
    auto* example = new QLabel(this);
    example->setObjectName(QStringLiteral("textExample"));
    example->setTextFormat(Qt::PlainText);
    example->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* line = new QHBoxLayout;
    line->addWidget(caption);
    line->addWidget(example, 1);
    grid->addLayout(line, row, 0, 1, std::max(1, columns));
    if (label)
        *label = caption;
    return example;
}

} // namespace kelvora
