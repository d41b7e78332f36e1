// The status bar on the offscreen platform: what it says about the project's data files, how
// it writes measured distances and angles, and that names and paths show as written.

#include "app/kv_status_bar.h"

#include "geometry/geometry.h"
#include "main_window_fixture.h"
#include "model/project/kv_project.h"
#include "vector/vector_data.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace kelvora {
namespace {

class StatusBarTest : public test::AppContextFixture {
protected:
    // Starts each test with an empty new project and a bar 1200 pixels wide; the width matters
    // because paths are shortened to fit their field.
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        project = KvProject::createNewProject();
        bar.resize(1200, 30);
    }
    void TearDown() override
    {
        // The project observes the library's machine: it goes before the library.
        project.reset();
        AppContextFixture::TearDown();
    }
    void addGeometry(const std::string& path)
    {
        // The cube is made in memory and only given a path, so no such file has to exist. The
        // project takes ownership of it.
        auto geometry = test::makeCube(10.0f);
        geometry->setFilePath(path);
        project->addGeometry(std::move(geometry));
    }
    void addVectorData(const std::string& path)
    {
        auto data = std::make_unique<VectorData>();
        data->setFilePath(path);
        project->addVectorData(std::move(data), true);
    }
    // The label that shows text, or null.
    const QLabel* labelShowing(const QString& text) const
    {
        // Searches all labels below the bar, nested ones included, and returns the first whose
        // text matches exactly; a shortened text is therefore not found.
        for (const QLabel* label : bar.findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }

    std::unique_ptr<KvProject> project;
    KvStatusBar bar;
};

TEST_F(StatusBarTest, ProjectInfoNamesItsDataFiles)
{
    const struct {
        const char* name;
        int geometries;
        int vectors;
        const char* text;
    } cases[] = {
        {"nothing", 0, 0, "No data files loaded"},
        {"two vector files", 0, 2, "Multiple vector files loaded"},
        {"two geometry files", 2, 0, "Multiple geometry files loaded"},
        {"one of each", 1, 1, "Various data files loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case, so that data files do not add up from one case to the next.
        project = KvProject::createNewProject();
        for (int i = 0; i < c.geometries; ++i)
            addGeometry("/data/g" + std::to_string(i) + ".stl");
        for (int i = 0; i < c.vectors; ++i)
            addVectorData("/data/v" + std::to_string(i) + ".dxf");
        // The bar is told of the change explicitly, after all files of the case have been added.
        bar.onChangedProjectItem(project.get());
        EXPECT_EQ(bar.mainInfoText(), c.text);
        EXPECT_TRUE(bar.extraInfoText().startsWith("Machine: "));
    }
}

// A file name that looks like markup is shown as written, in every field that shows names.
TEST_F(StatusBarTest, PathsAndMessagesShowAsWritten)
{
    bar.show();
    const QString path = QStringLiteral("/d/<b>A & B</b>.stl");
    addGeometry(path.toStdString());
    bar.onChangedProjectItem(project.get());
    const QString info = QStringLiteral("Geometry file: ") + path;
    ASSERT_EQ(bar.mainInfoText(), info);
    // The label is looked up by its text because the test has no other access to the bar's fields.
    const QLabel* field = labelShowing(info);
    ASSERT_NE(field, nullptr);
    // The text alone proves nothing, as QLabel::text() returns the string as set even when it is
    // drawn as markup. With the automatic format the <b> would be taken for bold, so the format
    // itself is checked.
    EXPECT_EQ(field->textFormat(), Qt::PlainText);

    bar.showMessage(QStringLiteral("Open <i>x</i> & y"));
    const QLabel* message = labelShowing(QStringLiteral("Open <i>x</i> & y"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    // Clearing goes back to the standing hint, not to an empty field.
    bar.clearMessage();
    EXPECT_EQ(bar.messageText(), "For Help, press F1");
}

// A long path is shortened to the field and grows again with it.
TEST_F(StatusBarTest, LongPathIsShortenedToTheField)
{
    bar.show();
    const std::string path = "/very/long/folder/name/that/goes/on/and/on/and/on/for/quite/a/while/part.stl";
    addGeometry(path);
    bar.resize(1000, 30);
    // Lets the layout take up the new width before the text is fitted to it.
    QApplication::processEvents();
    bar.onChangedProjectItem(project.get());
    const QString narrow = bar.mainInfoText();
    // The label in front and the file name at the end both survive; what is left out comes from
    // the folders between them.
    EXPECT_TRUE(narrow.startsWith("Geometry file: "));
    EXPECT_TRUE(narrow.endsWith("part.stl"));
    EXPECT_LT(narrow.size(), QString::fromStdString("Geometry file: " + path).size());
    bar.resize(2400, 30);
    // The project is not announced again here: the longer text has to come from the resize alone,
    // so the bar must still know the full path.
    QApplication::processEvents();
    EXPECT_GT(bar.mainInfoText().size(), narrow.size());
}

TEST_F(StatusBarTest, MeasurementLines)
{
    bar.show();
    bar.onViewMeasurementToolStarted();
    const QString p4 = "&nbsp;&nbsp;&nbsp;&nbsp;";
    const QString p5 = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    // The first two numbers are the distances in pixels, the next two those in the model. Lengths
    // show at most two decimals without trailing zeros: 1500.0 becomes "1500" and 12.3456 becomes
    // "12.35".
    bar.onViewMeasurementTaken(30, 40, 1500.0, 12.3456, 0, 0, 0);
    EXPECT_EQ(bar.messageText(), p4 + "Horizontal&nbsp;&nbsp;1500 mm" + p5 + "|" + p5 + "Vertical&nbsp;&nbsp;12.35 mm");

    // The key is held down while the same measurement is reported again, and the line then shows
    // 30 and 40 pixels. It is released before the next part, so that Control does not carry over.
    QTest::keyPress(&bar, Qt::Key_Control, Qt::ControlModifier);
    bar.onViewMeasurementTaken(30, 40, 1500.0, 12.3456, 0, 0, 0);
    QTest::keyRelease(&bar, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(bar.messageText(),
              p4 + "Horizontal&nbsp;&nbsp;30 pixels" + p5 + "|" + p5 + "Vertical&nbsp;&nbsp;40 pixels");

    // Purely vertical with Alt: 90 degrees and its complement 0.
    const QString grey = "<span style=\"color:#888888\">";
    QTest::keyPress(&bar, Qt::Key_Alt, Qt::AltModifier);
    // No horizontal part and 25 vertically: the angles are 90.00 and 0.00, and the diagonal is the
    // root of 0 + 625, so 25 appears both as diagonal and as vertical length.
    bar.onViewMeasurementTaken(0, 40, 0.0, 25.0, 0, 0, 0);
    QTest::keyRelease(&bar, Qt::Key_Alt, Qt::NoModifier);
    const QString line = bar.messageText();
    EXPECT_TRUE(line.contains(grey + "_ </span>0" + p5)) << line.toStdString();
    EXPECT_TRUE(line.contains("<span style=\"color:#CC0000\">90.00")) << line.toStdString();
    EXPECT_TRUE(line.contains("<span style=\"color:#CC0000\">0.00")) << line.toStdString();
    EXPECT_TRUE(line.contains(grey + "\\ </span>25" + p5)) << "the diagonal of a vertical line is its length";
    EXPECT_TRUE(line.endsWith(grey + "| </span>25")) << line.toStdString();

    // Without the tool the keys do not count; a status tip replaces the line.
    bar.onViewMeasurementToolStopped();
    // The same press that gave pixels while the tool was active must leave the line in millimetres
    // now.
    QTest::keyPress(&bar, Qt::Key_Control, Qt::ControlModifier);
    bar.onViewMeasurementTaken(30, 40, 1500.0, 12.3456, 0, 0, 0);
    QTest::keyRelease(&bar, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(bar.messageText().contains("1500 mm"));
    bar.showMessage("tip");
    EXPECT_EQ(bar.messageText(), "tip");
}

TEST_F(StatusBarTest, CoordinatesClearOnceAndShowPlaceholders)
{
    // Values are written with two fixed decimals, so 1.5 gives "1.50", unlike the measured
    // lengths. Z has a value of 7 here, yet its field shows the placeholder.
    bar.onChangedCoordinates(true, true, true, false, Point3D{1.5, -2.25, 7.0}, 1000.0);
    EXPECT_EQ(bar.coordinateText(0), "1.50");
    EXPECT_EQ(bar.coordinateText(1), "-2.25");
    EXPECT_EQ(bar.coordinateText(2), "< Z >") << "the axis along the view direction";
    // With all flags off the three fields become empty, and the placeholder of Z goes too.
    bar.onChangedCoordinates(false, false, false, false, Point3D{}, 1000.0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(bar.coordinateText(axis).isEmpty());
}

} // namespace
} // namespace kelvora
