/*
 * Wraps Qt's file dialogs with a remembered start folder and stricter saving. A file kind selects
 * one of three folder lists in the active preferences; the public calls read the start folder from
 * it, run the dialog and hand the result back to it, which only odd kinds record. Saving loops:
 * the dialog runs, the name gets the selected filter's extension, questions are asked, and a "no"
 * reopens the dialog with the same name and filter. The filter functions parse Qt's filter strings
 * and supply the extensions this needs. The samples flag is shared by the whole program and
 * affects openFileDialog alone.
 */
#include "ui/toolkit/file_dialog.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/folder_history.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <exception>

namespace {

bool useSamples = false;

// Kinds come in pairs that share a list: 4 and 5 both start in the NC folder, but only 5 updates
// it. Comparing with 0 rather than 1 also holds for negative numbers.
bool isOdd(int kind)
{
    return kind % 2 != 0;
}

QString cleanNativeAbsolute(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(QDir::cleanPath(path)).absoluteFilePath());
}

} // namespace

FileDialog::FileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
    : QFileDialog(parent, caption, folder, filter)
{
}

// Null when no preferences are active, so callers must test it. The pointer refers into the
// preferences object, which keeps owning the list.
kelvora::FolderHistory* FileDialog::folderHistory(int kind)
{
    kelvora::Preferences* preferences = kelvora::activePreferences();
    if (!preferences)
        return nullptr;
    switch (kind) {
    case 2:
    case 3: return &preferences->dataFolderHistory();
    case 4:
    case 5: return &preferences->ncFolderHistory();
    default: return &preferences->generalFolderHistory();
    }
}

QString FileDialog::lastFolder(int kind)
{
    kelvora::FolderHistory* history = folderHistory(kind);
    return history ? history->current() : QDir::homePath();
}

// With "/work/out" as last folder, an empty path becomes "/work/out" and "part.nc" becomes
// "/work/out/part.nc". Absolute paths and existing directories stay as they are.
void FileDialog::restoreLastFolder(int kind, QString& path)
{
    if (path.isEmpty())
        path = lastFolder(kind);
    else if (!QFileInfo(path).isDir() && QDir::isRelativePath(path))
        path = cleanNativeAbsolute(lastFolder(kind) + QLatin1Char('/') + path);
}

// A cancelled dialog gives an empty path and leaves the list unchanged, so callers can pass their
// result on without testing it.
void FileDialog::storeLastFolder(int kind, const QString& path)
{
    if (path.isEmpty() || !isOdd(kind))
        return;
    if (kelvora::FolderHistory* history = folderHistory(kind))
        history->add(path);
}

void FileDialog::setUseSamplesFolder(bool use)
{
    useSamples = use;
}
bool FileDialog::useSamplesFolder()
{
    return useSamples;
}

QFileDialog::Options FileDialog::fileDialogOptions(QFileDialog::Options options)
{
    options |= QFileDialog::DontUseCustomDirectoryIcons;
    if (!kelvora::Preferences::useNativeFileDialog())
        options |= QFileDialog::DontUseNativeDialog;
    return options;
}

// Unlike the file options, these keep symbolic links unresolved, so a folder chosen through a link
// is returned under the link's path.
QFileDialog::Options FileDialog::folderDialogOptions(QFileDialog::Options options)
{
    options |= QFileDialog::DontUseCustomDirectoryIcons | QFileDialog::DontResolveSymlinks;
    if (!kelvora::Preferences::useNativeFolderDialog())
        options |= QFileDialog::DontUseNativeDialog;
    return options;
}

// Filters without an extension leave no entry, so positions in the result need not match those in
// the string: "Text (*.a *.b);;All (*.*)" gives the single list a, b.
QList<QStringList> FileDialog::parseFilters(const QString& filterString)
{
    QList<QStringList> lists;
    for (const QString& filter : filterString.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QStringList extensions = filterExtensions(filter);
        if (!extensions.isEmpty())
            lists.append(extensions);
    }
    return lists;
}

QStringList FileDialog::filterExtensions(const QString& filter)
{
    const qsizetype open = filter.indexOf(QStringLiteral("(*."));
    // Position 0 is refused as well as "not found": a filter needs some text before its bracket,
    // so "(*.stl)" alone gives no extensions.
    if (open <= 0)
        return {};
    const qsizetype close = filter.indexOf(QLatin1Char(')'), open);
    if (close < 0)
        return {};
    QStringList extensions;
    // In "STL (*.stl *.STL)" the bracket opens at 4 and closes at 16, so the 11 characters from 5
    // are split at the space. Each word loses its first two characters, the "*.".
    for (const QString& word : filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        extensions.append(word.mid(2));
    // "*.*" leaves "*": it names no extension.
    while (!extensions.isEmpty() && extensions.last() == QLatin1String("*"))
        extensions.removeLast();
    return extensions;
}

QString FileDialog::firstExtension(const QString& filter)
{
    const QStringList extensions = filterExtensions(filter);
    return extensions.isEmpty() ? QString() : extensions.first();
}

bool FileDialog::hasExtension(const QString& filter)
{
    return !filterExtensions(filter).isEmpty();
}

// With the extensions nc and tap, "part" and "part." both become "part.nc", and "part.TAP" stays.
// "part.txt" becomes "part.nc" with replaceSuffix and stays otherwise. A filter without extensions
// changes nothing.
void FileDialog::ensureExtension(QString& path, const QString& filter, bool replaceSuffix)
{
    const QStringList extensions = filterExtensions(filter);
    if (extensions.isEmpty())
        return;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (extensions.contains(suffix, Qt::CaseInsensitive))
        return;
    if (suffix.isEmpty()) {
        // A typed trailing dot counts as no suffix; without removing it the result would be
        // "part..nc".
        if (path.endsWith(QLatin1Char('.')))
            path.chop(1);
        path += QLatin1Char('.') + extensions.first();
    } else if (replaceSuffix) {
        // Only the suffix is cut, its dot remains, so the extension is added without one.
        path.chop(suffix.size());
        path += extensions.first();
    }
}

bool FileDialog::isKnownExtension(const QList<QStringList>& extensionLists, const QString& extension)
{
    for (const QStringList& extensions : extensionLists)
        if (extensions.contains(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

QString FileDialog::nonStandardExtensionQuestion(const QString& path)
{
    const QFileInfo info(path);
    // Both values go into one arg call, so a "%2" inside the suffix is not taken for the second
    // placeholder.
    return tr("You are using the non-standard filename extension \"%1\".\nAre you sure you want to save your file as "
              "\"%2\"?")
        .arg(info.suffix(), info.fileName());
}

QString FileDialog::overwriteQuestion(const QString& path, bool namedByProgram, bool checkRelatedFiles)
{
    const QFileInfo info(path);
    const bool exists = info.exists();
    // Qt's own text, so the question reads as the dialog's own one.
    const QString overwrite =
        QCoreApplication::translate("QPrintDialog", "%1 already exists.\nDo you want to overwrite it?")
            .arg(info.fileName());
    // Here Qt has already asked about the name it returned, so only a name changed afterwards
    // needs a question. With checkRelatedFiles, runSaveDialog switches Qt's question off and
    // everything must be asked below.
    if (!checkRelatedFiles)
        return namedByProgram && exists ? overwrite : QString();
    // The name is split at its first dot: "part.nc" looks for "part#*.nc" and finds "part#2.nc",
    // while "a.b.nc" looks for "a#*.b.nc". The star matches any text, not just digits.
    const QString pattern = info.baseName() + QStringLiteral("#*.") + info.completeSuffix();
    const bool companions = !info.dir().entryList({pattern}, QDir::Files).isEmpty();
    if (exists && companions)
        return tr("File %1 and one or more files '%2' already exist and may be overwritten.\nDo you want to "
                  "continue?")
            .arg(info.fileName(), pattern);
    if (exists)
        return overwrite;
    if (companions)
        return tr("One or more files '%1' already exist and may be overwritten.\nDo you want to continue?")
            .arg(pattern);
    return {};
}

// A default suffix is fixed before the user picks a filter, so it is set only when there is a
// single one. Qt then completes the name itself and its overwrite question covers the final name.
// With several filters, runSaveDialog adds the extension afterwards.
void FileDialog::setDefaultSuffixFor(QFileDialog& dialog, const QString& filterString)
{
    const QStringList filters = filterString.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (filters.size() == 1 && hasExtension(filters.first()))
        dialog.setDefaultSuffix(firstExtension(filters.first()));
}

QString FileDialog::getOpenFileName(int kind, QWidget* parent, const QString& caption, const QString& filter,
                                    QFileDialog::Options options)
{
    // Each step is guarded alone: a failure is reported and the next step still runs.
    const auto guarded = [](unsigned code, const auto& step) {
        // Only standard exceptions are caught; others reach the caller. The code in the message
        // tells which of the three steps failed.
        try {
            step();
        } catch (const std::exception&) {
            Messenger::error(nullptr, Txt::getLoadFileErrorWithCode(QStringLiteral("D"), code));
        }
    };
    QString folder;
    QString result;
    guarded(1001, [&] { restoreLastFolder(kind, folder); });
    guarded(1002, [&] { result = openFileDialog(parent, caption, folder, filter, options); });
    // If the dialog failed or was cancelled, result is still empty and nothing is stored.
    guarded(1003, [&] { storeLastFolder(kind, result); });
    return result;
}

QString FileDialog::getSaveFileName(int kind, QWidget* parent, const QString& caption, const QString& defaultName,
                                    const QString& filter, QString* selectedFilter, QFileDialog::Options options,
                                    bool checkRelatedFiles)
{
    QString path = defaultName;
    restoreLastFolder(kind, path);
    const QString result = runSaveDialog(parent, caption, path, filter, selectedFilter, options, checkRelatedFiles);
    storeLastFolder(kind, result);
    return result;
}

// Kind 5 is fixed here: the NC list, and odd, so the choice is remembered. The last selected file
// stands for all of them. The samples folder is not considered.
QStringList FileDialog::getOpenNcFileNames(QWidget* parent, const QString& caption, const QString& filter,
                                           QFileDialog::Options options)
{
    const QStringList files =
        QFileDialog::getOpenFileNames(parent, caption, lastFolder(5), filter, nullptr, fileDialogOptions(options));
    if (!files.isEmpty())
        storeLastFolder(5, files.last());
    return files;
}

QString FileDialog::getOpenFileNameSimple(QWidget* parent, const QString& caption, const QString& folder,
                                          const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr, fileDialogOptions({}));
}

QString FileDialog::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    // The class name is needed: inside FileDialog the plain name means this function, which hides
    // Qt's.
    return QFileDialog::getExistingDirectory(parent, caption, folder, folderDialogOptions({}));
}

QString FileDialog::openFileDialog(QWidget* parent, const QString& caption, const QString& startFolder,
                                   const QString& filter, QFileDialog::Options options)
{
    QString folder = startFolder;
    // The samples folder replaces the remembered one as the start only. getOpenFileName still
    // stores the chosen file for odd kinds, so opening a sample moves the remembered folder there.
    if (useSamples)
        folder = QString::fromStdString(kelvora::samplesLocation().string());
    return runOpenDialog(parent, caption, folder, filter, options);
}

QString FileDialog::runOpenDialog(QWidget* parent, const QString& caption, const QString& startFolder,
                                  const QString& filter, QFileDialog::Options options)
{
    FileDialog dialog(parent, caption, startFolder, filter);
    // Options go first, since they decide whether the native dialog is used, and the later
    // settings apply to that choice.
    dialog.setOptions(fileDialogOptions(options));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setSupportedSchemes({QStringLiteral("file")});
    setDefaultSuffixFor(dialog, filter);
    dialog.setDirectoryUrl(QUrl::fromLocalFile(startFolder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty())
        return {};
    const QUrl url = dialog.selectedUrls().first();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QString FileDialog::runSaveDialog(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
                                  QString* selectedFilter, QFileDialog::Options options, bool checkRelatedFiles)
{
    // Qt knows nothing of the companion files. Its own question is turned off so that the user
    // gets one combined question from overwriteQuestion instead of two.
    if (checkRelatedFiles)
        options |= QFileDialog::DontConfirmOverwrite;
    QString shown = path;
    QString shownFilter = selectedFilter ? *selectedFilter : QString();
    // Each pass builds a new dialog; shown and shownFilter carry the user's last name and filter
    // over. The loop ends with an accepted name or a cancelled dialog.
    for (;;) {
        FileDialog dialog(parent, caption, QString(), filter);
        dialog.setOptions(fileDialogOptions(options));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        setDefaultSuffixFor(dialog, filter);
        if (!shownFilter.isEmpty())
            dialog.selectNameFilter(shownFilter);
        const QFileInfo start(shown);
        // A folder, as restoreLastFolder gives for an empty default name, opens without a
        // preselected file. Otherwise the path is split into folder and name.
        if (start.isDir()) {
            dialog.setDirectory(shown);
        } else {
            dialog.setDirectory(start.absolutePath());
            dialog.selectFile(start.fileName());
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().size() != 1)
            return {};

        QString chosen = dialog.selectedFiles().first();
        shownFilter = dialog.selectedNameFilter();
        // Kept before the extension is added, so a repeated dialog shows the name as it returned
        // it.
        shown = chosen;
        const QString returned = chosen;
        // With an extension filter the name is only completed: "part" becomes "part.nc", while
        // "part.txt" is kept without a question. The other branch, for a filter such as "All
        // (*.*)", accepts the extensions of every offered filter and asks about the rest.
        if (hasExtension(shownFilter)) {
            ensureExtension(chosen, shownFilter, false);
        } else {
            const QString suffix = QFileInfo(chosen).suffix();
            // A name without any suffix is not questioned: there is no extension to doubt.
            if (!suffix.isEmpty() && !isKnownExtension(parseFilters(filter), suffix)
                && !Messenger::warningYesNo(parent, nonStandardExtensionQuestion(chosen)))
                continue;
        }
        // The names differ only when ensureExtension added something, which is a name Qt has not
        // asked about.
        const QString question = overwriteQuestion(chosen, chosen != returned, checkRelatedFiles);
        if (!question.isEmpty() && !Messenger::warningYesNo(parent, question))
            continue;
        // Written only on success; after a cancel the caller's filter is unchanged.
        if (selectedFilter)
            *selectedFilter = shownFilter;
        return chosen;
    }
}
