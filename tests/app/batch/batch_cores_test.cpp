// The batch output of a program pinned to a few cores, as `taskset -c 0-2 kelvora IN OUT` starts
// it: its calculation keeps to the cores it was given, however many the machine has.

#include "app/batch_scenarios.h"

#include "support/hemisphere_on_floor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <fstream>
#include <string>
#include <vector>

namespace kelvora {
namespace {

using namespace test::batch;
using test::RunResult;

// A binary STL written byte by byte, so that the program reads what this test means.
void writeBinaryStl(const QString& path, const std::vector<Facet>& facets)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    const std::string header(80, ' ');
    out.write(header.data(), 80);
    const auto count = static_cast<std::uint32_t>(facets.size());
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const Facet& f : facets) {
        float values[12] = {};
        const Point3D* corners[3] = {&f.vertex0, &f.vertex1, &f.vertex2};
        for (int v = 0; v < 3; ++v) {
            values[3 + 3 * v] = static_cast<float>(corners[v]->x);
            values[4 + 3 * v] = static_cast<float>(corners[v]->y);
            values[5 + 3 * v] = static_cast<float>(corners[v]->z);
        }
        out.write(reinterpret_cast<const char*>(values), sizeof values);
        const char attribute[2] = {0, 0};
        out.write(attribute, 2);
    }
}

// The threads of a process that run or wait for a core right now, its main thread left out:
// on a pinned process the kernel runs at most as many as it has cores, but a thread that waits
// for one is still a thread the program gave work.
std::set<qint64> runnableWorkers(qint64 pid)
{
    const QString tasks = QString("/proc/%1/task").arg(pid);
    std::set<qint64> runnable;
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid.toLongLong() == pid)
            continue;
        QFile stat(tasks + '/' + tid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "tid (name) S ...": the name may hold blanks and brackets, the state follows the last.
        const qsizetype close = text.lastIndexOf(')');
        if (close >= 0 && close + 2 < text.size() && text[close + 2] == 'R')
            runnable.insert(tid.toLongLong());
    }
    return runnable;
}

std::vector<int> ownCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            cpus.push_back(cpu);
    return cpus;
}

TEST(BatchOutputOnGivenCores, ACalculationPinnedToThreeCoresRunsAtMostThreeWorkersAtOnce)
{
    const std::vector<int> cpus = ownCpus();
    if (cpus.size() < 4)
        GTEST_SKIP() << "the test needs more than three cores to tell three from all";

    BatchInstallation installation("batch_cores", BatchInstallation::Drivers::Generated, Display::None);
    const QString input = installation.folder() + "/hemisphere.stl";
    // About 400,000 triangles: a finishing pass over them keeps the workers busy for a while.
    writeBinaryStl(input, test::hemisphereOnFloor(120, 50, 200, 1000));
    const QString output = installation.folder() + "/hemisphere.nc";

    // A helper that has just finished its share is runnable for an instant before it sleeps; a
    // worker of the calculation is one that stays runnable over several looks in a row (some
    // 20 ms).
    constexpr int kLooksInARow = 4;
    std::map<qint64, int> streaks;
    int most = 0;
    int samples = 0;
    installation.setCpus({cpus[0], cpus[1], cpus[2]});
    installation.setWatcher([&](qint64 pid) {
        const std::set<qint64> runnable = runnableWorkers(pid);
        std::map<qint64, int> next;
        int working = 0;
        for (const qint64 tid : runnable) {
            const int streak = streaks.contains(tid) ? streaks[tid] + 1 : 1;
            next[tid] = streak;
            if (streak >= kLooksInARow)
                ++working;
        }
        streaks = std::move(next);
        most = std::max(most, working);
        ++samples;
    });
    const RunResult result = installation.batch({input, output});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString() << result.log.join('\n').toStdString();
    ASSERT_TRUE(QFileInfo(output).size() > 0);

    EXPECT_LE(most, 3) << "over " << samples << " looks";
    // The looks saw the calculation at work on more than one thread.
    EXPECT_GE(most, 2) << "over " << samples << " looks";
}

TEST(BatchOutputOnGivenCores, TheRunSaysOnTheErrorOutputHowManyThreadsItCalculatesIn)
{
    const std::vector<int> cpus = ownCpus();
    struct Case {
        std::size_t cores;
        const char* line;
    };
    for (const Case& c : {Case{1, "Calculating in 1 thread\n"}, Case{3, "Calculating in 3 threads\n"}}) {
        SCOPED_TRACE(c.line);
        if (cpus.size() < c.cores)
            continue;
        BatchInstallation installation("batch_threads", BatchInstallation::Drivers::Generated, Display::None);
        installation.setCpus(std::vector<int>(cpus.begin(), cpus.begin() + std::ptrdiff_t(c.cores)));
        const QString output = installation.folder() + "/dome.nc";
        const RunResult result = installation.batch({batchDataFolder() + "/dome.stl", output});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString() << result.log.join('\n').toStdString();
        EXPECT_TRUE(result.err.split('\n').contains(QString::fromLatin1(c.line).chopped(1)))
            << result.err.toStdString();
        EXPECT_TRUE(QFileInfo(output).size() > 0);
    }
}

} // namespace
} // namespace kelvora
