/*
 * Collects the paths that a batch run reads and tests an output path against them. The list from
 * batchReadFiles is what batchOutputProblem expects as its second argument; that function returns
 * the first obstacle as a translated message, or an empty string. Neither function keeps state,
 * and the tests look at the disk during the call, so an answer describes only that moment.
 */
#include "app/batch_output_target.h"
#include "app/batch_output_text.h"

#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "vector/vector_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kelvora {

namespace {

// One file by its device and inode: a hard link, a symbolic link or another spelling of the
// path is the same file.
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    // Both calls must succeed, so an output that does not exist yet matches nothing. An inode
    // number is unique only within its device, hence both comparisons.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

QStringList batchReadFiles(const KvProject& project)
{
    QStringList files;
    // An item without a file gives an empty path, which is left out. A path listed twice changes
    // nothing for the later search.
    const auto add = [&files](const std::string& path) {
        if (!path.empty())
            files << QString::fromStdString(path);
    };
    add(project.filePath());
    const GeometryCollection& geometries = project.geometryCollection();
    for (int i = 0; i < geometries.count(); ++i)
        add(geometries.get(i)->getFilePath());
    const VectorDataCollection& vectorData = project.vectorDataCollection();
    for (int i = 0; i < vectorData.count(); ++i)
        add(vectorData.at(i)->getFilePath());
    if (const BitmapData* bitmap = project.bitmapData())
        add(bitmap->fileName());
    return files;
}

QString batchOutputProblem(const QString& output, const QStringList& read)
{
    const QFileInfo info(output);
    const QString shown = QDir::toNativeSeparators(output);
    if (info.isDir())
        return BatchOutputText::tr("The output '%1' is a folder. Name the file that the NC program is to be "
                                   "written to.")
            .arg(shown);
    // QFileInfo follows symbolic links, so a link is judged by its target. A path that does not
    // exist passes.
    if (info.exists() && !info.isFile())
        return BatchOutputText::tr("The output '%1' is not a regular file (it is a device, a pipe or a socket). "
                                   "Name the file that the NC program is to be written to.")
            .arg(shown);
    for (const QString& file : read)
        if (sameFile(output, file))
            return BatchOutputText::tr("The output '%1' is the file '%2', which this run reads: the NC program "
                                       "would destroy it. Name another file for the NC program.")
                .arg(shown, QDir::toNativeSeparators(file));
    return QString();
}

} // namespace kelvora
