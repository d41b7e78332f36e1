#include "app/ncoutput/external_nc_program.h"

#include <QDir>
#include <QProcess>
#include <QString>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace kelvora {

std::filesystem::path createPrivateNcFile(const std::string& extension)
{
    // A folder of our own (mkdtemp makes it 0700): nobody else can place a file or a link
    // where the writer opens the program afterwards.
    std::string folder = (QDir::tempPath() + QStringLiteral("/kelvora-nc-XXXXXX")).toStdString();
    if (!::mkdtemp(folder.data()))
        return {};
    std::filesystem::path path = std::filesystem::path(folder) / "TempNC";
    if (!extension.empty())
        path += "." + extension;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        ::rmdir(folder.c_str());
        return {};
    }
    ::close(fd);
    return path;
}

bool startExternalNcProgram(const std::filesystem::path& program, const std::filesystem::path& path)
{
    if (program.empty())
        return false;
    const QString argument =
        QDir::toNativeSeparators(QDir::cleanPath(QDir().absoluteFilePath(QString::fromStdString(path.string()))));
    // An argument list, never a command line: the path cannot turn into further commands.
    return QProcess::startDetached(QString::fromStdString(program.string()), {argument}, QString());
}

} // namespace kelvora
