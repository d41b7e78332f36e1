/*
 * Builds the texts about a weak graphics driver and stops off-screen commands that the driver
 * cannot serve. ensureFramebufferObjects probes the driver and, on failure, shows
 * warnOpenGLExtensionMissing itself, so its caller only has to give up on false.
 * openGLVersionWarningText merely returns its text and leaves showing it to the caller. Both
 * messages close with the same driver and virtual machine paragraphs.
 */
#include "app/opengl_checks.h"

#include "app/main_control_text.h"
#include "app/startup_opengl.h"
#include "ui/toolkit/messenger.h"
#include "views/gl_base_window.h"

#include <QOpenGLFramebufferObject>
#include <QStringList>

namespace kelvora {

namespace {

QString openGLVersionText(const OpenGLVersion& version)
{
    return QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
}

QString driverDownloadText()
{
    return MainControlText::tr(
        "Downloading a newer OpenGL compatible display driver might help.\nFor more information see the Help.");
}

QString virtualMachineText()
{
    return MainControlText::tr(
        "This warning may also occur when working on a virtual machine or via remote desktop, in "
        "that case a driver update is pointless.");
}

} // namespace

QString openGLVersionWarningText(const OpenGLVersion& current, bool hasFramebufferObjects)
{
    QString text =
        MainControlText::tr(
            "Your current display driver supports OpenGL Version %1. However, Kelvora works best using OpenGL "
            "Version %2 (or newer). We advise to update your display driver.\n\nUsing your outdated driver "
            "Kelvora will still work, however not at its full potential:")
            .arg(openGLVersionText(current), QStringLiteral("2.1"))
        + '\n';
    // These two lines are listed for every outdated driver; the two commands below join them only
    // when frame buffer objects are missing.
    QStringList items = {
        MainControlText::tr("Limited graphics capabilities (no retained mode rendering, no anti-aliasing)"),
        MainControlText::tr("Poor performance")};
    if (!hasFramebufferObjects)
        items << MainControlText::tr("Unable to use 'Print Image'")
              << MainControlText::tr("Unable to use 'Generate contour'");
    for (const QString& item : items)
        text += QStringLiteral(" - ") + item + '\n';
    // The last item already ended its line, so this single newline gives the blank line before the
    // closing paragraphs.
    return text + '\n' + driverDownloadText() + QStringLiteral("\n\n") + virtualMachineText();
}

void warnOpenGLExtensionMissing(QWidget* parent)
{
    Messenger::warningOptionalDetailed(
        parent, QStringLiteral("GraphicsDriverExtensionWarning"), MainControlText::tr("OpenGL extension missing"),
        MainControlText::tr("Your graphics card does not support sufficient OpenGL extensions for this option.")
            + QStringLiteral("\n\n") + driverDownloadText() + QStringLiteral("\n\n") + virtualMachineText(),
        QString(), QStringLiteral("hidd_opengl_driver_extensions.htm"));
}

bool ensureFramebufferObjects(QWidget* parent)
{
    // The frame buffer query reads the current context, so the shared one must be made current
    // first; && skips the query when that fails, and the failure counts as missing support.
    if (GLBaseWindow::makeShareContextCurrent() && QOpenGLFramebufferObject::hasOpenGLFramebufferObjects())
        return true;
    warnOpenGLExtensionMissing(parent);
    return false;
}

} // namespace kelvora
