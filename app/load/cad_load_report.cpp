#include "app/load/cad_load_report.h"

#include "ui/toolkit/messenger.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kelvora {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CadLoadReport", text);
}

} // namespace

void showCadLoadResult(QWidget* parent, int result, const QString& text, const std::string& path, CadReportKind kind)
{
    const bool geometry = kind == CadReportKind::Geometry;
    QString caption;
    if (result == 8)
        caption = geometry ? tr("Geometry File Warning") : tr("Vector File Warning");
    else
        caption = geometry ? tr("Geometry File Error") : tr("Vector File Error");
    QString message = text;
    if (result == 9 && QFileInfo(QString::fromStdString(path)).completeSuffix().toLower() == QStringLiteral("dxf")) {
        message += QStringLiteral("\n\n");
        message += geometry ? tr("This DXF file might contain Vector information instead. To import a Vector DXF "
                                 "file use the 'Load Vector file' command or use the 'Basic Vector Machining "
                                 "Wizard'.")
                            : tr("This DXF file might contain Geometry information instead. To import a Geometry "
                                 "DXF file use the 'Load Geometry file' command or use one of the Geometry "
                                 "Wizards.");
    }
    if (result == 8)
        message += QStringLiteral("\n\n") + tr("Nevertheless, the already read data might still be usable.");
    Messenger::warningWithHelp(parent, message, QString(),
                               geometry ? QStringLiteral("kv_geometry_data.htm") : QStringLiteral("kv_vector_data.htm"),
                               caption);
}

} // namespace kelvora
