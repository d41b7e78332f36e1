// Drawings of many curves through the main job, as a user's batch run takes them: the built
// program reads the drawing, profiles every curve by the default vector operation and writes the
// NC program. The program runs as a child with its own settings (a fresh installation with the
// default project's vector lines), so the time is the whole run's wall time, load and start
// included.
//
// BM_CirclesToProgram: an SVG of n circles (3 mm radius, 10 mm apart on a square lattice), for
// 1k, 10k, 40k and 100k circles. BM_PiecesToProgram: an SVG of n open two-segment paths on the
// same lattice, which the load's joining orders and tries to join. BM_MinsertArrayToProgram: a
// DXF whose one MINSERT places 100,000 copies of a circle (bench/data/make_minsert_array.py).
// Counters: curves, the NC program's lines, and the milliseconds per thousand curves, which stay
// flat while the cost grows linearly with the drawing.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cmath>

namespace {

struct ManyCurvesInstallation {
    QTemporaryDir root;
    bool ready = false;

    ManyCurvesInstallation()
    {
        for (const char* dir : {"cfg", "sys", "data", "run"})
            QDir(root.path()).mkpath(QString::fromLatin1(dir));
        QFile::setPermissions(root.path() + "/run",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ready = run({"/install", "en", "0"}) == 0;
        // The README's lines for a vector default project that profiles every curve.
        QSettings user(root.path() + "/cfg/Quillon Works/Kelvora.conf", QSettings::IniFormat);
        user.setValue("8.1/Defaults/Part0/NumberOfOperations", 1);
        user.setValue("8.1/Defaults/Part0 Operation0/OperationType", 0);
        user.setValue("8.1/Defaults/Part0 Operation0/ProfileSelect", 2);
        user.sync();
        ready = ready && user.status() == QSettings::NoError;
    }

    int run(const QStringList& arguments) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", root.path());
        env.insert("XDG_CONFIG_HOME", root.path() + "/cfg");
        env.insert("XDG_CONFIG_DIRS", root.path() + "/sys");
        env.insert("XDG_DATA_HOME", root.path() + "/data");
        env.insert("XDG_RUNTIME_DIR", root.path() + "/run");
        env.remove("DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        QProcess process;
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(KELVORA_PROGRAM), arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }
};

ManyCurvesInstallation& installation()
{
    static ManyCurvesInstallation one;
    return one;
}

// n shapes on a square lattice 10 mm apart, each written by shape(x, y) as one SVG element.
template <typename Shape>
QString writeLattice(const QString& folder, const QString& name, int count, Shape shape)
{
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const QString path = QString("%1/%2_%3.svg").arg(folder, name).arg(count);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return {};
    QTextStream out(&file);
    out << QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%1mm\" viewBox=\"0 0 %1 %1\">\n")
               .arg(side * 10);
    for (int k = 0; k < count; ++k)
        out << shape((k / side) * 10, (k % side) * 10) << "\n";
    out << "</svg>\n";
    return path;
}

QString writeCircles(const QString& folder, int count)
{
    return writeLattice(folder, "circles", count, [](int x, int y) {
        return QString("<circle cx=\"%1\" cy=\"%2\" r=\"3\" fill=\"none\" stroke=\"black\"/>").arg(x + 5).arg(y + 5);
    });
}

QString writePieces(const QString& folder, int count)
{
    return writeLattice(folder, "pieces", count, [](int x, int y) {
        return QString("<path d=\"M %1 %2 L %3 %2 L %3 %4\" fill=\"none\" stroke=\"black\"/>")
            .arg(x + 2)
            .arg(y + 2)
            .arg(x + 7)
            .arg(y + 7);
    });
}

// Runs the batch output on input as the benchmark's timed work and sets its counters.
void runToProgram(benchmark::State& state, const QString& input, int curves)
{
    ManyCurvesInstallation& inst = installation();
    if (!inst.ready) {
        state.SkipWithError("the installation did not set up");
        return;
    }
    if (input.isEmpty() || !QFile::exists(input)) {
        state.SkipWithError("the drawing is missing");
        return;
    }
    const QString output = inst.root.path() + "/curves.nc";
    double lines = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        QFile::remove(output);
        const auto start = std::chrono::steady_clock::now();
        const int status = inst.run({input, output});
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // 3: written, but the drawing passes the machine's working area.
        if (status != 0 && status != 3) {
            state.SkipWithError("the batch run failed");
            return;
        }
        state.PauseTiming();
        QFile nc(output);
        lines = 0;
        if (nc.open(QIODevice::ReadOnly))
            while (!nc.atEnd())
                lines += nc.readLine().isEmpty() ? 0 : 1;
        state.ResumeTiming();
    }
    state.counters["curves"] = curves;
    state.counters["nc_lines"] = lines;
    // The run's own wall clock: a rate counter would divide by this thread's CPU time, and
    // this thread only waits.
    state.counters["ms_per_1k"] = milliseconds / static_cast<double>(state.iterations()) / (curves / 1000.0);
}

void BM_CirclesToProgram(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString input = writeCircles(installation().root.path(), count);
    runToProgram(state, input, count);
    QFile::remove(input);
}
BENCHMARK(BM_CirclesToProgram)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void BM_PiecesToProgram(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString input = writePieces(installation().root.path(), count);
    runToProgram(state, input, count);
    QFile::remove(input);
}
BENCHMARK(BM_PiecesToProgram)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void BM_MinsertArrayToProgram(benchmark::State& state)
{
    runToProgram(state, QStringLiteral(KELVORA_BENCH_DATA "/minsert_array.dxf"), 100000);
}
BENCHMARK(BM_MinsertArrayToProgram)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
