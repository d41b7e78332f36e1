#pragma once
// The user-interface language: installs the translators of a two-character language code from
// the installed "Language" folder, falls back to English with a warning when files are missing,
// and refreshes the texts the program keeps outside widgets (default names of new items, the
// unit choice tables).

#include <QObject>
#include <QString>
#include <QTranslator>

namespace kelvora {

class ApplicationContext;
class KvApp;

class LanguageManager : public QObject {
    Q_OBJECT

public:
    // languageRoot: the folder whose sub-folders are the languages; empty for the installed
    // "Language" folder. app may be null (no warnings parent then).
    explicit LanguageManager(KvApp* app, const QString& languageRoot = {});
    ~LanguageManager() override;

    // True when the installed language changed. "en" needs no files; a code longer than two
    // characters is corrected to "en" in the preferences. Missing Qt or program files: a
    // warning and English (the preference stays). Every path refreshes the default names.
    bool setLanguage(const QString& code);
    // Back to English; true when a change was made.
    bool resetToDefault();
    const QString& currentLanguage() const { return m_currentLanguage; }

    // The folder of a language's files.
    QString folderFor(const QString& code) const;

    // The model's default names of new items in the current translation.
    static void refreshDefaultNames();
    // The default project's own items get the current translation's default names.
    static void applyDefaultNamesToDefaultProject(ApplicationContext& context);
    // Sorts the three driver libraries again, so nameless drivers take their translated place.
    static void resortDriverLibraries(ApplicationContext& context);

private:
    void removeTranslators();
    void refreshAfterChange();

    KvApp* m_app;
    QString m_languageRoot;
    QString m_currentLanguage = QStringLiteral("en");
    QTranslator m_mainTranslator;
    QTranslator m_qtTranslator;
    QTranslator m_wizardTranslator;
};

} // namespace kelvora
