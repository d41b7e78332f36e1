#pragma once
// Takes the desktop's opening of web pages in a test (QDesktopServices::setUrlHandler) and
// records the addresses instead of starting a browser.

#include <QObject>
#include <QUrl>

#include <vector>

namespace kelvora::test {

class UrlSink : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

} // namespace kelvora::test
