/*
 * Words and shows the message boxes that follow a load of geometry or vector data. The functions
 * share no state and need no order among themselves: the caller passes in the outcome, and each
 * call builds one text and opens one box at most. Where a CadReportKind is passed, it picks the
 * caption and the help page, so that both kinds of data go through the same code.
 */
#include "app/load/cad_load_report.h"

#include "geometry/mesh_orientation.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct CadLoadReportText {
    Q_DECLARE_TR_FUNCTIONS(CadLoadReport)
};

} // namespace

void showCadLoadWarnings(QWidget* parent, const std::vector<std::string>& warnings, const std::string& path,
                         CadReportKind kind)
{
    if (warnings.empty())
        return;
    const bool geometry = kind == CadReportKind::Geometry;
    // A hostile file may hold thousands; the first ones say what happened.
    constexpr std::size_t kShown = 20;
    // The file name is filled in before the warnings are appended, so a percent sign followed by a
    // digit inside a warning is not taken for a place marker.
    QString message = CadLoadReportText::tr("The file '%1' was read, but not all of it as it stands:")
                          .arg(QFileInfo(QString::fromStdString(path)).fileName());
    for (std::size_t i = 0; i < warnings.size() && i < kShown; ++i)
        message += QStringLiteral("\n - ") + QString::fromStdString(warnings[i]);
    // With 23 warnings the loop above lists 20 and this line adds "and 3 more."; with exactly 20
    // it is left out.
    if (warnings.size() > kShown)
        message += QStringLiteral("\n - ") + CadLoadReportText::tr("and %1 more.").arg(warnings.size() - kShown);
    Messenger::warningWithHelp(parent, message, QString(),
                               geometry ? QStringLiteral("kv_geometry_data.htm") : QStringLiteral("kv_vector_data.htm"),
                               geometry ? CadLoadReportText::tr("Geometry File Warning")
                                        : CadLoadReportText::tr("Vector File Warning"));
}

void showCadLoadResult(QWidget* parent, LoadResult result, const QString& text, const std::string& path,
                       CadReportKind kind)
{
    const bool geometry = kind == CadReportKind::Geometry;
    QString caption;
    // Partly read data is the one case captioned as a warning. Every other result falls to the
    // error caption, Empty included, so this function is not meant for a load that succeeded.
    if (result == LoadResult::UnreadablePartialKept)
        caption =
            geometry ? CadLoadReportText::tr("Geometry File Warning") : CadLoadReportText::tr("Vector File Warning");
    else
        caption = geometry ? CadLoadReportText::tr("Geometry File Error") : CadLoadReportText::tr("Vector File Error");
    QString message = ::Txt::getNamedFileText(QString::fromStdString(path), text);
    // The suffix is compared in lower case, so PLATE.DXF gets the hint just as plate.dxf does. The
    // hint names the opposite kind: a geometry load points to the vector command, a vector load to
    // the geometry one.
    if (result == LoadResult::Empty
        && QFileInfo(QString::fromStdString(path)).completeSuffix().toLower() == QStringLiteral("dxf")) {
        message += QStringLiteral("\n\n");
        message += geometry ? CadLoadReportText::tr(
                       "This DXF file might contain Vector information instead. To import a Vector DXF "
                       "file use the 'Load Vector file' command or use the 'Basic Vector Machining "
                       "Wizard'.")
                            : CadLoadReportText::tr(
                                "This DXF file might contain Geometry information instead. To import a Geometry "
                                "DXF file use the 'Load Geometry file' command or use one of the Geometry "
                                "Wizards.");
    }
    if (result == LoadResult::UnreadablePartialKept)
        message += QStringLiteral("\n\n")
                   + CadLoadReportText::tr("Nevertheless, the already read data might still be usable.");
    Messenger::warningWithHelp(parent, message, QString(),
                               geometry ? QStringLiteral("kv_geometry_data.htm") : QStringLiteral("kv_vector_data.htm"),
                               caption);
}

void showMeshOrientationNotice(QWidget* parent, const MeshOrientation& orientation, const std::string& path)
{
    if (!orientation.changed())
        return;
    const QString file = QDir::toNativeSeparators(QString::fromStdString(path));
    // The counts become text so that all three values go through a single arg call. It replaces
    // the markers in one pass, and a "%1" inside the path stays as it is.
    const QString turned = QString::number(orientation.turned);
    const QString facets = QString::number(orientation.facets);
    // Two different causes need two explanations: stored normals that contradict the corner order,
    // or facets that were turned over themselves. Both texts take the same values in the same
    // order, so 12 turned of 480 reads "12 of the 480 facets" in either.
    const QString text =
        orientation.cornerOrderTaken()
            ? CadLoadReportText::tr("The stored normals of %1 of the %2 facets in '%3' point against the order of "
                                    "their corners, into the solid. The order of the corners, which closes the solid "
                                    "with its faces outward, was taken instead, so that its top surface is machined.")
                  .arg(turned, facets, file)
            : CadLoadReportText::tr("%1 of the %2 facets in '%3' faced inward: seen from above, the mesh showed "
                                    "mostly back faces, which machining skips. They were turned over to face "
                                    "outward, so that its top surface is machined.")
                  .arg(turned, facets, file);
    Messenger::warning(parent, text, CadLoadReportText::tr("Geometry File Warning"));
}

} // namespace kelvora
