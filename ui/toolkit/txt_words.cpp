// Common words, default names, cutter, operation and laser names of the catalogue.

#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"

#include <QCoreApplication>

const QString Txt::newLine = QStringLiteral("\n");
const QString Txt::twoNewLines = QStringLiteral("\n\n");
const QString Txt::lineBreak = QStringLiteral("<br>");
const QString Txt::twoLineBreaks = QStringLiteral("<br><br>");

QString Txt::translated(const char* source)
{
    return QCoreApplication::translate("Txt", source);
}

std::string Txt::getOkText()
{
    return tr("OK").toStdString();
}
std::string Txt::getErrorText()
{
    return tr("ERROR").toStdString();
}
std::string Txt::getNotApplicableText()
{
    return tr("not applicable").toStdString();
}
std::string Txt::getUntitledName()
{
    return tr("Untitled").toStdString();
}
std::string Txt::getDefaultPartName()
{
    return tr("Part").toStdString();
}
std::string Txt::getDefaultGeometryOperationName()
{
    return tr("Geometry operation").toStdString();
}
std::string Txt::getDefaultBitmapOperationName()
{
    return tr("Bitmap operation").toStdString();
}
std::string Txt::getDefaultVectorOperationName()
{
    return tr("Vector operation").toStdString();
}
std::string Txt::appendCleanupName()
{
    return " " + tr("Cleanup").toStdString();
}
std::string Txt::getNamelessPostProcessorName()
{
    return tr("Nameless postprocessor").toStdString();
}
std::string Txt::getNamelessMachineName()
{
    return tr("Nameless machine").toStdString();
}
std::string Txt::getNamelessCutterName()
{
    return tr("Nameless cutter").toStdString();
}

std::string Txt::getProjectItemProjectName()
{
    return QCoreApplication::translate("projectitems", "Project").toStdString();
}

std::string Txt::getProjectItemPartName()
{
    return QCoreApplication::translate("projectitems", "Part").toStdString();
}

QString Txt::getCutterShapeName(int shape)
{
    switch (shape) {
    case 0: return tr("Flat");
    case 1: return tr("Conic");
    case 2: return tr("Conic with flat tip");
    case 3: return tr("Ball nose");
    case 4: return tr("Ball nose with flat tip");
    case 5: return tr("Conic with ball tip");
    case 6: return tr("Special");
    default: return {};
    }
}

QString Txt::getSpecialCutterKindName(int kind)
{
    switch (kind) {
    case 0: return tr("Chainsaw");
    case 1: return tr("Circular saw/Disc cutter");
    case 2: return tr("Rounded disc cutter");
    case 3: return tr("Hot wire");
    case 4: return tr("Laser");
    case 5: return tr("Horizontal cutter");
    default: return {};
    }
}

QString Txt::getCutterTypeName(const kelvora::Cutter& cutter)
{
    if (cutter.isSpecial())
        return QStringLiteral("~ ") + getSpecialCutterKindName(static_cast<int>(cutter.getSpecialCutterType()));
    return getCutterShapeName(static_cast<int>(cutter.getType()));
}

QString Txt::getProfilingName()
{
    return tr("Profiling");
}
QString Txt::getPocketingName()
{
    return tr("Pocketing");
}
QString Txt::getVCarvingName()
{
    return tr("V-Carving");
}
QString Txt::getCleanupName()
{
    return tr("Cleanup");
}
QString Txt::getDrillingName()
{
    return tr("Drilling");
}
QString Txt::getBaseName()
{
    return tr("Base");
}
QString Txt::getPlugName()
{
    return tr("Plug");
}

QString Txt::getLaserBitmapModeName(int mode)
{
    switch (mode) {
    case 0: return tr("Varying laser power");
    case 1: return tr("Black & white dithering");
    case 2: return tr("Dithering low power pixels");
    default: return {};
    }
}

QString Txt::getLaserNozzleCollisionDetectionName()
{
    return tr("Laser nozzle collision detection");
}
QString Txt::getSValueName()
{
    return tr("S-value");
}
QString Txt::getSValueExplanation()
{
    return tr("The S-value sets the laser power.");
}

QString Txt::getRetractionLevelLabel(bool relativeToGeometry)
{
    return relativeToGeometry ? tr("Retraction Z-value relative to 3D Part geometry")
                              : tr("Retraction Z-value relative to top of Material block (Part)");
}

QString Txt::getDegreeSign()
{
    return QString(QChar(0x00B0));
}
