/*
 * Opens a help topic in the help assistant and turns a failed outcome into a translated critical
 * message; a page that was shown gives an empty text and so no message.
 */
#include "app/kv_app_help.h"

#include "app/kv_app.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace kelvora {

namespace {

struct KvAppText {
    // Texts are looked up in the translation context "KvApp", so translation entries must stay
    // under that name.
    Q_DECLARE_TR_FUNCTIONS(KvApp)
};

} // namespace

QString helpProblemText(HelpPageResult result, const HelpFiles& files, const QString& viewerProgram)
{
    switch (result) {
    case HelpPageResult::Shown: return {};
    case HelpPageResult::CollectionNotFound:
        return KvAppText::tr("Helpfile cannot be found (%1)").arg(QDir::toNativeSeparators(files.collection));
    case HelpPageResult::HelpFileNotFound:
        return KvAppText::tr("Helpfile cannot be found (%1)").arg(QDir::toNativeSeparators(files.helpFile));
    case HelpPageResult::ViewerNotStarted:
        return KvAppText::tr("Unable to launch Qt Assistant (%1).").arg(QDir::toNativeSeparators(viewerProgram));
    }
    // Reached only by a value outside the enumerators, which then counts as no problem.
    return {};
}

void KvApp::showHelp(const QString& topic, QWidget* window)
{
    if (!window)
        window = activeWindow();
    KvApp* app = kvApp();
    // Without an assistant the request is only logged, with the window's title if there is one.
    if (!app || !app->m_helpAssistant) {
        qInfo("Help topic requested: %s (over %s)", qUtf8Printable(topic),
              window ? qUtf8Printable(window->windowTitle()) : "no window");
        return;
    }
    HelpAssistant& help = *app->m_helpAssistant;
    const QString problem = helpProblemText(help.showPage(topic), help.files(), help.program());
    if (!problem.isEmpty())
        Messenger::critical(window, problem);
}

} // namespace kelvora
