/*
 * Holds the filters and captions of the open dialogs for geometry, bitmap and vector files, and
 * the wording of the Z-values question. The dialogs all pass the same kDataFiles kind to
 * FileDialog, so they share one remembered folder. No file is read or checked here; the path goes
 * back to the caller as the dialog gave it.
 */
#include "app/load/cad_open_dialogs.h"

#include "app/load/file_dialog_kinds.h"
#include "ui/toolkit/file_dialog.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct CadOpenDialogsText {
    Q_DECLARE_TR_FUNCTIONS(CadOpenDialogs)
};

} // namespace

QString geometryOpenDialog(QWidget* parent)
{
    // Double semicolons separate the filters, and the patterns in parentheses decide what is
    // listed. The first entry repeats the patterns of those after it, so a new format needs an
    // entry of its own and a place in the first one.
    return FileDialog::getOpenFileName(kDataFiles, parent, CadOpenDialogsText::tr("Open 3D Geometry File"),
                                       QStringLiteral("All supported files (*.dxf *.stl *.wrl *.vrml *.3mf);;"
                                                      "DXF-files (*.dxf);;STL-files (*.stl);;"
                                                      "VRML-files (*.wrl *.vrml);;3MF-files (*.3mf)"));
}

QString bitmapOpenDialog(QWidget* parent)
{
    return FileDialog::getOpenFileName(
        kDataFiles, parent, CadOpenDialogsText::tr("Open Bitmap File"),
        QStringLiteral("All supported files (*.bmp *.gif *.jpg *.jpeg *.png *.tiff *.tif *.webp);;BMP-files (*.bmp);;"
                       "GIF-files (*.gif);;JPEG-files (*.jpg *.jpeg);;PNG-files (*.png);;TIFF-files (*.tiff *.tif);;"
                       "WEBP-files (*.webp)"));
}

QString vectorOpenDialog(QWidget* parent)
{
    return FileDialog::getOpenFileName(kDataFiles, parent, CadOpenDialogsText::tr("Open Vector File"),
                                       QStringLiteral("All supported files (*.ai *.dxf *.eps *.svg);;"
                                                      "AI-files (Illustrator 8) (*.ai);;DXF-files (*.dxf);;"
                                                      "EPS-files (Illustrator 8) (*.eps);;SVG-files (*.svg)"));
}

QString zValuesQuestionText(const QString& fileName)
{
    // Only the text is made here; the caller shows the question and acts on the answer.
    return CadOpenDialogsText::tr(
               "In vector file '%1' Z-values are present.\n\nWould you like to use vector Z-values in this "
               "project?\n\nYou can change this setting later at the project parameters.\nSupport tabs are not "
               "possible when used.")
        .arg(fileName);
}

} // namespace kelvora
