/*
 * Switches the interface language against small fixture translations and checks what each switch
 * leaves behind: the current code, translated texts, default names, unit choices and warning
 * boxes. Each test builds a manager on the fixture folder and drives it through setLanguage, whose
 * result tells whether the language in effect changed, not whether the wanted one was found.
 * Translators, default names and the stored preference are shared by the whole process, so a test
 * sets the state it starts from. An expected box has to be announced before the call that raises
 * it.
 */
#include "app/language_manager.h"

#include "app/scenario/expected_messages.h"
#include "foundation/core/program_state.h"
#include "foundation/preferences/preferences.h"
#include "support/test_env.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvora {
namespace {

// Fixture languages (language_data/make_fixtures.sh): xa has every file, xb only the program
// file, xc only Qt's.
class LanguageManagerTest : public ::testing::Test {
protected:
    QString root() const { return QString::fromStdString(test::dataPath("app/unit/language_data")); }
    QString file(const char* code, const char* name) const
    {
        // The warnings show paths with the platform's own separators, so the expected paths are
        // converted the same way.
        return QDir::toNativeSeparators(root() + '/' + code + '/' + name);
    }
    // Asks the installed translators at each call. With none installed Qt returns the source text,
    // so "Untitled" is the sign of English.
    static QString untitled() { return QCoreApplication::translate("Txt", "Untitled"); }

    test::ExpectedMessages messages;
};

TEST_F(LanguageManagerTest, EnglishAtStartInstallsNothingButRefreshesTheNames)
{
    // A value no language would give: it shows that the names are set anew even though the call
    // returns false because English was already in effect.
    setDefaultProjectName("stale");
    LanguageManager manager(nullptr, root());
    EXPECT_FALSE(manager.setLanguage("en"));
    EXPECT_EQ(manager.currentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(defaultProjectName(), "Untitled");
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(LanguageManagerTest, InstalledLanguageTranslatesAndBackToEnglish)
{
    LanguageManager manager(nullptr, root());
    EXPECT_TRUE(manager.setLanguage("xa"));
    EXPECT_EQ(manager.currentLanguage(), QStringLiteral("xa"));
    // Two contexts are looked up, one here and one for "Wizard" below, as a translation is found
    // only under the context it was stored with.
    EXPECT_EQ(untitled(), QStringLiteral("Naamloos"));
    EXPECT_EQ(QCoreApplication::translate("Wizard", "Next"), QStringLiteral("Volgende"));
    EXPECT_EQ(defaultProjectName(), "Naamloos");
    EXPECT_EQ(defaultPartName(), "Onderdeel");
    EXPECT_EQ(interfaceLanguage(), "xa");
    EXPECT_TRUE(messages.requests.empty());

    EXPECT_FALSE(manager.setLanguage("xa")); // unchanged
    EXPECT_TRUE(manager.setLanguage("en"));
    EXPECT_EQ(untitled(), QStringLiteral("Untitled"));
    EXPECT_EQ(defaultProjectName(), "Untitled");
    // English is in effect already, so there is nothing to reset and the result is false.
    EXPECT_FALSE(manager.resetToDefault());
}

TEST_F(LanguageManagerTest, MissingFilesWarnAndFallBackToEnglish)
{
    // The expected text is put together as the box shows it: the introduction, then a paragraph
    // for Qt's file if it is missing, then one for the program's file. Only the last paragraph
    // speaks of starting in English.
    const QString intro = QStringLiteral("Error in the Kelvora installation on this computer.\nFor language '%1' the "
                                         "following translation files are missing:");
    const QString qtLine =
        QStringLiteral("\n\n'%1'\nThe standard buttons in the user interface will not be translated.");
    const QString mainLine = QStringLiteral("\n\n'%1'\nKelvora will now start in English.");
    struct Case {
        const char* name;
        const char* from;
        const char* code;
        QString text;
        bool result;
    };
    // The last two kinds of result belong together: xb asked for from English gives false, since
    // English stays, while xb asked for from xa gives true, since the fallback takes xa away.
    const std::vector<Case> cases = {
        {"both missing", "en", "xz",
         intro.arg("xz") + qtLine.arg(file("xz", "qtbase_xz.qm")) + mainLine.arg(file("xz", "Kelvora_xz.qm")), false},
        {"one character", "en", "x",
         intro.arg("x") + qtLine.arg(file("x", "qtbase_x.qm")) + mainLine.arg(file("x", "Kelvora_x.qm")), false},
        // The program file alone does not do: the program still runs in English.
        {"Qt file missing", "en", "xb", intro.arg("xb") + qtLine.arg(file("xb", "qtbase_xb.qm")), false},
        {"program file missing", "en", "xc", intro.arg("xc") + mainLine.arg(file("xc", "Kelvora_xc.qm")), false},
        {"switch from an installed language", "xa", "xb", intro.arg("xb") + qtLine.arg(file("xb", "qtbase_xb.qm")),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageManager manager(nullptr, root());
        // Puts the starting language in place with the same manager, so that the fallback has its
        // translators to remove.
        manager.setLanguage(c.from);
        // Drops whatever the start left, so that the count of one below belongs to the switch
        // under test.
        messages.requests.clear();
        messages.expect(c.text, QMessageBox::Ok);
        EXPECT_EQ(manager.setLanguage(c.code), c.result);
        // Whatever was missing, the end state is the same: the code is "en" and texts come back
        // untranslated. A half installed language would show here.
        EXPECT_EQ(manager.currentLanguage(), QStringLiteral("en"));
        EXPECT_EQ(untitled(), QStringLiteral("Untitled"));
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].icon, QMessageBox::Warning);
        EXPECT_EQ(messages.requests[0].text, c.text);
    }
}

TEST_F(LanguageManagerTest, TooLongCodeIsCorrectedInThePreferences)
{
    Preferences::storeLanguage("deu");
    LanguageManager manager(nullptr, root());
    // Starting from xa gives the refusal below something to reset, which is why that call returns
    // true.
    ASSERT_TRUE(manager.setLanguage("xa"));
    messages.expect(QStringLiteral("language setting 'deu' is too long."), QMessageBox::Ok);
    EXPECT_TRUE(manager.setLanguage("deu"));
    EXPECT_EQ(manager.currentLanguage(), QStringLiteral("en"));
    // The refused code is also replaced in the stored preference, so the next start does not meet
    // "deu" again.
    EXPECT_EQ(Preferences::storedLanguage(), QStringLiteral("en"));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.startsWith(
        QStringLiteral("Error in the Kelvora Preferences that are stored on this computer: language setting 'deu' is "
                       "too long.")));
    EXPECT_TRUE(messages.requests[0].text.endsWith(QStringLiteral("\n\nKelvora will now start in English.")));
    // Already in English: nothing to reset, though the code is still refused.
    messages.expect(QStringLiteral("language setting 'deu' is too long."), QMessageBox::Ok);
    EXPECT_FALSE(manager.setLanguage("deu"));
}

// The unit combo boxes fill from the choice tables, so every change of language, a fallback
// to English included, refills them in the new language (xa translates "inch" only).
TEST_F(LanguageManagerTest, EveryLanguageChangeRefillsTheUnitChoices)
{
    // The failing xz comes directly after xa, so "inch" can only return there if the fallback
    // itself refills the table.
    const struct {
        const char* code;
        const char* inch;
    } steps[] = {
        {"en", "inch"}, {"xa", "duim"}, {"xz", "inch"}, // files missing: English
        {"xa", "duim"}, {"en", "inch"},
    };
    LanguageManager manager(nullptr, root());
    for (const auto& s : steps) {
        SCOPED_TRACE(s.code);
        // Only this step raises a box, and only it may announce one.
        if (QString::fromLatin1(s.code) == "xz")
            messages.expect(QStringLiteral("For language 'xz' the following translation files are missing"),
                            QMessageBox::Ok);
        manager.setLanguage(s.code);
        // The table is fetched anew after each switch, because the switch is what refills it.
        const ::Txt::UnitChoices& lengths = ::Txt::lengthUnitChoices();
        ASSERT_EQ(lengths.size(), 5u);
        EXPECT_EQ(lengths[0], std::make_pair(0, std::string("mm")));
        EXPECT_EQ(lengths[3], std::make_pair(3, std::string(s.inch)));
        // The sizes stay the same over all five steps: a refill that added to the tables instead
        // of replacing them would double them at the second step.
        EXPECT_EQ(::Txt::angleUnitChoices().size(), 2u);
        EXPECT_EQ(::Txt::timeUnitChoices().size(), 4u);
    }
}

} // namespace
} // namespace kelvora
