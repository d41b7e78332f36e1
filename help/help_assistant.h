#pragma once
// The help viewer control: Qt Assistant in a process of its own, started with the help
// collection of the user's language on the first page asked for and then steered through its
// standard input, one remote-control command a line. The application object owns one.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QProcess;

namespace kelvora {

// What showing a help page came to; the numbers are the ones callers test for.
enum class HelpPageResult : int {
    Shown = 0,
    CollectionNotFound = 1, // the help collection (.qhc) is missing
    HelpFileNotFound = 2,   // the help file (.qch) is missing
    ViewerNotStarted = 3,   // the viewer program is missing or did not start
};

// The two files the viewer needs: the collection it opens and the help file it refers to.
struct HelpFiles {
    QString collection;
    QString helpFile;
};

class HelpAssistant {
public:
    // helpNamespace: the help file's namespace with its virtual folder ("vendor.product/doc").
    explicit HelpAssistant(const QString& helpNamespace);
    // Ends a viewer that is still running: it shows this program's help only.
    ~HelpAssistant();
    HelpAssistant(const HelpAssistant&) = delete;
    HelpAssistant& operator=(const HelpAssistant&) = delete;

    // The installed viewer: "assistant" beside the program, else the one of the Qt installation.
    static QString assistantPath();

    // Shows topic ("page.htm", "page.htm#anchor", or "HOME" for the table of contents), starting
    // the viewer first when it is not running or runs on another language's collection.
    HelpPageResult showPage(const QString& topic);

    // The viewer program used; assistantPath() unless tests chose another.
    QString program() const { return m_program; }
    void setProgram(const QString& path) { m_program = path; }
    // The files of the user's language, from the preferences; tests give their own.
    HelpFiles files() const;
    void setFilesSource(std::function<HelpFiles()> source) { m_filesSource = std::move(source); }

    // "qthelp://<namespace>/<page>#<anchor>", page and anchor percent-encoded so that nothing of
    // a topic can end the viewer's command line or start another command.
    QByteArray pageAddress(const QString& topic) const;
    bool isRunning() const;
    // Ends the viewer; the next page starts it again.
    void stop();

private:
    bool ensureRunning(const QString& collection);
    void sendCommand(const QByteArray& command);

    QString m_namespace;
    QString m_program;
    std::function<HelpFiles()> m_filesSource;
    std::unique_ptr<QProcess> m_process;
    QString m_runningCollection;
};

} // namespace kelvora
