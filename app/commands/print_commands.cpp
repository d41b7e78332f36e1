// The print commands: the view image and the project report, each printed, previewed or given
// its page set-up on a printer of its own that keeps the user's page settings between commands.

#include "app/commands/print_commands.h"

#include "app/commands/i_command_host.h"
#include "app/main_control_text.h"
#include "app/opengl_checks.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/gl_base_window.h"
#include "views/print/print_data.h"
#include "views/print/print_image.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace kelvora {

namespace {

bool distanceUnitIsInch()
{
    const Preferences* preferences = activePreferences();
    return preferences && preferences->isInch();
}

std::unique_ptr<QPrinter> newPrinter()
{
    const WaitCursor wait;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(300);
    if (distanceUnitIsInch())
        printer->setPageMargins(QMarginsF(1.0, 1.0, 1.0, 1.0), QPageLayout::Inch);
    else
        printer->setPageMargins(QMarginsF(25.4, 25.4, 25.4, 25.4), QPageLayout::Millimeter);
    return printer;
}

// A kept printer follows a change of the distance unit: the same margins in the other unit.
QPrinter* prepared(std::unique_ptr<QPrinter>& printer)
{
    if (!printer) {
        printer = newPrinter();
        return printer.get();
    }
    const QPageLayout layout = printer->pageLayout();
    const bool printerInch = layout.units() == QPageLayout::Inch;
    if (printerInch != distanceUnitIsInch()) {
        const double factor = printerInch ? 25.4 : 0.03937007874015748;
        // To the thousandth of an inch or the tenth of a millimetre, as the page setup shows them.
        const double steps = printerInch ? 10.0 : 1000.0;
        const auto converted = [&](double margin) { return std::floor(margin * factor * steps + 0.5) / steps; };
        const QMarginsF m = layout.margins();
        printer->setPageMargins(
            QMarginsF(converted(m.left()), converted(m.top()), converted(m.right()), converted(m.bottom())),
            printerInch ? QPageLayout::Millimeter : QPageLayout::Inch);
    }
    return printer.get();
}

} // namespace

PrintCommands::PrintCommands(const ICommandHost& host) : m_host(host) {}

PrintCommands::~PrintCommands() = default;

QPrinter* PrintCommands::imagePrinter()
{
    return prepared(m_imagePrinter);
}

QPrinter* PrintCommands::projectDataPrinter()
{
    return prepared(m_projectDataPrinter);
}

bool PrintCommands::checkPrintImagePossible()
{
    return ensureFramebufferObjects(m_host.dialogParent());
}

namespace {

// The views' shared context must be current for the off-screen render; a picture that cannot be
// made is reported, never printed blank.
void paintImage(QPrinter* printer, KvProject* project, QWidget* parent)
{
    if (!project || !GLBaseWindow::makeShareContextCurrent())
        return;
    PrintImage image(printer, project);
    if (!image.print())
        Messenger::error(parent, image.errorText(), MainControlText::tr("Print Image"));
}

// A project opened with its toolpaths has not estimated their milling time yet (a calculation
// does that): the report estimates the missing ones instead of calling the toolpaths missing.
void estimateMissingMillingTimes(KvProject& project, int view)
{
    for (Part* part : project.parts()) {
        bool estimated = false;
        for (OperationBase* operation : part->allOperations()) {
            if (operation->estimatedMillingTime() >= 1 || !operation->isToolpathCalculated(true))
                continue;
            std::int64_t length = 0, time = 0, corrected = 0;
            estimated = operation->calculateMillingTime(length, time, corrected, 1) || estimated;
        }
        if (estimated && part->millingTimeTotal() < 1) {
            int count = 0;
            std::int64_t length = 0, time = 0, corrected = 0;
            part->millingTimeTotals(view, count, length, time, corrected, false);
        }
    }
}

void printData(QPrinter* printer, KvProject* project, int view)
{
    if (!project)
        return;
    estimateMissingMillingTimes(*project, view);
    PrintData report(printer, project);
    report.print();
}

// Pixels: a 1280 x 800 screen keeps room for a panel and the title bar.
constexpr int kPreviewMaxHeight = 740;

void runPreview(QPrinter* printer, QWidget* parent, const QString& geometryKey,
                const std::function<void(QPrinter*)>& paint)
{
    QPrintPreviewDialog dialog(printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    const bool restored = restoreWindowGeometry(&dialog, geometryKey);
    // The dialog's own size hint is a strip as wide as its tool bar, in which the page shrinks to
    // a few per cent; a strip stored by an earlier start is taken as never sized.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (available.isValid() && (!restored || dialog.height() < available.height() / 3)) {
        // Seven eighths of the screen, within the 800-pixel screens the dialogs are made for.
        const int height = std::min(available.height() * 7 / 8, kPreviewMaxHeight);
        // A portrait page of that height beside the thumbnails, never narrower than the tool bar.
        const int width = std::min(available.width(), std::max(dialog.width(), height * 5 / 6));
        dialog.resize(width, height);
        dialog.move(available.center() - QRect(QPoint(0, 0), dialog.frameGeometry().size()).center());
    }
    dialog.exec();
    saveWindowGeometry(&dialog, geometryKey);
}

} // namespace

void PrintCommands::printImage()
{
    if (!checkPrintImagePossible())
        return;
    QPrinter* printer = imagePrinter();
    QPrintDialog dialog(printer, m_host.dialogParent());
    if (dialog.exec() == QDialog::Accepted)
        paintImage(printer, m_host.project(), m_host.dialogParent());
}

void PrintCommands::printImagePreview()
{
    if (!checkPrintImagePossible())
        return;
    runPreview(imagePrinter(), m_host.dialogParent(), QStringLiteral("DlgPrintImagePreview"),
               [this](QPrinter* printer) { paintImage(printer, m_host.project(), m_host.dialogParent()); });
}

void PrintCommands::printImagePageSetup()
{
    if (!checkPrintImagePossible())
        return;
    QPageSetupDialog dialog(imagePrinter(), m_host.dialogParent());
    dialog.exec();
}

void PrintCommands::printProjectData()
{
    QPrinter* printer = projectDataPrinter();
    QPrintDialog dialog(printer, m_host.dialogParent());
    if (dialog.exec() == QDialog::Accepted)
        printData(printer, m_host.project(), m_host.activeViewIndex());
}

void PrintCommands::printProjectDataPreview()
{
    runPreview(projectDataPrinter(), m_host.dialogParent(), QStringLiteral("DlgPrintDataPreview"),
               [this](QPrinter* printer) { printData(printer, m_host.project(), m_host.activeViewIndex()); });
}

void PrintCommands::printProjectDataPageSetup()
{
    QPageSetupDialog dialog(projectDataPrinter(), m_host.dialogParent());
    dialog.exec();
}

} // namespace kelvora
