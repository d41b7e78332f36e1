// Every resource path the program names must be in a resource file: a missing icon shows the
// button's name as text and a missing picture leaves an empty label, with only a warning at run
// time. The program's sources are read as they stand, so a new path is checked without a list.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal {
    QString path; // without the leading ":/"
    std::string where;
};

// The program's own folders: everything in the source tree but tests, benchmarks, resources,
// scripts and build folders (tests may name missing resources on purpose).
bool isProgramFolder(const fs::path& folder)
{
    const std::string name = folder.filename().string();
    static const char* const skipped[] = {"tests", "bench", "resources", "scripts", "cmake"};
    return !name.starts_with('.') && !name.starts_with("build")
           && std::none_of(std::begin(skipped), std::end(skipped), [&](const char* s) { return name == s; });
}

std::vector<Literal> resourceLiterals()
{
    static const QRegularExpression literal(QStringLiteral("\":/([^\"]*)\""));
    std::vector<Literal> found;
    for (const auto& top : fs::directory_iterator(KELVORA_SOURCE_DIR)) {
        if (!top.is_directory() || !isProgramFolder(top.path()))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const QString text = QString::fromStdString(line).trimmed();
                // Comments may describe a path pattern ("<file>") rather than name one.
                if (text.startsWith(QLatin1String("//")) || text.startsWith(QLatin1Char('*')))
                    continue;
                for (const auto& match : literal.globalMatch(text))
                    found.push_back({match.captured(1), entry.path().lexically_relative(KELVORA_SOURCE_DIR).string()
                                                            + ":" + std::to_string(number)});
            }
        }
    }
    return found;
}

QStringList allResources()
{
    QStringList names;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(2);
        if (!name.startsWith(QLatin1String("qt-project.org/")))
            names << name;
    }
    return names;
}

// A path completed at run time (an "%1" argument, or a prefix the code appends to) is sound when
// at least one resource fits it.
bool patternIsServed(const QString& path, const QStringList& resources)
{
    const qsizetype hole = path.indexOf(QLatin1Char('%'));
    const QString head = hole < 0 ? path : path.left(hole);
    const QString tail = hole < 0 ? QString() : path.mid(hole + 2);
    return std::any_of(resources.begin(), resources.end(), [&](const QString& name) {
        return name.size() > head.size() + tail.size() && name.startsWith(head) && name.endsWith(tail);
    });
}

bool drawsSomething(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
    return false;
}

bool isCompletePath(const QString& path)
{
    return !path.contains(QLatin1Char('%')) && QFileInfo(path).suffix().size() >= 2 && !path.endsWith(QLatin1Char('/'));
}

TEST(ResourcePaths, ScanFindsTheProgramsPaths)
{
    // A scan that found nothing would pass everything below.
    const auto literals = resourceLiterals();
    EXPECT_GT(literals.size(), 100u);
    for (const char* known : {"icons/viewdialog/misc/add_geotab.svg", "gfx/wheels/tw_rotx_%1.png",
                              "gfx/oper/strategy_parallel_direction_along_x.svg"})
        EXPECT_TRUE(std::any_of(literals.begin(), literals.end(), [&](const Literal& l) { return l.path == known; }))
            << known;
}

TEST(ResourcePaths, EveryNamedPathIsAResource)
{
    const QStringList resources = allResources();
    std::ostringstream missing;
    for (const auto& [path, where] : resourceLiterals()) {
        const bool ok =
            isCompletePath(path) ? QFile::exists(QStringLiteral(":/") + path) : patternIsServed(path, resources);
        if (!ok)
            missing << "\n  :/" << path.toStdString() << "  (" << where << ")";
    }
    EXPECT_TRUE(missing.str().empty()) << "named but in no resource file:" << missing.str();
}

TEST(ResourcePaths, EveryPictureLoads)
{
    std::ostringstream broken;
    int svgCount = 0;
    for (const QString& name : allResources()) {
        const QString path = QStringLiteral(":/") + name;
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix != QLatin1String("svg") && suffix != QLatin1String("png") && suffix != QLatin1String("jpg"))
            continue;
        QImageReader reader(path);
        const QImage image = reader.read();
        bool ok = !image.isNull();
        if (suffix == QLatin1String("svg")) {
            ++svgCount;
            // Buttons take them as icons: the icon engine must draw them too, and draw something.
            const QImage icon = QIcon(path).pixmap(32, 32).toImage();
            ok = ok && drawsSomething(icon);
        }
        if (!ok)
            broken << "\n  " << path.toStdString() << "  " << reader.errorString().toStdString();
    }
    EXPECT_GT(svgCount, 0);
    EXPECT_TRUE(broken.str().empty()) << "resources that do not load:" << broken.str();
}

} // namespace
