// A drawing of many circles through the main job, as a user's batch run takes it: the built
// program reads an SVG of n circles (3 mm radius, 10 mm apart on a square lattice), profiles
// every curve by the default vector operation and writes the NC program. The program runs as a
// child with its own settings (a fresh installation with the default project's vector lines),
// so the time is the whole run's wall time, load and start included.
//
// Arguments: the number of circles (1k, 10k, 40k, 100k). Counters: circles, the NC program's
// lines, and the milliseconds per thousand circles, which stay flat while the cost grows
// linearly with the drawing.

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
        QFile::setPermissions(root.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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

QString writeCircles(const QString& folder, int count)
{
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const QString path = QString("%1/circles_%2.svg").arg(folder).arg(count);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return {};
    QTextStream out(&file);
    out << QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%1mm\" viewBox=\"0 0 %1 %1\">\n")
               .arg(side * 10);
    for (int k = 0; k < count; ++k)
        out << QString("<circle cx=\"%1\" cy=\"%2\" r=\"3\" fill=\"none\" stroke=\"black\"/>\n")
                   .arg((k / side) * 10 + 5)
                   .arg((k % side) * 10 + 5);
    out << "</svg>\n";
    return path;
}

void BM_CirclesToProgram(benchmark::State& state)
{
    ManyCurvesInstallation& inst = installation();
    if (!inst.ready) {
        state.SkipWithError("the installation did not set up");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const QString input = writeCircles(inst.root.path(), count);
    const QString output = inst.root.path() + "/circles.nc";
    double lines = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        QFile::remove(output);
        const auto start = std::chrono::steady_clock::now();
        const int status = inst.run({input, output});
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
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
    QFile::remove(input);
    state.counters["circles"] = count;
    state.counters["nc_lines"] = lines;
    // The run's own wall clock: a rate counter would divide by this thread's CPU time, and
    // this thread only waits.
    state.counters["ms_per_1k"] = milliseconds / static_cast<double>(state.iterations()) / (count / 1000.0);
}
BENCHMARK(BM_CirclesToProgram)->Arg(1000)->Arg(10000)->Arg(40000)->Arg(100000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
