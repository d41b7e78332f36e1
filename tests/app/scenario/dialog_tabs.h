#pragma once
// The tab of a dialog's tab widget made current by its title, or the one that holds a widget, as
// a click on the tab does.

#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelvora::test {

// The page of the tab titled title (accelerator marks aside); null after a failure.
inline QWidget* showTab(QWidget& dialog, const QString& title)
{
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (QString(tabs->tabText(i)).remove(u'&') == title) {
                tabs->setCurrentIndex(i);
                return tabs->widget(i);
            }
    ADD_FAILURE() << "no tab " << title.toStdString();
    return nullptr;
}

// Brings the pages that hold widget to the front, also of tab widgets nested in another's page.
inline void showTabOf(QWidget& dialog, const QWidget* widget)
{
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(widget))
                tabs->setCurrentIndex(i);
}

} // namespace kelvora::test
