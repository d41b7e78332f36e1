// The project report printed to PDF and read back with poppler's pdftotext: a sample project
// with geometry and vector data, two parts (the second on the rotation axis), a chain across
// them and two saved NC files. The file paths, dates and the print date are the only texts
// that change from run to run; they are replaced before the golden comparison. pdftotext's
// layout mode guesses its spacing from all the text of a page (the print date among it), so the
// golden keeps each line's cells, split at the gaps, and the columns are checked apart at the
// positions pdftotext gives every word.

#include "views/print/print_data.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/project/cnc_program_list.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/placement_fixture.h"
#include "model/vector/vector_operation.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "vector/vector_data.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelvora {
namespace {

bool pdftotextAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString pdftotext(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The report's lines as cells joined by " | ", with the run's own texts replaced.
QString reportText(const QString& pdf, const QString& tempRoot)
{
    QString text = pdftotext({QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.replace(tempRoot, QStringLiteral("<TMP>"));
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed().replace(QRegularExpression(QStringLiteral("\\s{2,}")), QStringLiteral(" | "));
        line.replace(QRegularExpression(QStringLiteral("(printed by Kelvora \\S+ on ).*")),
                     QStringLiteral("\\1<DATE>"));
        line.replace(QRegularExpression(QStringLiteral("^(File date \\| ).*")), QStringLiteral("\\1<DATE>"));
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

// The left edge in points of the first word of the page with this text.
double wordLeft(const QString& bboxHtml, const QString& word)
{
    const QRegularExpression pattern(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>") + QRegularExpression::escape(word)
                                     + QStringLiteral("</word>"));
    const QRegularExpressionMatch match = pattern.match(bboxHtml);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

class PrintReportTest : public ::testing::Test {
protected:
    PrintReportTest()
    {
        folder = test::makeTempDir("print_report");
        drivers.machine->setRotationAxis(true, 0.0);
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
    }

    QString printToPdf(const std::string& name)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(25.4, 25.4, 25.4, 25.4), QPageLayout::Millimeter);
        const QString pdf = QString::fromStdString(folder + "/" + name + ".pdf");
        printer.setOutputFileName(pdf);
        PrintData report(&printer, project.get());
        report.print();
        return pdf;
    }

    std::string folder;
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
};

TEST_F(PrintReportTest, SampleProjectReportMatchesItsGoldenText)
{
    if (!pdftotextAvailable())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    project->addGeometry(test::loadStlGeometry(test::boxFacets(Box3D::fromValues(0, 0, -10, 40, 20, 0)), "block"));
    auto vectors = std::make_unique<VectorData>();
    Polyline* curve = vectors->addCurve();
    for (const auto& [x, y] : {std::pair{5.0, 5.0}, {35.0, 5.0}, {35.0, 15.0}, {5.0, 15.0}, {5.0, 5.0}})
        vectors->addPointToCurve(curve, x, y);
    const std::string drawing = folder + "/outline.dxf";
    ASSERT_TRUE(test::writeFileBytes(drawing, std::string(1024, 'x')));
    vectors->setFilePath(drawing);
    project->addVectorData(std::move(vectors), false);

    Part* flat = project->part(0);
    flat->setName("Top side");
    flat->updateBoundings(true);
    Operation* finish = flat->addGeometryOperation(drivers.ball);
    finish->setName("Finish");
    ASSERT_EQ(project->addNewPart(drivers.flat), 1);
    Part* turned = project->part(1);
    turned->setName("Turned");
    turned->setUseRotationAxis(true, false);
    VectorOperation* outline = turned->addVectorOperation(drivers.flat);
    outline->setName("Outline");
    ASSERT_TRUE(finish->setChainedOperation(outline));

    for (const auto& [name, bytes] : {std::pair{"top.nc", 1023}, {"turned.nc", 1536}}) {
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(test::writeFileBytes(path, std::string(std::size_t(bytes), 'G')));
        project->ncProgramList().add(path, nullptr, nullptr, 0, 0, true);
    }
    const QString pdf = printToPdf("sample");
    test::expectMatchesGolden(reportText(pdf, QString::fromStdString(test::tempRoot())).toStdString(),
                              "views/print/golden/sample_report.txt");

    // The columns in points from the page's left edge: the 1-inch margin plus the tab stop.
    const QString words = pdftotext({QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    struct Column {
        const char* word;
        double inches;
    };
    for (const Column& c : {Column{"Unit", 0.0}, Column{"mm", 3.0}, Column{"Flip", 0.33}, Column{"Inverse", 0.66},
                            Column{"Scenario", 3.0}, Column{"(Turned)", 3.0}})
        EXPECT_NEAR(wordLeft(words, QString::fromLatin1(c.word)), 72.0 * (1.0 + c.inches), 1.0) << c.word;
    // The standard set puts Y at 4 and Z at 5 inches: the first header row of the first part.
    const QRegularExpression header(
        QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>X</word>\\s*<word xMin=\"([0-9.]+)\"[^>]*>Y</word>\\s*"
                       "<word xMin=\"([0-9.]+)\"[^>]*>Z</word>"));
    const QRegularExpressionMatch row = header.match(words);
    ASSERT_TRUE(row.hasMatch());
    EXPECT_NEAR(row.captured(1).toDouble(), 72.0 * 4.0, 1.0);
    EXPECT_NEAR(row.captured(2).toDouble(), 72.0 * 5.0, 1.0);
    EXPECT_NEAR(row.captured(3).toDouble(), 72.0 * 6.0, 1.0);
}

TEST(PrintReportFormats, SizesDistancesAndAnglesAsTheReportWritesThem)
{
    struct SizeCase {
        qint64 bytes;
        const char* text;
    };
    for (const SizeCase& c :
         {SizeCase{0, "0.00 bytes"}, SizeCase{1023, "1023.00 bytes"}, SizeCase{1024, "1.00 KB"},
          SizeCase{1536, "1.50 KB"}, SizeCase{qint64(1) << 30, "1.00 GB"}, SizeCase{qint64(2048) << 40, "2048.00 TB"}})
        EXPECT_EQ(PrintData::sizeText(c.bytes).toStdString(), c.text);

    Preferences millimetres(false);
    Preferences inch(true);
    setActivePreferences(&millimetres);
    EXPECT_EQ(PrintData::formatDistance(25.4).toStdString(), "25.40");
    EXPECT_EQ(PrintData::formatDistance(-0.0).toStdString(), "0.00");
    setActivePreferences(&inch);
    EXPECT_EQ(PrintData::formatDistance(25.4).toStdString(), "1.0000");
    setActivePreferences(nullptr);
    EXPECT_EQ(PrintData::formatAngle(-7.5).toStdString(), "-7.50\u00b0");
}

} // namespace
} // namespace kelvora
