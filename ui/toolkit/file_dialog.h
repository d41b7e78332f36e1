#pragma once
// Every file and folder choice of the program. Adds to Qt's dialogs a remembered folder per
// kind of file (the folder lists of the preferences), the samples folder for opening, the
// preference between the platform's dialogs and Qt's own, and careful saving: the selected
// filter's extension is added, non-standard extensions are questioned and the program asks
// its own overwrite questions (also about numbered companion files). Questions go through
// Messenger, so tests answer them with a scripted runner.

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvora {
class FolderHistory;
} // namespace kelvora

class FileDialog : public QFileDialog {
    Q_OBJECT

public:
    // File kinds: 0, 1 the general list; 2, 3 the data list; 4, 5 the NC output list. Odd
    // kinds remember the folder of the chosen file; other numbers use the general list.
    FileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

    // The chosen path, empty when cancelled.
    static QString getOpenFileName(int kind, QWidget* parent, const QString& caption, const QString& filter,
                                   QFileDialog::Options options = {});
    // checkRelatedFiles (NC programs): also asks about numbered companions "name#N.ext".
    static QString getSaveFileName(int kind, QWidget* parent, const QString& caption, const QString& defaultName,
                                   const QString& filter, QString* selectedFilter = nullptr,
                                   QFileDialog::Options options = {}, bool checkRelatedFiles = false);
    static QStringList getOpenNcFileNames(QWidget* parent, const QString& caption, const QString& filter,
                                          QFileDialog::Options options = {});
    // No folder memory.
    static QString getOpenFileNameSimple(QWidget* parent, const QString& caption, const QString& folder,
                                         const QString& filter);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder);

    // An empty path becomes the kind's last folder; a relative file name is put in it.
    static void restoreLastFolder(int kind, QString& path);
    // Remembers the folder of a chosen path for odd kinds.
    static void storeLastFolder(int kind, const QString& path);
    static void setUseSamplesFolder(bool use);
    static bool useSamplesFolder();

    static QFileDialog::Options fileDialogOptions(QFileDialog::Options options);
    static QFileDialog::Options folderDialogOptions(QFileDialog::Options options);

    // ---- filters ("Text (*.a *.b);;Other (*.c)") ----
    // The extension lists of the filters that have any.
    static QList<QStringList> parseFilters(const QString& filterString);
    // "STL (*.stl *.STL)" gives stl and STL; "*.*" gives none.
    static QStringList filterExtensions(const QString& filter);
    static QString firstExtension(const QString& filter);
    static bool hasExtension(const QString& filter);
    // A path whose suffix is not one of the filter's extensions (any case) gets the first
    // extension appended when it has no suffix, or in place of it with replaceSuffix.
    static void ensureExtension(QString& path, const QString& filter, bool replaceSuffix);
    static bool isKnownExtension(const QList<QStringList>& extensionLists, const QString& extension);

    // The question to ask before saving to path, empty when none. namedByProgram: the program
    // changed the name the dialog returned (so Qt did not ask about it).
    static QString overwriteQuestion(const QString& path, bool namedByProgram, bool checkRelatedFiles);
    static QString nonStandardExtensionQuestion(const QString& path);

    static QString openFileDialog(QWidget* parent, const QString& caption, const QString& startFolder,
                                  const QString& filter, QFileDialog::Options options);
    static QString runOpenDialog(QWidget* parent, const QString& caption, const QString& startFolder,
                                 const QString& filter, QFileDialog::Options options);
    static QString runSaveDialog(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
                                 QString* selectedFilter, QFileDialog::Options options, bool checkRelatedFiles);

private:
    static kelvora::FolderHistory* folderHistory(int kind);
    static QString lastFolder(int kind);
    static void setDefaultSuffixFor(QFileDialog& dialog, const QString& filterString);
};
