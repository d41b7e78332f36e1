// Memory warnings, calculation errors and warnings, and the progress texts of the catalogue.

#include "ui/toolkit/txt.h"

#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "toolpath/core/calc_job.h"
#include "ui/toolkit/messenger.h"

#include <algorithm>

QString Txt::getWarningCaption()
{
    return tr("Warning");
}
QString Txt::getErrorCaption()
{
    return tr("Error");
}

// The caption, question and details share these kinds: 1 when the calculation may need the page
// file, 2 when memory may not suffice at all. Other kinds have neither caption nor question.
QString Txt::getMemoryWarningCaption(int kind)
{
    switch (kind) {
    case 1: return tr("Swap Warning");
    case 2: return tr("Memory Warning");
    default: return {};
    }
}

QString Txt::getMemoryWarningQuestion(int kind)
{
    switch (kind) {
    case 1:
        return tr("Kelvora estimates that for this calculation more memory will be needed than available as "
                  "physical memory. This may result in using the page file (swapping), which will make the "
                  "calculation much slower.\nProceed anyway?");
    case 2:
        return tr("Kelvora estimates that there is not sufficient memory available to successfully complete the "
                  "calculation. Proceeding might result in a crash.\nProceed anyway (at your own risk)?");
    default: return {};
    }
}

// The placeholders stay unfilled, and their number depends on kind. Kind 1 takes five arguments:
// name, estimate, available physical, installed physical, page file. Kind 2 takes six, with the
// virtual total third. Another kind takes just the name and the estimate.
QString Txt::getMemoryWarningDetails(int kind, bool forOperation)
{
    QString text = forOperation ? tr("Operation: %s\nMemory needed for this operation: %u MB (estimate)")
                                : tr("Part: %s\nMemory needed for the simulation: %u MB (estimate)");
    text += newLine;
    // Placed before the physical figures, so for kind 2 the later arguments move up by one.
    if (kind == 2)
        text += tr("Total virtual memory available: %u MB (physical + page file)") + newLine;
    if (kind == 1 || kind == 2) {
        text += tr("Total physical memory available: %u MB (RAM)") + newLine;
        text += tr("Total physical memory installed: %u MB") + newLine;
        text += tr("Page file size: %u MB");
    }
    return text;
}

// The texts for NoToolpath and Failed are templates: the caller fills the first %s with the
// operation's name and the second with the part's. The memory text has no placeholders and can be
// shown as it is. A result without a case gives an empty text.
QString Txt::getCalculationErrorText(int result)
{
    const QString bullet = QStringLiteral(" - ");
    switch (result) {
    case kelvora::CalcResult::OutOfMemory:
        return tr("There is insufficient memory available for the current task.") + newLine
               + tr("To resolve this you can try the following:") + twoNewLines + bullet
               + tr("close all other programs") + newLine + bullet
               + tr("enlarge the size of the swapfile (virtual memory)") + newLine + bullet
               + tr("place the swapfile on the hardisk with most capacity") + twoNewLines
               + tr("It's recommended to restart the application in case this error message keeps returning!");
    case kelvora::CalcResult::NoToolpath: return tr("The operation '%s' of part '%s' has no toolpaths.");
    case kelvora::CalcResult::Failed:
        // A job that ended by an unexpected exception must not pass for one without message.
        return tr("The calculation of operation '%s' of part '%s' failed.");
    default: return {};
    }
}

// The item may be null or something other than an operation: the cast then gives null, both names
// stay empty and the cutter wording is used. An operation without a part gets an empty part name.
// Unlike the error templates, the returned text has its names filled in.
QString Txt::getCalculationWarningText(int code, const kelvora::ProjectItem* item)
{
    const auto* operation = dynamic_cast<const kelvora::OperationBase*>(item);
    const QString name = operation ? QString::fromStdString(operation->name()) : QString();
    const QString partName =
        operation && operation->part() ? QString::fromStdString(operation->part()->name()) : QString();
    const bool laser = operation && operation->usesLaser();
    QString text;
    switch (code) {
    case 0:
        // The two wordings differ in format: the laser text is plain and takes its names unescaped
        // at the return after the branch, while the cutter text is markup and returns early with
        // escaped names.
        if (laser) {
            text = tr("Operation '%1' of part '%2' would have Laser Nozzle collisions with the geometry, the "
                      "toolpaths have been changed to avoid these. These changes protect only the geometry, make "
                      "sure the nozzle won't collide with any other section of the material block.");
        } else {
            // The twoLineBreaks in this text is also the mark by which getCalculationWarningsText
            // recognises markup. Without it the text would be escaped there and its bold tags
            // would show as characters.
            text = tr("Operation '%1' of part '%2' would have Shaft, Collet or Motor collisions with the geometry, "
                      "the toolpaths have been changed to avoid these. These changes protect only the geometry, "
                      "make sure the collet won't collide with any other section of the material block.")
                   + twoLineBreaks
                   + tr("<b>Take care:</b> when the height of the part is more than twice the free length of the "
                        "cutter a new type of collision may occur: the collet and/or the motor can collide with the "
                        "unmachined extra material that remained after earlier toolpath corrections to avoid "
                        "collisions.");
            // The text is markup: the names go in escaped.
            return text.arg(name.toHtmlEscaped(), partName.toHtmlEscaped());
        }
        // Both names go in with one arg() call, which replaces the markers in a single pass: a
        // name that itself holds "%2" stays as it is, where chained calls would replace that part
        // too.
        return text.arg(name, partName);
    case 1:
        text = laser ? tr("Operation '%1' of part '%2' has toolpath positions that go deeper than the beam length of "
                          "the laser. Make sure the laser nozzle won't collide with sections of the material block "
                          "outside the area to be machined.")
                     : tr("Operation '%1' of part '%2' has toolpath positions that go deeper than the free length of "
                          "the cutter. Make sure the collet won't collide with sections of the material block "
                          "outside the area to be machined.");
        return text.arg(name, partName);
    case 2:
    case 3:
    case 4:
    case 5: {
        QString curves;
        if (code == 2)
            curves = tr("closed Profiling curves");
        else if (code == 3)
            curves = tr("Pocketing curves");
        else
            curves = tr("V-Carving curves");
        // Codes 4 and 5 both speak of V-Carving curves and differ only here: 4 reports
        // SELF-intersections, 5 intersections. Codes 2 and 3 also report SELF-intersections.
        const QString crossings = code == 5 ? tr("intersections") : tr("SELF-intersections");
        return tr("In operation '%1' of part '%2' one or more of the selected %3 contain %4, which can make the "
                  "calculation incomplete, incorrect or even impossible. When the resulting toolpaths are not "
                  "usable you need to edit the original CAD data to fix this, Kelvora does not offer such option.")
            .arg(name, partName, curves, crossings);
    }
    default: return {};
    }
}

// Gathers one text for each warning code of the item, in the item's order, and joins them as plain
// text or as markup. A null item or one without warnings gives an empty text, since none_of holds
// for an empty list.
QString Txt::getCalculationWarningsText(const kelvora::ProjectItem* item)
{
    QStringList texts;
    if (item)
        for (std::int32_t code : item->calculationWarnings())
            texts << getCalculationWarningText(code, item);
    // One text in markup (the collision warning) makes the whole box markup: the plain ones
    // are escaped into it.
    if (std::none_of(texts.begin(), texts.end(), [](const QString& t) { return t.contains(twoLineBreaks); }))
        return texts.join(twoNewLines);
    // Escaping must come before the newline replacement, or the inserted line breaks would be
    // escaped too. A plain "a<b" becomes "a&lt;b", while a text already in markup is left alone,
    // as a second escaping would spoil its tags.
    for (QString& text : texts)
        if (!text.contains(twoLineBreaks))
            text = text.toHtmlEscaped().replace(QLatin1Char('\n'), lineBreak);
    return Messenger::richText(texts.join(twoLineBreaks));
}

// The base class supplies the source text for the task and translated() looks it up at this call;
// the result is UTF-8, as toStdString gives it.
std::string Txt::getProgressCaption(int task)
{
    return translated(progressCaption(task)).toStdString();
}
std::string Txt::getProgressStatusText(int step)
{
    return translated(progressStatus(step)).toStdString();
}
