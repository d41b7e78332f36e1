/*
 * Turns what start-up found out about drivers and defaults into message boxes and acts on the
 * answers. The calls fall into three groups: plain notices, questions whose yes marks drivers as
 * modified in their library, and warnings about missing default drivers that go on to the
 * replacement functions. They share just the parent window and the kind of start, so none relies
 * on an earlier one. The driver questions build their lists with driverList, and the wording about
 * replacements follows loadQuestionsAllowed, so that no dialog is announced when nobody can answer
 * it.
 */
#include "app/load/context_load_control.h"

#include "app/load/load_shell.h"
#include "app/load/missing_tool_replacement.h"
#include "drivers/file_tool_base.h"
#include "drivers/tool_base.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "foundation/core/product_version.h"
#include "model/project/kv_project.h"
#include "projectfile/project_load_report.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct ContextLoadControlText {
    Q_DECLARE_TR_FUNCTIONS(ContextLoadControl)
};

// The warning about newer drivers and the question after it both take the version from here, so
// they name the same release.
QString currentVersion()
{
    return QString::fromStdString(ProductVersion::current().toString());
}

// The common ending of the newer-driver and old-laser questions. It states the price of a yes, the
// loss of incompatible settings, before the user can agree to it.
QString saveQuestion()
{
    return ContextLoadControlText::tr("Do you wish to save these files as Kelvora V%1 drivers, so this warning will no "
                                      "longer be shown?")
               .arg(currentVersion())
           + QStringLiteral("\n")
           + ContextLoadControlText::tr("This will remove the incompatible settings, so you may loose information.");
}

} // namespace

ContextLoadControl::ContextLoadControl(QWidget* parent, Start start) : m_parent(parent), m_start(start) {}

// Each entry must be non-null and hold a tool, as both are used without a test. An empty list
// gives just the two line breaks.
QString ContextLoadControl::driverList(const std::vector<File_ToolBase*>& drivers, int places)
{
    QString text = QStringLiteral("\n");
    const int n = static_cast<int>(drivers.size());
    // The dots take up one of the places. With places 6, six drivers are all listed, while seven
    // give five names and then "...".
    const int shown = n <= places ? n : places - 1;
    for (int i = 0; i < shown; ++i)
        text += QStringLiteral("- ") + QString::fromStdString(drivers[i]->getTool()->getDisplayName())
                + QStringLiteral("  (") + QString::fromStdString(drivers[i]->getFileName()) + QStringLiteral(")\n");
    if (n > places)
        text += QStringLiteral("...\n");
    return text + QStringLiteral("\n");
}

void ContextLoadControl::driversDirectoryMissing()
{
    Messenger::warning(m_parent, ContextLoadControlText::tr("Could not find driver map, resetting to default"));
}

void ContextLoadControl::defaultDriversCreated(bool cutter, bool postProcessor, bool machine)
{
    // The sentences are collected first, so that several generated kinds share one box, and no box
    // opens when nothing was generated.
    QStringList sentences;
    if (cutter)
        sentences << ContextLoadControlText::tr("No cutters available. One default cutter generated.");
    if (postProcessor)
        sentences << ContextLoadControlText::tr("No postprocessors available. One default postprocessor generated.");
    if (machine)
        sentences << ContextLoadControlText::tr("No machines available. One default machine generated.");
    if (sentences.isEmpty())
        return;
    // A drivers location without any driver is what a fresh configuration starts with, and so is
    // one a new user made by hand with a driver or two: the first start is normal, and says so as
    // a note. Drivers of one kind gone missing later are an error.
    if (m_start == Start::First || (cutter && postProcessor && machine)) {
        // Start::First comes here even if a single kind was generated, Start::Later only if all
        // three were. A later start that lacks just the machine goes on to the warning below,
        // because the other kinds were found and the location is therefore worth checking.
        const QString text =
            sentences.join(QStringLiteral("\n")) + QStringLiteral("\n\n")
            + ContextLoadControlText::tr("This is what the first start of a new configuration does. The drivers can be "
                                         "edited in the Options menu's libraries.");
        Messenger::information(m_parent, text, ContextLoadControlText::tr("Drivers Generated"));
        return;
    }
    const QString text =
        sentences.join(QStringLiteral("\n")) + QStringLiteral("\n\n")
        + ContextLoadControlText::tr("Please check the drivers location, which can be found in the preferences.");
    Messenger::warning(m_parent, text, ContextLoadControlText::tr("Library Error"));
}

void ContextLoadControl::newerDriversFound(Library_Cutter& cutters, Library_PostProcessor& postProcessors,
                                           Library_MillingMachine& machines)
{
    QString text = ContextLoadControlText::tr("Some drivers have been created by a newer Kelvora version.")
                   + QStringLiteral("\n")
                   + ContextLoadControlText::tr(
                         "These drivers may contain settings that are incompatible with your current Kelvora V%1.")
                         .arg(currentVersion())
                   + QStringLiteral("\n\n");
    // Pointers to the common base let one loop build the text and another mark the drivers,
    // whatever the kind. They refer to the caller's libraries and are used only during this call.
    const std::pair<Library_ToolBase*, QString> libraries[] = {
        {&cutters, ContextLoadControlText::tr("Cutters defined by a newer Kelvora:")},
        {&postProcessors, ContextLoadControlText::tr("Postprocessors defined by a newer Kelvora:")},
        {&machines, ContextLoadControlText::tr("Milling machines defined by a newer Kelvora:")},
    };
    // A library without newer drivers adds neither heading nor list, so the box names just the
    // kinds concerned.
    for (const auto& [library, header] : libraries)
        if (library->hasNewerDrivers())
            text += header + driverList(library->getNewerDrivers(), 6);
    text += saveQuestion();
    // Declining leaves before the marking loop, so every library stays as it was.
    if (!Messenger::questionWithHelp(m_parent, text, QString(), QStringLiteral("hidd_warning_newer_drivers.htm"),
                                     ContextLoadControlText::tr("Library Warning")))
        return;
    // One yes covers all three libraries. The call takes no list of drivers, so the answer is not
    // tied to the names shown, which driverList may have cut short.
    for (const auto& entry : libraries)
        entry.first->markNewerDriversModified();
}

// The box opens even if the list is empty, so the caller has to find out beforehand that there is
// such a postprocessor. Declining changes nothing.
void ContextLoadControl::obsoleteLaserSettingFound(Library_PostProcessor& postProcessors)
{
    const auto& listed = postProcessors.getOldLaserPostProcessors();
    QString text =
        ContextLoadControlText::tr(
            "Some post-processors have been configured to 'Set Spindlespeed to 0 for rapid positioning movements'. "
            "This setting was added for using laser cutters. From Kelvora 8.0 this setting is no longer present.")
        + QStringLiteral("\n\n")
        + ContextLoadControlText::tr(
            "From now on you can use a 'Special Cutter Type - Laser', and set additional Machine Laser settings.")
        + QStringLiteral("\n\n")
        + ContextLoadControlText::tr("The following postprocessors contained the old setting:");
    // Passing the list's own length as the number of places means it is never cut: with nine
    // postprocessors all nine are named, where the text for newer drivers would stop after five.
    text += driverList(listed, static_cast<int>(listed.size())) + saveQuestion();
    if (Messenger::questionWithHelp(m_parent, text, QString(), QStringLiteral("hidd_warning_old_laser_postprocs.htm"),
                                    ContextLoadControlText::tr("Library Warning")))
        postProcessors.markOldLaserPostProcessorsModified();
}

QString ContextLoadControl::automaticReplacementHint()
{
    return ContextLoadControlText::tr("You can disable this automatic replacement in the Preferences.");
}

QString ContextLoadControl::unattendedReplacementNote()
{
    // A batch output or suppressed interaction: the dialog does not come, only a replacement the
    // user chose before and let be applied automatically.
    return ContextLoadControlText::tr("Nobody can be asked for a replacement now: only a known automatic replacement "
                                      "is applied.");
}

// The warning has to come before the replacement: it prepares the user for the dialog that may
// follow, and it reads the missing machine's name from the project while the machine is still
// unreplaced.
void ContextLoadControl::defaultMachineMissing(KvProject& defaultProject)
{
    const QString text =
        ContextLoadControlText::tr("Your default machine '%1' cannot be found.")
            .arg(QString::fromStdString(defaultProject.missingMachineName()))
        + QStringLiteral("\n\n")
        + (loadQuestionsAllowed()
               ? ContextLoadControlText::tr(
                     "For this missing machine Kelvora now will ask you to select a replacement, unless you have "
                     "configured automatic replacement and the replacement is already known.")
                     + QStringLiteral(" ") + automaticReplacementHint()
               : unattendedReplacementNote());
    Messenger::warning(m_parent, text, ContextLoadControlText::tr("Validation of default settings"));
    // This runs in unattended operation as well, since an automatic replacement that is already
    // known can still be applied then.
    replaceMissingMachine(defaultProject);
}

void ContextLoadControl::defaultCutterMissing(KvProject& defaultProject)
{
    // The list of missing cutters is taken before any replacement changes the project. It is
    // joined on with plus signs instead of arg, so a percent sign in a cutter's name cannot be
    // mistaken for a place marker.
    const QString text =
        ContextLoadControlText::tr("At least one of your default cutters cannot be found.") + QStringLiteral("\n\n")
        + ContextLoadControlText::tr(
            "Below you will find a list of missing cutters and corresponding parts / operations (only first missing "
            "occurence displayed):")
        + QStringLiteral("\n") + QString::fromStdString(missingCuttersText(defaultProject)) + QStringLiteral("\n\n")
        + (loadQuestionsAllowed()
               ? ContextLoadControlText::tr(
                     "For each of these missing cutters Kelvora now will ask you to select a replacement, unless you "
                     "have configured automatic replacement and the replacements are already known.")
                     + QStringLiteral(" ") + automaticReplacementHint()
               : unattendedReplacementNote());
    Messenger::warning(m_parent, text, ContextLoadControlText::tr("Validation of default settings"));
    // Comes after the warning is closed, so the user has seen the whole list before the cutters
    // are dealt with.
    replaceMissingCutters(defaultProject);
}

// No replacement is started here, unlike for the two cases above: the user is sent to the Default
// Operation parameters to choose. The bit does not influence the text, so the message is the same
// for every value.
void ContextLoadControl::exactDefaultCutterMissing(int /*resultBit*/)
{
    Messenger::warning(m_parent,
                       ContextLoadControlText::tr(
                           "The exact default cutter cannot be found.\nPlease edit the Default Operation parameters "
                           "(Options menu) and choose a correct cutter there."),
                       ContextLoadControlText::tr("Validation of default settings"));
}

} // namespace kelvora
