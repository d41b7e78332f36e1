// The update check against a fake network: the information page is read strictly, the answer
// is compared with the build number, the address comes from the setting with the built-in
// default, and each mode tells the user what it should (the exit mode only of a newer
// version). A newer version is offered as its web page, never downloaded.

#include "foundation/core/product_version.h"
#include "foundation/settings/user_settings.h"
#include "help/http_get.h"
#include "help/update_check.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "url_sink.h"

#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

// Every request gets the same prepared reply, and its address and time limit are recorded at the
// same index of the two vectors. A test sets the reply before it runs the check and reads the
// vectors afterwards.
class FakeHttp final : public IHttpGet {
public:
    HttpReply get(const QUrl& url, int timeoutMs, qint64 maxBytes) override
    {
        requested.push_back(url);
        timeouts.push_back(timeoutMs);
        // A request without a positive size limit fails whichever test made it.
        EXPECT_GT(maxBytes, 0);
        return reply;
    }
    HttpReply reply;
    std::vector<QUrl> requested;
    std::vector<int> timeouts;
};

// In order: success, HTTP status, body and an empty error text. The failure cases further down
// fill the same fields with false, a status and a message.
HttpReply page(const QByteArray& body)
{
    return {true, 200, body, {}};
}

// The revision line is closed with a line break, so the rest starts on a line of its own. With no
// rest, the page has a revision and nothing else.
QByteArray revisionPage(int revision, const QByteArray& rest = {})
{
    return "Revision=" + QByteArray::number(revision) + "\n" + rest;
}

// An empty address removes the key instead of storing an empty text, which brings the built-in
// default back into use. Tests call it this way to undo what they stored.
void setStoredAddress(const QString& address)
{
    UserSettings settings(QStringLiteral("Settings"));
    if (address.isEmpty())
        settings.remove("UpdateCheckAddress");
    else
        settings.setValue("UpdateCheckAddress", address);
}

TEST(UpdateInfo, PageIsReadStrictly)
{
    struct Case {
        const char* name;
        QByteArray page;
        bool valid;
        int revision;
        QString version;
        QString url;
    };
    // A missing or bad revision rejects the whole page, while a bad version or address only
    // empties that one field. With "Revision=7" and a version in markup, for example, the page is
    // valid, the revision is 7 and the version is empty. The version of 33 digits is dropped in
    // the same way.
    const Case cases[] = {
        {"all three, CRLF", "Revision=13100\r\nVersion=8.2.1\r\nUrl=https://example.org/get\r\n", true, 13100, "8.2.1",
         "https://example.org/get"},
        {"revision alone", "Revision=5", true, 5, "", ""},
        {"no revision", "Version=9.0\nUrl=https://example.org/", false, 0, "", ""},
        {"revision not a number", "Revision=13100b\n", false, 0, "", ""},
        {"revision not positive", "Revision=0\n", false, 0, "", ""},
        {"markup in the version is dropped", "Revision=7\nVersion=<b>9</b>\n", true, 7, "", ""},
        {"a long version is dropped", "Revision=7\nVersion=" + QByteArray(33, '9') + "\n", true, 7, "", ""},
        {"plain http page is dropped", "Revision=7\nUrl=http://example.org/get\n", true, 7, "", ""},
        {"other schemes are dropped", "Revision=7\nUrl=file:///usr/bin/xterm\n", true, 7, "", ""},
        {"unknown keys and noise are skipped", "hello\n=3\nChannel=beta\nRevision=8\n", true, 8, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<UpdateInfo> info = parseUpdateInfo(c.page);
        // The validity is settled before the value is touched. For a page that is rightly rejected
        // the loop goes on, so the remaining expected fields of such a case are not compared.
        ASSERT_EQ(info.has_value(), c.valid);
        if (!info)
            continue;
        EXPECT_EQ(info->revision, c.revision);
        EXPECT_EQ(info->version, c.version);
        // A dropped address is an empty QUrl, whose text is empty too, so it compares equal to the
        // "" in the table.
        EXPECT_EQ(info->downloadPage.toString(), c.url);
    }
}

TEST(UpdateCheck, AddressIsTheSettingWithTheBuiltInDefault)
{
    FakeHttp http;
    // The page names the running build's own revision, so the two exit checks below find nothing
    // newer and need no scripted answer.
    http.reply = page(revisionPage(buildNumber()));
    test::ScriptedMessageRunner messages;

    setStoredAddress({});
    EXPECT_EQ(UpdateCheck::defaultAddress(), "https://www.quillonworks.com/updates/kelvora/"
                                                 + QString::fromStdString(ProductVersion::current().toString())
                                                 + "/version.txt");
    // A new UpdateCheck is made for each stored address, so the test does not depend on whether
    // the address is read on construction or on running.
    UpdateCheck(http).runAtExit();
    setStoredAddress("https://mirror.example.org/kelvora.txt");
    UpdateCheck(http).runAtExit();
    ASSERT_EQ(http.requested.size(), 2u);
    EXPECT_EQ(http.requested[0].toString(), UpdateCheck::defaultAddress());
    EXPECT_EQ(http.requested[1].toString(), "https://mirror.example.org/kelvora.txt");

    // Only an https address is asked; another is a failure reported on request.
    setStoredAddress("http://mirror.example.org/kelvora.txt");
    // The count of requests stays at 2 below, which shows that the address is refused before the
    // network is asked.
    UpdateCheck plain(http);
    messages.answer(QMessageBox::Ok);
    plain.checkOnRequest();
    EXPECT_EQ(http.requested.size(), 2u);
    EXPECT_EQ(plain.outcome(), UpdateCheck::Outcome::Failed);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].icon, QMessageBox::Warning);
    setStoredAddress({});
}

TEST(UpdateCheck, EachModeTellsWhatItShould)
{
    setStoredAddress({});
    test::UrlSink sink;
    // The handler applies to the whole process and calls the slot by its name, so "open" must
    // match the slot in UrlSink. It has to be unset before the local sink is destroyed.
    QDesktopServices::setUrlHandler("https", &sink, "open");
    // One above the running build is the smallest newer revision, and the table keeps its meaning
    // when the build number changes.
    const QByteArray newerPage = revisionPage(buildNumber() + 1, "Version=8.2\nUrl=https://example.org/download\n");
    const QByteArray newerNoPage = revisionPage(buildNumber() + 1, "Version=8.2\n");
    struct Case {
        const char* name;
        bool atExit;
        HttpReply reply;
        QMessageBox::StandardButton answer; // to a question
        UpdateCheck::Outcome outcome;
        // The list serves twice: it decides which answers are queued before the check, and it is
        // the exact sequence of boxes expected after it.
        std::vector<QMessageBox::Icon> boxes;
        int pagesOpened;
    };
    // The outcome tells what the check found, not what the user chose, so a declined offer is
    // still NewerAvailable. Without a page to open there is nothing to ask, and the box is
    // Information instead of Question. Cases without a question carry NoButton, which is not used.
    const Case cases[] = {
        {"request, newer, opens the page",
         false,
         page(newerPage),
         QMessageBox::Yes,
         UpdateCheck::Outcome::NewerAvailable,
         {QMessageBox::Question},
         1},
        {"request, newer, declined",
         false,
         page(newerPage),
         QMessageBox::No,
         UpdateCheck::Outcome::NewerAvailable,
         {QMessageBox::Question},
         0},
        {"request, newer without a page",
         false,
         page(newerNoPage),
         QMessageBox::NoButton,
         UpdateCheck::Outcome::NewerAvailable,
         {QMessageBox::Information},
         0},
        {"request, same revision",
         false,
         page(revisionPage(buildNumber())),
         QMessageBox::NoButton,
         UpdateCheck::Outcome::UpToDate,
         {QMessageBox::Information},
         0},
        {"request, older revision",
         false,
         page(revisionPage(buildNumber() - 1)),
         QMessageBox::NoButton,
         UpdateCheck::Outcome::UpToDate,
         {QMessageBox::Information},
         0},
        {"request, network failure",
         false,
         {false, 0, {}, "Host not found"},
         QMessageBox::NoButton,
         UpdateCheck::Outcome::Failed,
         {QMessageBox::Warning},
         0},
        {"request, page without revision",
         false,
         page("Version=9\n"),
         QMessageBox::NoButton,
         UpdateCheck::Outcome::Failed,
         {QMessageBox::Warning},
         0},
        {"exit, newer, opens the page",
         true,
         page(newerPage),
         QMessageBox::Yes,
         UpdateCheck::Outcome::NewerAvailable,
         {QMessageBox::Question},
         1},
        {"exit, up to date is silent",
         true,
         page(revisionPage(buildNumber())),
         QMessageBox::NoButton,
         UpdateCheck::Outcome::UpToDate,
         {},
         0},
        {"exit, failure is silent",
         true,
         {false, 404, {}, "HTTP status 404"},
         QMessageBox::NoButton,
         UpdateCheck::Outcome::Failed,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttp http;
        http.reply = c.reply;
        test::ScriptedMessageRunner messages;
        // The question gets the case's answer; the other boxes only say something.
        for (const QMessageBox::Icon icon : c.boxes)
            messages.answer(icon == QMessageBox::Question ? c.answer : QMessageBox::Ok);
        // The sink lives through all cases, unlike the fake network and the message runner, so
        // pages opened by an earlier case must be forgotten here.
        sink.opened.clear();
        UpdateCheck check(http);
        if (c.atExit)
            check.runAtExit();
        else
            check.checkOnRequest();
        EXPECT_EQ(check.outcome(), c.outcome);
        // One request is expected in the failure cases too, so a failed check is not tried again.
        ASSERT_EQ(http.requested.size(), 1u);
        std::vector<QMessageBox::Icon> icons;
        for (const MessageBoxRequest& request : messages.requests)
            icons.push_back(request.icon);
        EXPECT_EQ(icons, c.boxes);
        ASSERT_EQ(int(sink.opened.size()), c.pagesOpened);
        if (c.pagesOpened) {
            EXPECT_EQ(sink.opened[0].toString(), "https://example.org/download");
        }
        // At exit a failure shows no box, so there would be no first request to read.
        if (c.outcome == UpdateCheck::Outcome::Failed && !c.atExit) {
            EXPECT_TRUE(messages.requests[0].text.contains(check.failure())) << messages.requests[0].text.toStdString();
        }
        // With build number 100, for example, the text must contain "8.2 (revision 101)".
        if (c.outcome == UpdateCheck::Outcome::NewerAvailable) {
            EXPECT_TRUE(messages.requests[0].text.contains("8.2 (revision " + QString::number(buildNumber() + 1) + ")"))
                << messages.requests[0].text.toStdString();
        }
    }
    // The exit mode gives a slow server less time than a request by the user.
    FakeHttp exitHttp;
    FakeHttp requestHttp;
    // Both fakes get the same reply, so the mode is the only difference between the two runs.
    exitHttp.reply = requestHttp.reply = page(revisionPage(buildNumber()));
    test::ScriptedMessageRunner messages;
    messages.answer(QMessageBox::Ok); // up to date, on request
    UpdateCheck(exitHttp).runAtExit();
    UpdateCheck(requestHttp).checkOnRequest();
    // at() throws if no request was made, where plain indexing would read past the end.
    EXPECT_LT(exitHttp.timeouts.at(0), requestHttp.timeouts.at(0));
    QDesktopServices::unsetUrlHandler("https");
}

} // namespace
} // namespace kelvora
