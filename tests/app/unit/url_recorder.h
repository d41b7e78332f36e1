#pragma once
// Takes the desktop's "open" of URLs in a test (QDesktopServices::setUrlHandler) and records
// them (files by their paths) instead of starting anything.

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace kelvora::test {

class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url)
    {
        opened.append(url.toLocalFile());
        urls.append(url.toString());
    }

public:
    QStringList opened;
    QStringList urls;
};

} // namespace kelvora::test
