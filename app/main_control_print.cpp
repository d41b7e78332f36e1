// The print commands: the view image and the project report, each printed, previewed or given
// its page set-up on a printer of its own that keeps the user's page settings between commands.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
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
#include <QMarginsF>
#include <QOpenGLFramebufferObject>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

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
        printer->setPageMargins(QMarginsF(converted(m.left()), converted(m.top()), converted(m.right()),
                                          converted(m.bottom())),
                                printerInch ? QPageLayout::Millimeter : QPageLayout::Inch);
    }
    return printer.get();
}

} // namespace

QPrinter* MainControl::imagePrinter()
{
    return prepared(m_imagePrinter);
}

QPrinter* MainControl::projectDataPrinter()
{
    return prepared(m_projectDataPrinter);
}

bool MainControl::checkPrintImagePossible()
{
    return ensureFramebufferObjects(mainWindow());
}

bool MainControl::ensureFramebufferObjects(QWidget* parent)
{
    if (GLBaseWindow::makeShareContextCurrent() && QOpenGLFramebufferObject::hasOpenGLFramebufferObjects())
        return true;
    warnOpenGLExtensionMissing(parent);
    return false;
}

namespace {

// The views' shared context must be current for the off-screen render; a picture that cannot be
// made is reported, never printed blank.
void printImage(QPrinter* printer, KvProject* project, QWidget* parent)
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
            int length = 0, time = 0, corrected = 0;
            estimated = operation->calculateMillingTime(length, time, corrected, 1) || estimated;
        }
        if (estimated && part->millingTimeTotal() < 1) {
            int count = 0, length = 0, time = 0, corrected = 0;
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

void runPreview(QPrinter* printer, QWidget* parent, const QString& geometryKey,
                const std::function<void(QPrinter*)>& paint)
{
    QPrintPreviewDialog dialog(printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    restoreWindowGeometry(&dialog, geometryKey);
    dialog.exec();
    saveWindowGeometry(&dialog, geometryKey);
}

} // namespace

void MainControl::onPrintImage()
{
    if (!checkPrintImagePossible())
        return;
    QPrinter* printer = imagePrinter();
    QPrintDialog dialog(printer, mainWindow());
    if (dialog.exec() == QDialog::Accepted)
        printImage(printer, project(), mainWindow());
}

void MainControl::onPrintImagePreview()
{
    if (!checkPrintImagePossible())
        return;
    runPreview(imagePrinter(), mainWindow(), QStringLiteral("DlgPrintImagePreview"),
               [this](QPrinter* printer) { printImage(printer, project(), mainWindow()); });
}

void MainControl::onPrintImagePageSetup()
{
    if (!checkPrintImagePossible())
        return;
    QPageSetupDialog dialog(imagePrinter(), mainWindow());
    dialog.exec();
}

void MainControl::onPrintProjectData()
{
    QPrinter* printer = projectDataPrinter();
    QPrintDialog dialog(printer, mainWindow());
    if (dialog.exec() == QDialog::Accepted)
        printData(printer, project(), m_activeViewIndex);
}

void MainControl::onPrintProjectDataPreview()
{
    runPreview(projectDataPrinter(), mainWindow(), QStringLiteral("DlgPrintDataPreview"),
               [this](QPrinter* printer) { printData(printer, project(), m_activeViewIndex); });
}

void MainControl::onPrintProjectDataPageSetup()
{
    QPageSetupDialog dialog(projectDataPrinter(), mainWindow());
    dialog.exec();
}

} // namespace kelvora
