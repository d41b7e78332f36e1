/*
 * Switches the interface language by loading up to three translation files and installing them in
 * the application, with English as the state in which none is installed. setLanguage() drives
 * everything: it removes the old translators, tries the new files, and falls back through
 * resetToDefault() when a required one is missing. m_currentLanguage changes only after a success
 * or a reset, and so tells which language is really in use. Each call ends in
 * refreshAfterChange(), because names and tables kept outside widgets do not follow a translator
 * by themselves. The default project's names and the library order are separate static steps that
 * setLanguage() does not run.
 */
#include "app/language_manager.h"

#include "drawing/render/render_control.h"
#include "foundation/core/program_state.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct LanguageManagerText {
    Q_DECLARE_TR_FUNCTIONS(LanguageManager)
};

// Gives the full path in the platform's notation, so that a warning names the exact place where a
// file was expected.
QString nativeCleanAbsolute(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

QWidget* warningParent()
{
    // This is null when no window of the program is active, and the warning then has no parent.
    return QApplication::activeWindow();
}

} // namespace

LanguageManager::LanguageManager(KvApp* app, const QString& languageRoot) : m_app(app), m_languageRoot(languageRoot) {}

LanguageManager::~LanguageManager()
{
    // The application holds pointers to these members, so they are taken out before they are
    // destroyed.
    removeTranslators();
}

QString LanguageManager::folderFor(const QString& code) const
{
    if (m_languageRoot.isEmpty())
        return languageFolder(code);
    // A given root replaces the installed folder: root "Lang" and code "de" lead to the sub-folder
    // "de" of "Lang".
    return QDir::toNativeSeparators(m_languageRoot + '/' + code);
}

// Removing a translator that is not installed does nothing, so this may be called in any state.
void LanguageManager::removeTranslators()
{
    QCoreApplication::removeTranslator(&m_mainTranslator);
    QCoreApplication::removeTranslator(&m_qtTranslator);
    QCoreApplication::removeTranslator(&m_wizardTranslator);
}

bool LanguageManager::resetToDefault()
{
    // When English is already current, this returns before removing any translator. A caller that
    // has just installed some must therefore remove them itself, as setLanguage() does.
    if (m_currentLanguage == QStringLiteral("en"))
        return false;
    removeTranslators();
    m_currentLanguage = QStringLiteral("en");
    setInterfaceLanguage("en");
    return true;
}

bool LanguageManager::setLanguage(const QString& code)
{
    bool changed = false;
    if (code == m_currentLanguage) {
        // The same code loads nothing, yet the refresh at the end still runs.
        changed = false;
    } else if (code.size() > 2) {
        Messenger::warning(
            warningParent(),
            LanguageManagerText::tr(
                "Error in the Kelvora Preferences that are stored on this computer: language setting '%1' is too long. "
                "It should be a two character code, like 'en', 'nl', 'de', etc. Please select a language in the "
                "Kelvora Preferences (Options menu).\n\nKelvora will now start in English.")
                .arg(code));
        // The faulty code is replaced in the stored preferences, so the warning does not come back
        // at the next start.
        Preferences::storeLanguage(QStringLiteral("en"));
        changed = resetToDefault();
    } else if (code == QStringLiteral("en")) {
        // The current language is not English here, as the first test caught that case, so the
        // reset always makes a change.
        resetToDefault();
        changed = true;
    } else {
        const QString folder = folderFor(code);
        // For "de" the names are Kelvora_de.qm, qtbase_de.qm and Kelvora_Wizards_de.qm.
        const QString mainFile = QStringLiteral("Kelvora_%1.qm").arg(code);
        const QString qtFile = QStringLiteral("qtbase_%1.qm").arg(code);
        const QString wizardFile = QStringLiteral("Kelvora_%1.qm").arg(QStringLiteral("Wizards_") + code);

        // A language switch starts from no translators, so nothing of the old one stays.
        removeTranslators();
        // Qt's own texts also come from Qt's installed translations when the folder has none.
        const bool qtLoaded = m_qtTranslator.load(qtFile, folder)
                              || m_qtTranslator.load(qtFile, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (qtLoaded)
            QCoreApplication::installTranslator(&m_qtTranslator);
        // Qt searches the translator installed last first, so the program's own texts take
        // precedence over Qt's, and the wizard texts over both.
        const bool mainLoaded = m_mainTranslator.load(mainFile, folder);
        if (mainLoaded)
            QCoreApplication::installTranslator(&m_mainTranslator);
        // The wizard file is optional: without it there is no warning and the switch still
        // succeeds.
        if (m_wizardTranslator.load(wizardFile, folder))
            QCoreApplication::installTranslator(&m_wizardTranslator);

        // Both files are required. After a failure the current language is English, so asking for
        // the same code again repeats the whole attempt.
        if (qtLoaded && mainLoaded) {
            m_currentLanguage = code;
            setInterfaceLanguage(code.toStdString());
            changed = true;
        } else {
            // The text is put together while the translators that did load are still installed, so
            // with only the Qt file missing the warning can appear in the requested language.
            QString text = LanguageManagerText::tr(
                               "Error in the Kelvora installation on this computer.\nFor language '%1' the following "
                               "translation files are missing:")
                               .arg(code);
            if (!qtLoaded)
                text += QStringLiteral("\n\n'") + nativeCleanAbsolute(folder + '/' + qtFile) + QStringLiteral("'\n")
                        + LanguageManagerText::tr("The standard buttons in the user interface will not be translated.");
            if (!mainLoaded)
                text += QStringLiteral("\n\n'") + nativeCleanAbsolute(folder + '/' + mainFile) + QStringLiteral("'\n")
                        + LanguageManagerText::tr("Kelvora will now start in English.");
            Messenger::warning(warningParent(), text);
            // Translators that did load are dropped too: the program runs wholly in English.
            removeTranslators();
            // From "nl", a failed switch to "de" ends in English and returns true; from English it
            // returns false, as nothing changed.
            changed = resetToDefault();
        }
    }
    refreshAfterChange();
    return changed;
}

void LanguageManager::refreshAfterChange()
{
    refreshDefaultNames();
    // The unit combo boxes fill from these tables, which hold translated names.
    ::Txt::initUnitChoices();
    // The views draw their indicator labels from texts kept outside any widget.
    RenderControl::retranslateLabels();
}

// The model keeps these names as plain strings, so they are fetched again once the translators are
// in place. Items that already exist keep their names.
void LanguageManager::refreshDefaultNames()
{
    setDefaultProjectName(::Txt::getUntitledName());
    setDefaultPartName(::Txt::getDefaultPartName());
    setDefaultOperationName(::Txt::getDefaultGeometryOperationName());
    setDefaultBitmapOperationName(::Txt::getDefaultBitmapOperationName());
    setDefaultVectorOperationName(::Txt::getDefaultVectorOperationName());
    setDefaultPostProcessorName(::Txt::getNamelessPostProcessorName());
    setDefaultMachineName(::Txt::getNamelessMachineName());
    setDefaultCutterName(::Txt::getNamelessCutterName());
}

// Overwrites the names of the existing default project, its part and its operations; whatever is
// absent is skipped.
void LanguageManager::applyDefaultNamesToDefaultProject(ApplicationContext& context)
{
    DefaultProject* holder = context.defaultProject();
    if (!holder)
        return;
    if (KvProject* project = holder->project())
        project->setName(::Txt::getUntitledName());
    Part* part = holder->defaultPart();
    if (!part)
        return;
    part->setName(::Txt::getDefaultPartName());
    // Each number is the type passed to defaultOperation(), paired with the name for that type: 1
    // geometry, 0 vector, 2 bitmap.
    const std::pair<int, std::string> operations[] = {
        {1, ::Txt::getDefaultGeometryOperationName()},
        {0, ::Txt::getDefaultVectorOperationName()},
        {2, ::Txt::getDefaultBitmapOperationName()},
    };
    for (const auto& [type, name] : operations)
        if (OperationBase* operation = part->defaultOperation(type))
            operation->setName(name);
}

void LanguageManager::resortDriverLibraries(ApplicationContext& context)
{
    // A library with fewer than two entries has no order to restore.
    if (context.cutterLibrary().count() > 1)
        context.cutterLibrary().sort();
    if (context.machineLibrary().count() > 1)
        context.machineLibrary().sort();
    if (context.postProcessorLibrary().count() > 1)
        context.postProcessorLibrary().sort();
}

} // namespace kelvora
