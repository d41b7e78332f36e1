// The NC file list on the offscreen platform: rows for the project's NC program entries, the
// date column sorted by the time stamp, renames that clean the new name first, and deletes
// that take every selected entry off the list and warn once for each file that stayed.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/navi/kv_nc_list_view.h"
#include "app/navi/nc_program_list_model.h"
#include "main_window_fixture.h"
#include "model/project/cnc_program_list.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace kelvora {
namespace {

class NaviNcListTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
        ASSERT_TRUE(dir.isValid());
        view.setControl(&control());
        view.setModel(&control().ncListModel());
    }
    void TearDown() override
    {
        window.reset();
        AppContextFixture::TearDown();
    }
    MainControl& control() { return window->mainControl(); }
    KvProject& project() { return *control().project(); }
    NCProgramListModel& model() { return control().ncListModel(); }
    std::string makeFile(const QString& name)
    {
        const QString path = dir.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("G0 X0\n");
        return path.toStdString();
    }
    std::vector<std::string> listedPaths()
    {
        std::vector<std::string> paths;
        for (int i = 0; i < project().ncProgramList().size(); ++i)
            paths.push_back(project().ncProgramList().entry(i)->path);
        return paths;
    }
    QModelIndex rowOfEntry(int entry)
    {
        for (int row = 0; row < model().rowCount(); ++row)
            if (model().entryIndexOfRow(row) == entry)
                return model().index(row, 0);
        return {};
    }

    test::ScriptedMessageRunner messages;
    std::unique_ptr<KvMainWindow> window;
    QTemporaryDir dir;
    KvNCListView view;
};

// Two stamps whose short texts in the system locale sort the other way round than the times
// they show; the later one comes first in the list, so list order agrees with neither.
TEST_F(NaviNcListTest, DateColumnSortsByTheTimeStamp)
{
    const auto text = [](qint64 s) {
        return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(s).toLocalTime(), QLocale::ShortFormat);
    };
    std::vector<qint64> candidates;
    for (const QDate& date : {QDate(2025, 10, 1), QDate(2026, 1, 9), QDate(2025, 10, 9), QDate(2026, 1, 1),
                              QDate(2026, 2, 1), QDate(2025, 12, 30)})
        candidates.push_back(QDateTime(date, QTime(12, 0)).toSecsSinceEpoch());
    qint64 early = 0;
    qint64 late = 0;
    for (qint64 a : candidates)
        for (qint64 b : candidates)
            if (a < b && text(b) < text(a)) {
                early = a;
                late = b;
            }
    if (early == late)
        GTEST_SKIP() << "the system locale's short dates sort like the times";
    project().addNCProgram(makeFile("a.nc"), nullptr, nullptr, 0, 0, false);
    project().addNCProgram(makeFile("b.nc"), nullptr, nullptr, 0, 0, false);
    project().ncProgramList().entry(0)->modificationTime = late;
    project().ncProgramList().entry(1)->modificationTime = early;
    model().onListChanged();
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(model().item(0, 1)->text(), text(late));

    model().sort(1, Qt::AscendingOrder);
    const auto stampOfRow = [&](int row) {
        return project().ncProgramList().entry(model().entryIndexOfRow(row))->modificationTime;
    };
    EXPECT_EQ(stampOfRow(0), early);
    EXPECT_EQ(stampOfRow(1), late);

    model().sort(0, Qt::DescendingOrder);
    EXPECT_EQ(model().item(0, 0)->text(), "b.nc");
}

TEST_F(NaviNcListTest, RenameCleansTheNameAndStaysInTheFolder)
{
    project().addNCProgram(makeFile("part.nc"), nullptr, nullptr, 0, 0, true);
    const std::string folder = dir.path().toStdString();
    const struct {
        const char* text;
        bool renamed;
        const char* file;
    } cases[] = {
        {" new. ", true, "new"}, {"new", false, "new"}, {"NEW", true, "NEW"},
        {"../up", true, "_up"},  {" . ", false, "_up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(model().setData(rowOfEntry(0), QString::fromUtf8(c.text), Qt::EditRole), c.renamed);
        const std::filesystem::path now(project().ncProgramList().entry(0)->path);
        EXPECT_EQ(now.filename().string(), c.file);
        EXPECT_EQ(now.parent_path().string(), folder);
        EXPECT_TRUE(std::filesystem::exists(now));
        EXPECT_EQ(rowOfEntry(0).data().toString(), c.file);
    }
    EXPECT_TRUE(messages.requests.empty());
}

// The second of three files cannot be deleted: all three entries leave the list, the other
// two files go, and one warning tells about the one that stayed. (Root ignores a read-only
// folder, so there the file is gone before the command.)
TEST_F(NaviNcListTest, DeleteRemovesEveryEntryAndWarnsOncePerFailedFile)
{
    const std::string first = makeFile("one.nc");
    const std::string kept = (dir.path() + "/locked/two.nc").toStdString();
    std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
    QFile lockedFile(QString::fromStdString(kept));
    ASSERT_TRUE(lockedFile.open(QIODevice::WriteOnly));
    lockedFile.close();
    const std::string third = makeFile("three.nc");
    for (const std::string& path : {first, kept, third})
        project().addNCProgram(path, nullptr, nullptr, 0, 0, true);
    const std::filesystem::path lockedFolder = std::filesystem::path(kept).parent_path();
    if (geteuid() == 0)
        std::filesystem::remove(kept);
    else
        std::filesystem::permissions(lockedFolder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    view.selectAll();
    messages.answer(QMessageBox::Yes);
    messages.answer(QMessageBox::Ok); // the file that stayed
    view.onDelete();
    std::filesystem::permissions(lockedFolder, std::filesystem::perms::owner_all);

    ASSERT_EQ(messages.requests.size(), 2u);
    EXPECT_EQ(messages.requests[0].text, KvNCListView::deleteQuestion());
    EXPECT_EQ(messages.requests[1].text, KvNCListView::deleteFailedWarning());
    EXPECT_TRUE(listedPaths().empty());
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(third));
}

TEST_F(NaviNcListTest, ExcludeAndAddKeepTheFilesAndOneRowPerPath)
{
    const std::string a = makeFile("a.nc");
    const std::string b = makeFile("b.nc");
    view.onAdd(a);
    view.onAdd(b);
    // The same path in other capitals updates its entry.
    view.onAdd(a.substr(0, a.size() - 2) + "NC");
    EXPECT_EQ(model().rowCount(), 2);

    // With nothing selected the Delete key takes nothing away.
    view.clearSelection();
    view.onExclude();
    EXPECT_EQ(model().rowCount(), 2);

    view.selectionModel()->select(rowOfEntry(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.onExclude();
    EXPECT_EQ(listedPaths(), std::vector<std::string>{b});
    EXPECT_TRUE(std::filesystem::exists(a));
    EXPECT_TRUE(messages.requests.empty());
}

} // namespace
} // namespace kelvora
