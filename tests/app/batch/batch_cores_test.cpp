// The batch output of a program pinned to a few cores, as `taskset -c 0-2 kelvora IN OUT` starts
// it: its calculation keeps to the cores it was given, however many the machine has.

#include "app/batch_scenarios.h"

#include "support/hemisphere_on_floor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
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

// The time each thread of a process has run and waited for a core (nanoseconds, from
// /proc/PID/task/TID/schedstat), its main thread left out; empty when the kernel keeps no
// such figures.
struct ThreadTimes {
    std::int64_t ran = 0;
    std::int64_t waited = 0;
};
std::map<qint64, ThreadTimes> threadTimes(qint64 pid)
{
    const QString tasks = QString("/proc/%1/task").arg(pid);
    std::map<qint64, ThreadTimes> times;
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid.toLongLong() == pid)
            continue;
        QFile stat(tasks + '/' + tid + "/schedstat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "run_ns wait_ns timeslices"
        const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
        if (fields.size() >= 2)
            times[tid.toLongLong()] = {fields[0].toLongLong(), fields[1].toLongLong()};
    }
    return times;
}

// How many workers, on average, wanted a core over the busiest span of at least kWindow. A
// pinned process runs at most as many threads as it has cores, so what tells a pool sized for
// more cores is the time its workers wait: a worker's demand is the time it ran or waited for
// a core. A worker is a thread that ran for a good part of the span; threads that only wake
// now and then (the timers, the event loops) wait long on busy cores but do no work, and a
// worker's role may pass from thread to thread, so the demand is summed, not the threads.
class BusiestSpan {
public:
    static constexpr std::chrono::milliseconds kWindow{100};

    void look(qint64 pid) { m_looks.push_back({std::chrono::steady_clock::now(), threadTimes(pid)}); }

    // The most workers at once over any span of at least kWindow, and how many spans there were.
    std::pair<double, int> most() const
    {
        double most = 0;
        int spans = 0;
        std::size_t end = 0;
        for (std::size_t begin = 0; begin < m_looks.size(); ++begin) {
            while (end < m_looks.size() && m_looks[end].at - m_looks[begin].at < kWindow)
                ++end;
            if (end == m_looks.size())
                break;
            most = std::max(most, workersBetween(m_looks[begin], m_looks[end]));
            ++spans;
        }
        return {most, spans};
    }

private:
    struct Look {
        std::chrono::steady_clock::time_point at;
        std::map<qint64, ThreadTimes> times;
    };

    static double workersBetween(const Look& first, const Look& last)
    {
        const auto span = std::chrono::nanoseconds(last.at - first.at).count();
        std::int64_t demand = 0;
        for (const auto& [tid, now] : last.times) {
            const auto before = first.times.find(tid);
            // A thread born within the span brings all it has run.
            const ThreadTimes then = before == first.times.end() ? ThreadTimes{} : before->second;
            if (20 * (now.ran - then.ran) >= span)
                demand += now.ran - then.ran + now.waited - then.waited;
        }
        return double(demand) / double(span);
    }

    std::vector<Look> m_looks;
};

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
    // On fewer cores a pool sized for all of them is too close to three to be told apart on a
    // loaded machine.
    if (cpus.size() < 12)
        GTEST_SKIP() << "the test needs a dozen cores to tell three from all";
    if (!QFile::exists(QString("/proc/%1/schedstat").arg(QCoreApplication::applicationPid())))
        GTEST_SKIP() << "the kernel keeps no figures of the time its threads run and wait";

    BatchInstallation installation("batch_cores", BatchInstallation::Drivers::Generated, Display::None);
    const QString input = installation.folder() + "/hemisphere.stl";
    // About 400,000 triangles: a finishing pass over them keeps the workers busy for a while.
    writeBinaryStl(input, test::hemisphereOnFloor(120, 50, 200, 1000));
    const QString output = installation.folder() + "/hemisphere.nc";

    BusiestSpan demand;
    installation.setCpus({cpus[0], cpus[1], cpus[2]});
    installation.setWatcher([&](qint64 pid) { demand.look(pid); });
    const RunResult result = installation.batch({input, output});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString() << result.log.join('\n').toStdString();
    ASSERT_TRUE(QFileInfo(output).size() > 0);

    const auto [most, spans] = demand.most();
    const std::string seen =
        " over " + std::to_string(spans) + " spans of " + std::to_string(BusiestSpan::kWindow.count()) + " ms";
    ASSERT_GE(spans, 1);
    // Three workers want a core while a loop runs. On a loaded machine the helpers posted for a
    // loop that the calling thread finished alone still wait for a core before they find it
    // done, some half a worker more over a span; a pool sized for a dozen cores holds more than
    // five.
    EXPECT_LE(most, 4.0) << most << seen;
    // The calculation did run on more than one thread.
    EXPECT_GE(most, 1.5) << most << seen;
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
