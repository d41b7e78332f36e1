/*
 * Collects the user's description, adds it to the report input handed over at construction and
 * writes the archive. The Create button leads to onCreate, which asks for a path and passes it to
 * createReport; that one does the writing and tells the user the outcome. The dialog closes as
 * accepted only after a successful write, so a cancelled file choice or a failure leaves the typed
 * text in place for another try.
 */
#include "help/dlg_file_bug_report.h"

#include "foundation/core/product_version.h"
#include "foundation/platform/memory_info.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"

#include <QDate>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct DlgFileBugReportText {
    Q_DECLARE_TR_FUNCTIONS(DlgFileBugReport)
};

// The data list: the folder starts at the user's data folder and is not remembered.
constexpr int kDataFileKind = 2;

} // namespace

DlgFileBugReport::DlgFileBugReport(ProblemReportInput input, QWidget* parent)
    : QDialog(parent), m_input(std::move(input))
{
    setObjectName(QStringLiteral("DlgFileBugReport"));
    setWindowTitle(DlgFileBugReportText::tr("Create Problem Report"));
    auto* layout = new QVBoxLayout(this);

    auto* about = new QLabel(
        DlgFileBugReportText::tr(
            "The problem report is a ZIP file that holds the current project with its data files and the files of "
            "its machine, postprocessor and cutters, and a text about this computer: operating system, processor, "
            "memory, screens, graphics driver and 3D mouse. It holds no other settings and no passwords.\n\n"
            "Describe the problem below: what you did, what happened and what you expected."),
        this);
    // Plain text keeps the blank line between the two paragraphs, which rich text would collapse.
    about->setTextFormat(Qt::PlainText);
    about->setWordWrap(true);
    layout->addWidget(about);

    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    layout->addWidget(m_description);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // The accept role makes the box emit accepted, which is connected to onCreate and not to
    // accept: pressing the button must not close the dialog by itself.
    QPushButton* create = buttons->addButton(DlgFileBugReportText::tr("Create..."), QDialogButtonBox::AcceptRole);
    create->setObjectName(QStringLiteral("buttonCreate"));
    create->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgFileBugReport::onCreate);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 400);
}

void DlgFileBugReport::onCreate()
{
    // The ISO form puts the year first, so reports in one folder sort by day. A second report on
    // the same day is offered the same name.
    const QString name = QStringLiteral("%1 problem report %2.zip")
                             .arg(QString::fromStdString(productName()), QDate::currentDate().toString(Qt::ISODate));
    const QString path =
        FileDialog::getSaveFileName(kDataFileKind, this, DlgFileBugReportText::tr("Save Problem Report"), name,
                                    DlgFileBugReportText::tr("ZIP files (*.zip)"));
    // An empty path means the user cancelled the file choice; createReport is then not called and
    // no message appears.
    if (!path.isEmpty() && createReport(path))
        accept();
}

bool DlgFileBugReport::createReport(const QString& archivePath)
{
    // Read anew on each call, so a retry after a failure carries the text as edited since.
    m_input.description = m_description->toPlainText();
    QString error;
    {
        // The inner block limits the wait cursor to the writing, so it is gone before a message
        // box waits for the user.
        WaitCursor wait;
        error = writeProblemReport(m_input, platform::memoryStatus(false), archivePath);
    }
    // The writer answers with an error text; an empty one stands for success.
    if (!error.isEmpty()) {
        const QString shown = QDir::toNativeSeparators(archivePath);
        Messenger::error(this, DlgFileBugReportText::tr("Unable to create the problem report '%1'.").arg(shown) + u'\n'
                                   + error);
        return false;
    }
    Messenger::information(
        this, DlgFileBugReportText::tr("The problem report was saved as '%1'. Please send it to the support with "
                                       "your description.")
                  .arg(QDir::toNativeSeparators(archivePath)));
    return true;
}

} // namespace kelvora
