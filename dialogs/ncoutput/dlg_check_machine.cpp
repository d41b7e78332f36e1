/*
 * Builds the question shown before a send: a picture, a sentence and the buttons, with OK labelled
 * Send. The constructor does the whole layout, puts in the stock picture first and replaces it
 * when the application shell has one of the user's. Window geometry is restored late in the
 * constructor and saved in closeEvent() under the same key.
 */
#include "dialogs/ncoutput/dlg_check_machine.h"

#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/toolkit_resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct CheckMachineText {
    Q_DECLARE_TR_FUNCTIONS(DlgCheckMachine)
};

const QString checkMachineGeometryKey = QStringLiteral("DlgCheckMachine");
} // namespace

DlgCheckMachine::DlgCheckMachine(QWidget* parent) : DlgBase(parent)
{
    setHelpTopic(QStringLiteral("hidd_check_machine_readyness.htm"));
    setObjectName(QStringLiteral("DlgCheckMachine"));
    setWindowTitle(CheckMachineText::tr("Machine Check"));
    resize(360, 172);
    setMinimumHeight(172);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("imageMachine"));
    m_image->setMaximumSize(50, 54);
    m_image->setScaledContents(true);
    m_image->setAlignment(Qt::AlignCenter);
    // Has to come before the ":/" path below: QPixmap resolves the path at once and stays null for
    // a resource that is not registered yet.
    ensureToolkitResources();
    m_image->setPixmap(QPixmap(QStringLiteral(":/gfx/misc/realmachine.png")));
    layout->addWidget(m_image, 0, Qt::AlignHCenter);
    layout->addItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* text = new QLabel(CheckMachineText::tr("Make sure your machine is ready to receive the toolpaths"), this);
    text->setObjectName(QStringLiteral("textCheckReady"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    layout->addItem(new QSpacerItem(20, 30, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setCenterButtons(true);
    m_buttonBox->button(QDialogButtonBox::Ok)->setText(CheckMachineText::tr("Send"));
    layout->addWidget(m_buttonBox);

    // The user's own picture of the machine, when one lies beside the program.
    if (const QPixmap own = appShell() ? appShell()->machinePicture() : QPixmap(); !own.isNull()) {
        // Scaled contents would stretch the picture to the label's rectangle, so that is switched
        // off and the pixmap is scaled here with its proportions kept: 200 x 400 becomes 27 x 54.
        m_image->setScaledContents(false);
        m_image->setPixmap(own.scaled(54, 54, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Comes after resize(), so that a remembered size wins over the default 360 x 172.
    restoreWindowGeometry(checkMachineGeometryKey);
    connectButtonBox(m_buttonBox);
}

void DlgCheckMachine::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(checkMachineGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
