/*
 * Prints a project as rows of text in numbered columns, drawn through one PrintLayout on one
 * QPainter. The constructor prepares tab stops, header and footer; print() then opens the painter,
 * and printContents walks through the project's settings, data files, chains, parts and saved NC
 * files. A running line number ties the sections together: section methods take it by reference
 * and leave it on the next free row, while the row helpers take it by value and leave the counting
 * to their caller. printFileInfo stands between the two and returns the number of rows it used.
 */
#include "views/print/print_data.h"
#include "views/print/print_data_text.h"

#include "foundation/core/product_version.h"
#include "foundation/text/path_utils_qt.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/bitmap_data.h"
#include "geometry/transform_set.h"
#include "drivers/milling_machine.h"
#include "model/project/cnc_program_list.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/printf_text.h"
#include "ui/toolkit/txt.h"
#include "vector/vector_data.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>

#include <climits>
#include <unordered_set>
#include <vector>

namespace kelvora {

// The layout keeps working with the address of m_painter, so m_painter has to stay declared before
// m_layout: it is then built first and destroyed last.
PrintData::PrintData(QPrinter* printer, KvProject* project)
    : m_project(project), m_layout(std::make_unique<PrintLayout>(printer, &m_painter))
{
    setupLayout();
}

PrintData::~PrintData() = default;

void PrintData::setupLayout()
{
    m_layout->setLineHeight(0.13);
    setColumns(false);
    // The time is taken when the object is constructed, not when print() runs, so an object kept
    // for later would carry an old time in its header.
    const QString when = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::LongFormat);
    m_layout->setHeader(
        printftext::format(PrintDataText::tr("Kelvora Project Data;  printed by Kelvora %s on %s").toStdString(),
                           ProductVersion::current().toString(), when.toStdString()),
        0.25, true);
    m_layout->setFooter(PrintDataText::tr("page %d").toStdString(), 0.25, true, true);
}

// Labels use the columns up to 2 and values start at column 3. A rotary part needs five value
// columns (X, Y, Z, R, A), so its stops stand closer together; otherwise three value columns are
// enough. The old stops are cleared first because the two sets differ from the fourth stop on.
void PrintData::setColumns(bool rotary)
{
    m_layout->clearTabStops();
    for (double stop : {0.33, 0.66, 3.0})
        m_layout->addTabStop(stop);
    if (rotary) {
        for (double stop : {3.66, 4.33, 5.0, 5.66})
            m_layout->addTabStop(stop);
    } else {
        m_layout->addTabStop(4.0);
        m_layout->addTabStop(5.0);
    }
}

void PrintData::print()
{
    if (!m_layout || !m_painter.begin(m_layout->printer()))
        return;
    m_layout->drawHeader();
    printContents();
    m_layout->drawFooter();
    m_painter.end();
}

// ---- row kinds ----

QString PrintData::yesNo(bool value)
{
    return value ? PrintDataText::tr("yes") : PrintDataText::tr("no");
}

QString PrintData::formatDistance(double mm)
{
    // A zero reached by subtraction (-0.0) prints as 0.00, not -0.00.
    return QString::fromStdString(::Txt::formatDistance(mm == 0.0 ? 0.0 : mm, -1));
}

QString PrintData::formatAngle(double degrees)
{
    return QString::fromStdString(::Txt::formatAngle(degrees));
}

// Divides by 1024 until the value drops below that or the units run out: 1536 gives "1.50 KB", 500
// gives "500.00 bytes", and anything beyond terabytes stays in TB.
QString PrintData::sizeText(qint64 bytes)
{
    static const char* const kUnits[] = {"bytes", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    std::size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
        value /= 1024.0;
        ++unit;
    }
    return QString::number(value, 'f', 2) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

void PrintData::printText(const QString& text, int column, int line)
{
    m_layout->drawText(text, column, line, false);
}

// Hands an empty text to the layout, whereas a bare ++line in the callers only leaves a gap in the
// numbering.
void PrintData::printEmptyLine(int line)
{
    printText(QString(), 0, line);
}

void PrintData::printSubtitle(const QString& text, int line)
{
    printText(text, 2, line);
}

void PrintData::printTextRow(const QString& label, int column, int line, const QString& t3, const QString& t4,
                             const QString& t5, const QString& t6, const QString& t7)
{
    if (!label.isEmpty())
        printText(label, column, line);
    int at = 3;
    for (const QString* text : {&t3, &t4, &t5, &t6, &t7}) {
        // A text is drawn only while it and every one before it hold something.
        if (text->isEmpty())
            break;
        printText(*text, at++, line);
    }
}

// INT_MAX stands for "no value" and leaves the label alone on its row, as for the machine number
// of an operation without a cutter.
void PrintData::printIntRow(const QString& label, int value, int line)
{
    printText(label, 2, line);
    if (value != INT_MAX)
        printText(QString::number(value), 3, line);
}

void PrintData::printPercentageRow(const QString& label, int value, int line)
{
    printText(label, 2, line);
    printText(QString::number(value) + QStringLiteral(" %"), 3, line);
}

void PrintData::printYesNoRow(const QString& label, int column, bool value, int line)
{
    printText(label, column, line);
    printText(yesNo(value), 3, line);
}

void PrintData::printYesNo3Row(const QString& label, bool x, bool y, bool z, int line)
{
    printText(label, 2, line);
    printText(yesNo(x), 3, line);
    printText(yesNo(y), 4, line);
    printText(yesNo(z), 5, line);
}

void PrintData::printScaleRow(const QString& label, double x, double y, double z, int line)
{
    printText(label, 2, line);
    int column = 3;
    for (double v : {x, y, z})
        printText(QString::fromStdString(printftext::format(std::string("%.5f"), v)), column++, line);
}

// The column argument moves only the values; the label stays in column 2.
void PrintData::printDistanceRow(const QString& label, int column, int line, double a, double b, double c)
{
    printText(label, 2, line);
    for (double v : {a, b, c}) {
        if (v != kNotApplicable)
            printText(formatDistance(v), column, line);
        // The column advances for a skipped value too, so the rest stay under their headings. A
        // vector rotation passes only its third value, which lands in column 5.
        ++column;
    }
}

void PrintData::printAngleRow(const QString& label, int line, double a, double b, double c)
{
    printText(label, 2, line);
    int column = 3;
    for (double v : {a, b, c}) {
        if (v != kNotApplicable)
            printText(formatAngle(v), column, line);
        ++column;
    }
}

// The angle is looked at only inside the radius case, so withAngle has no effect without
// withRadius.
void PrintData::printBoxRow(const QString& label, int column, int line, const BoxRowValues& v)
{
    printText(label, column, line);
    printText(formatDistance(v.x), 3, line);
    printText(formatDistance(v.y), 4, line);
    printText(formatDistance(v.z), 5, line);
    if (v.withRadius) {
        printText(formatDistance(v.radius), 6, line);
        if (v.withAngle)
            printText(formatAngle(v.angle), 7, line);
    }
}

// With textAtY set, the text takes the place of the y distance; an empty text leaves that column
// blank.
void PrintData::printBorderRow(const QString& label, int line, double x, bool textAtY, const QString& text, double y)
{
    printText(label, 2, line);
    printText(formatDistance(x), 3, line);
    printText(textAtY ? text : formatDistance(y), 4, line);
}

// ---- file information and placement ----

int PrintData::printFileInfo(const std::string& path, int line)
{
    const QString native = toNativeAbsolutePath(path);
    // The path may take more than one row, so size and date are placed after the count that
    // drawText returns.
    int lines = m_layout->drawText(native, 1, line, true);
    const QFileInfo info(native);
    if (info.exists()) {
        printText(PrintDataText::tr("File size"), 2, line + lines);
        printText(sizeText(info.size()), 3, line + lines);
        ++lines;
        printText(PrintDataText::tr("File date"), 2, line + lines);
        // Some file systems record no creation time; the last modification then takes its place.
        printText(info.birthTime().isValid() ? info.birthTime().toString(Qt::TextDate)
                                             : info.lastModified().toString(Qt::TextDate),
                  3, line + lines);
        ++lines;
    }
    return lines;
}

// Returns whether rows were printed. An identity set prints nothing and leaves line as it was, so
// callers can tell from the result whether a gap is wanted. Vector data is flat: it shows only the
// rotation about Z and the X and Y translation.
bool PrintData::printTransformSet(const TransformSet& set, int& line, bool vectorData)
{
    if (set.isIdentity())
        return false;
    printScaleRow(PrintDataText::tr("Scale"), set.scaleX(), set.scaleY(), set.scaleZ(), line++);
    printYesNo3Row(PrintDataText::tr("Mirror"), set.mirrorX, set.mirrorY, set.mirrorZ, line++);
    if (vectorData)
        printAngleRow(PrintDataText::tr("Rotation"), line++, kNotApplicable, kNotApplicable, set.rotationZ());
    else
        printAngleRow(PrintDataText::tr("Rotation"), line++, set.rotationX(), set.rotationY(), set.rotationZ());
    if (vectorData)
        printDistanceRow(PrintDataText::tr("Translation"), 3, line++, set.translationX(), set.translationY());
    else
        printDistanceRow(PrintDataText::tr("Translation"), 3, line++, set.translationX(), set.translationY(),
                         set.translationZ());
    return true;
}

// ---- the project ----

void PrintData::printContents()
{
    int line = 0;
    const QString file = m_project->hasNoFilePath() ? QString::fromStdString(::Txt::getUntitledName())
                                                    : toNativeAbsolutePath(m_project->filePath());
    printText(PrintDataText::tr("Project") + QStringLiteral(":  ") + file, 0, line++);
    ++line;
    // Label and value share a row, so line moves on only with the second text.
    printText(PrintDataText::tr("Unit"), 0, line);
    printText(QString::fromStdString(::Txt::getDistanceUnitName()), 3, line++);
    ++line;
    printText(PrintDataText::tr("Machine"), 0, line);
    // Without a machine the label still stands on its row, with an empty value.
    if (const MillingMachine* machine = m_project->millingMachine())
        printText(QString::fromStdString(machine->getDisplayName()), 3, line);
    ++line;
    ++line;
    printDataFiles(line);
    printChains(line);
    for (Part* part : m_project->parts()) {
        printPart(*part, line);
        printEmptyLine(line++);
    }
    CNCProgramList& programs = m_project->ncProgramList();
    if (programs.size() > 0) {
        printText(PrintDataText::tr("Saved NC Files"), 0, line++);
        for (int i = 0; i < programs.size(); ++i)
            line += printFileInfo(programs.entry(i)->path, line);
        printEmptyLine(line++);
    }
}

void PrintData::printDataFiles(int& line)
{
    if (m_project->isGeometryDataPresent()) {
        printText(PrintDataText::tr("Geometry data:"), 0, line++);
        const GeometryCollection& geometries = m_project->geometryCollection();
        for (int i = 0; i < geometries.count(); ++i) {
            const Geometry* geometry = geometries.get(i);
            line += printFileInfo(geometry->getFilePath(), line);
            // printTransformSet must come first in this condition, because it does the printing;
            // with the order swapped the last geometry would lose its rows. The count check avoids
            // a double gap, since one follows the loop anyway.
            if (printTransformSet(geometry->getTransformSet(), line, false) && i + 1 < geometries.count())
                ++line;
        }
        ++line;
        printYesNoRow(PrintDataText::tr("Flip normals"), 1, m_project->flipNormals(), line++);
        printYesNoRow(PrintDataText::tr("Skip backfaces with calculations"), 1, m_project->skipBackfaces(), line++);
        ++line;
    }
    if (m_project->isVectorDataPresent()) {
        printText(PrintDataText::tr("Vector data:"), 0, line++);
        const VectorDataCollection& vectors = m_project->vectorDataCollection();
        for (int i = 0; i < vectors.count(); ++i) {
            const VectorData* data = vectors.at(i);
            line += printFileInfo(data->getFilePath(), line);
            if (printTransformSet(data->getTransformSet(), line, true) && i + 1 < vectors.count())
                ++line;
        }
        ++line;
        const bool useZ = m_project->useVectorDataZValues();
        printYesNoRow(PrintDataText::tr("Use Vector data Z-values"), 1, useZ, line++);
        // Wrapping is a question only when Z-values are used, so the row depends on the answer
        // above it.
        if (useZ)
            printYesNoRow(PrintDataText::tr("For rotary parts do NOT wrap around cylinder"), 1,
                          m_project->usesPrewrappedVectorDataForRotational(), line++);
        printYesNoRow(PrintDataText::tr("Preserve curve direction when loading"), 1,
                      m_project->preserveCurveDirection(), line++);
        ++line;
    }
    if (const BitmapData* bitmap = m_project->bitmapData()) {
        printText(PrintDataText::tr("Bitmap Data:"), 0, line++);
        line += printFileInfo(bitmap->fileName(), line);
        ++line;
    }
}

// Finds the first operation of the chain for each operation, then follows the links from there. If
// A leads to B, both yield A, and the set lets it into heads once.
void PrintData::printChains(int& line)
{
    // Chain heads in the order their first member appears in the project, so the listing and
    // its numbers do not change from one print to the next.
    std::vector<OperationBase*> heads;
    std::unordered_set<OperationBase*> seen;
    for (OperationBase* operation : m_project->allOperations()) {
        OperationBase* first = m_project->firstOperationInChain(operation);
        if (first && seen.insert(first).second)
            heads.push_back(first);
    }
    // Without chains the title is left out too, and line stays unchanged.
    if (heads.empty())
        return;
    printText(PrintDataText::tr("Chains:"), 0, line++);
    int number = 1;
    for (OperationBase* head : heads) {
        // The number goes in column 0 of the row that also holds the first member, so line does
        // not move here.
        printText(QString::fromStdString(printftext::format(PrintDataText::tr("Nr. %d").toStdString(), number++)), 0,
                  line);
        // Ends the walk when a member comes round again; a chain that leads back to its head would
        // otherwise print without end.
        std::unordered_set<const OperationBase*> listed;
        for (OperationBase* member = head; member && listed.insert(member).second;
             member = member->chainedOperation()) {
            // A member without a part shows empty brackets: "() -> name".
            const std::string partName = member->part() ? member->part()->name() : std::string();
            printText(QString::fromStdString(printftext::format(std::string("(%s) -> %s"), partName, member->name())),
                      3, line++);
        }
    }
}

} // namespace kelvora
