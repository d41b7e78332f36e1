/*
 * Reads the driver's strings from the OpenGL context current on the calling thread, shows them and
 * copies them as text. The dialog takes one snapshot when it is constructed, and both its widgets
 * and the Copy button work from that, so the clipboard matches what is on screen even if another
 * context becomes current later. Missing values stay empty in the data and turn into a readable
 * word only when shown.
 */
#include "help/dlg_graphics_card.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

struct DlgGraphicsCardText {
    Q_DECLARE_TR_FUNCTIONS(DlgGraphicsCard)
};

// Used by the labels and the copied text alike, so an empty value reads the same in both.
QString shown(const QString& value)
{
    return value.isEmpty() ? DlgGraphicsCardText::tr("Unknown") : value;
}

QLabel* valueLabel(const QString& value, const char* name, QWidget* parent)
{
    auto* label = new QLabel(shown(value), parent);
    label->setObjectName(QString::fromLatin1(name));
    // The driver's own words, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// Reads only and never makes a context current itself, so the caller has to do that first.
OpenGLDriverInfo currentOpenGLDriverInfo()
{
    OpenGLDriverInfo info;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return info;
    QOpenGLFunctions* gl = context->functions();
    // glGetString answers null when it fails, for instance for a name the context does not know;
    // that becomes an empty string, since reading through the null pointer would crash.
    const auto text = [gl](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(gl->glGetString(name));
        return value ? QString::fromUtf8(value).trimmed() : QString();
    };
    info.vendor = text(GL_VENDOR);
    info.renderer = text(GL_RENDERER);
    info.version = text(GL_VERSION);
    info.shadingLanguageVersion = text(GL_SHADING_LANGUAGE_VERSION);
    // The context's own list: a core profile has no single extensions string.
    for (const QByteArray& extension : context->extensions())
        info.extensions << QString::fromLatin1(extension);
    // The context hands out a set without a fixed order; sorting makes two reports comparable line
    // by line.
    std::sort(info.extensions.begin(), info.extensions.end());
    return info;
}

QString openGLDriverInfoText(const OpenGLDriverInfo& info)
{
    // With two extensions the text has four value lines, then "Extensions (2):" and one line for
    // each, every line ending in a newline.
    QString text = DlgGraphicsCardText::tr("Vendor: %1").arg(shown(info.vendor)) + '\n'
                   + DlgGraphicsCardText::tr("Renderer: %1").arg(shown(info.renderer)) + '\n'
                   + DlgGraphicsCardText::tr("Version: %1").arg(shown(info.version)) + '\n'
                   + DlgGraphicsCardText::tr("Shading language version: %1").arg(shown(info.shadingLanguageVersion))
                   + '\n' + DlgGraphicsCardText::tr("Extensions (%1):").arg(info.extensions.size()) + '\n';
    for (const QString& extension : info.extensions)
        text += extension + '\n';
    return text;
}

// The snapshot is taken in the initializer list because the body below already fills its widgets
// from m_info.
DlgGraphicsCard::DlgGraphicsCard(QWidget* parent) : QDialog(parent), m_info(currentOpenGLDriverInfo())
{
    setObjectName(QStringLiteral("DlgGraphicsCard"));
    setWindowTitle(DlgGraphicsCardText::tr("Graphics Card Information"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(DlgGraphicsCardText::tr("Vendor:"), valueLabel(m_info.vendor, "labelVendor", this));
    form->addRow(DlgGraphicsCardText::tr("Renderer:"), valueLabel(m_info.renderer, "labelRenderer", this));
    form->addRow(DlgGraphicsCardText::tr("Version:"), valueLabel(m_info.version, "labelVersion", this));
    form->addRow(DlgGraphicsCardText::tr("Shading language version:"),
                 valueLabel(m_info.shadingLanguageVersion, "labelShadingLanguageVersion", this));
    layout->addLayout(form);
    layout->addWidget(new QLabel(DlgGraphicsCardText::tr("Extensions (%1):").arg(m_info.extensions.size()), this));
    auto* extensions = new QPlainTextEdit(m_info.extensions.join('\n'), this);
    extensions->setObjectName(QStringLiteral("textExtensions"));
    extensions->setReadOnly(true);
    // Keeps one extension on one line; long names scroll sideways.
    extensions->setLineWrapMode(QPlainTextEdit::NoWrap);
    extensions->setMinimumSize(420, 240);
    // The stretch factor gives the list the extra height when the dialog is enlarged.
    layout->addWidget(extensions, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // An action role button triggers neither accepted nor rejected, so the dialog stays open after
    // copying.
    QPushButton* copy = buttons->addButton(DlgGraphicsCardText::tr("Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("btnCopy"));
    connect(copy, &QPushButton::clicked, this, &DlgGraphicsCard::onCopy);
    // The Close button has the reject role, so this connection is what closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void DlgGraphicsCard::onCopy()
{
    QApplication::clipboard()->setText(openGLDriverInfoText(m_info));
}

} // namespace kelvora
