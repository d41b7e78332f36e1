/*
 * Swaps the editor's content between NC command code and a read-only example made from it. While
 * the example shows, m_savedCode holds the real code, and m_exampleShown makes lines(), and
 * value() through it, answer from there instead of from the example. The setters for operations
 * and example texts leave a shown example as it is; makeExample() reads what they stored when
 * setExampleShown(true) runs, so they must be called before, with the operations still alive.
 */
#include "ui/toolkit/nc_code_text_edit.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/nc_placeholders.h"
#include "drivers/post_processor.h"
#include "foundation/text/numtext.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "nc/nc_example.h"
#include "nc/nc_program_input.h"
#include "nc/nc_program_writer.h"
#include "ui/toolkit/shell_hooks.h"

using kelvora::getNcPlaceholder;
using kelvora::OperationBase;
using kelvora::replaceAllOccurrences;
namespace ncph = kelvora::ncph;

namespace {

// Null as soon as one link from the operation to its machine is missing, so callers test only the
// result.
const kelvora::PostProcessor* postProcessorOf(const OperationBase* operation)
{
    const kelvora::Part* part = operation ? operation->part() : nullptr;
    const kelvora::KvProject* project = part ? part->project() : nullptr;
    const kelvora::MillingMachine* machine = project ? project->millingMachine() : nullptr;
    return machine ? machine->getPostProcessor() : nullptr;
}

} // namespace

NCCodeTextEditStdString::NCCodeTextEditStdString(QWidget* parent) : TextEditStdString(parent)
{
    setOperation(kelvora::exampleOperationOf(currentProject()));
}

void NCCodeTextEditStdString::setOperation(const OperationBase* operation)
{
    // Assigned first because setExampleValues() finds the postprocessor through m_operation.
    m_operation = operation;
    // An empty feedrateShown means no texts yet: without a postprocessor it stays empty, and the
    // next operation set gets another try.
    if (m_texts.feedrateShown.empty() && operation)
        setExampleValues(operation->feedrate(), operation->spindlespeed());
}

void NCCodeTextEditStdString::setExampleValues(double feedrate, int spindlespeed)
{
    const kelvora::PostProcessor* post = postProcessorOf(m_operation);
    if (!post)
        return;
    m_texts.feedrateShown = post->formatDisplayFeedrate(feedrate, kelvora::displayFeedUnits());
    m_texts.feedrateNc = post->formatFeedrate(feedrate);
    m_texts.spindlespeedNc = post->formatSpindlespeed(spindlespeed);
}

void NCCodeTextEditStdString::setExampleTexts(const std::string& feedrateShown, const std::string& feedrateNc,
                                              const std::string& spindlespeedNc)
{
    m_texts = {feedrateShown, feedrateNc, spindlespeedNc};
}

void NCCodeTextEditStdString::setOperations(const std::vector<const OperationBase*>& operations)
{
    m_operations = operations;
}

std::string NCCodeTextEditStdString::makeExample() const
{
    std::string example = m_savedCode;
    kelvora::fillExamplePlaceholders(example, m_operation, m_texts.feedrateShown, m_texts.feedrateNc,
                                     m_texts.spindlespeedNc);
    // Runs after the placeholders are filled, so a "[n]" inside a filled-in text breaks the line
    // too.
    replaceAllOccurrences(example, "[n]", "\n");
    const std::string& marker = getNcPlaceholder(ncph::toolList);
    if (example.find(marker) == std::string::npos)
        return example;

    std::vector<kelvora::NcOperationInput> inputs;
    for (const OperationBase* operation : m_operations) {
        kelvora::NcOperationInput input;
        input.cutter = operation ? operation->cutter() : nullptr;
        inputs.push_back(input);
    }
    const std::vector<const kelvora::Cutter*> tools = kelvora::makeToolList(inputs);
    std::vector<std::string> exampleLines;
    splitEditLines(example, exampleLines);
    std::string result;
    for (std::size_t i = 0; i < exampleLines.size(); ++i) {
        if (i > 0)
            result += '\n';
        const std::string& line = exampleLines[i];
        if (line.find(marker) == std::string::npos) {
            result += line;
            continue;
        }
        // One copy of the line per tool: lines A, marker, B become four lines with two tools. With
        // no tools, the line break already added stays and leaves an empty line.
        for (std::size_t t = 0; t < tools.size(); ++t) {
            std::string copy = line;
            replaceAllOccurrences(copy, marker, kelvora::toolListEntryText(*tools[t]));
            result += (t > 0 ? "\n" : "") + copy;
        }
    }
    return result;
}

void NCCodeTextEditStdString::setExampleShown(bool shown)
{
    if (shown) {
        m_exampleShown = true;
        setVisibleSpaces(false);
        // The base class is named because value() here, with the flag already set, would answer
        // from the old m_savedCode. makeExample() then starts from this copy.
        m_savedCode = TextEditStdString::value();
        setValue(makeExample());
        setReadOnly(true);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setStyleSheet("QPlainTextEdit{background-color: #F0F0F0}");
        return;
    }
    // The flag stays set until the code is back, so a value() call meanwhile still answers from
    // m_savedCode; the copy is cleared last, once lines() has stopped reading it.
    setValue(m_savedCode);
    setReadOnly(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setStyleSheet("QPlainTextEdit{background-color: #FFFFFF}");
    m_exampleShown = false;
    setVisibleSpaces(true);
    m_savedCode.clear();
}

std::string NCCodeTextEditStdString::value() const
{
    std::vector<std::string> codeLines;
    lines(codeLines);
    return kelvora::joinCommandLines(codeLines, false);
}

void NCCodeTextEditStdString::lines(std::vector<std::string>& out) const
{
    if (m_exampleShown)
        splitEditLines(m_savedCode, out);
    else
        TextEditStdString::lines(out);
}
