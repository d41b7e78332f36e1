#pragma once
// Answers the next modal file dialog of the program the way a user would: once it is open,
// chooses a file (and a filter) and accepts it, or cancels it when the path is empty.

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

namespace kelvora::test {

inline void answerNextFileDialog(const QString& path, const QString& filter = QString())
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, filter] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept checks the chosen file
    });
    timer->start();
}

} // namespace kelvora::test
