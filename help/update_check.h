#pragma once
// The update check: one HTTPS GET of the information page of this release, whose revision is
// compared with the program's build number. Asked for by the user it reports every outcome; at
// exit it speaks only when a newer version is out. Nothing it fetches is stored or run: a
// newer version is offered as its download page in the user's web browser.

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QWidget;

namespace kelvora {

class IHttpGet;

// What the information page says: lines "Key=Value"; "Revision" (a whole number) is required,
// "Version" (the release's name, for the message) and "Url" (its download page) may follow.
struct UpdateInfo {
    int revision = 0;
    QString version;   // letters, digits, ".", "-" and " " only, at most 32 of them
    QUrl downloadPage; // empty unless an https address
};

// nullopt without a valid "Revision" line.
std::optional<UpdateInfo> parseUpdateInfo(const QByteArray& page);

class UpdateCheck {
public:
    enum class Outcome { NotRun, UpToDate, NewerAvailable, Failed };

    // The check over the network.
    UpdateCheck();
    // The check over http (not owned); tests give a fake.
    explicit UpdateCheck(IHttpGet& http);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // The exit mode: checks synchronously with a short timeout; only a newer version is
    // reported (in a box without parent, the window being gone), failures are silent.
    void runAtExit();
    // The interactive mode: under a wait cursor; up to date, newer and failed each get a box
    // over parent.
    void checkOnRequest(QWidget* parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    const UpdateInfo& info() const { return m_info; }
    const QString& failure() const { return m_failure; }

    // The information page of the running release. A setting ("Settings"/"UpdateCheckAddress"
    // of the user settings) replaces it; the built-in address is its default.
    static QUrl address();
    static QString defaultAddress();

private:
    enum class Mode { Exit, Request };
    void run(Mode mode, QWidget* parent);
    void report(Mode mode, QWidget* parent) const;

    std::unique_ptr<IHttpGet> m_ownHttp;
    IHttpGet* m_http;
    Outcome m_outcome = Outcome::NotRun;
    UpdateInfo m_info;
    QString m_failure;
};

} // namespace kelvora
