#pragma once
// An entry of a dialog's own menus (a button's Add menu), chosen as a click on it in the opened
// menu does.

#include <QAction>
#include <QApplication>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelvora::test {

// The action below dialog whose text (accelerator marks aside) is text, triggered; fails the
// test when there is none.
inline void chooseMenuEntry(QWidget& dialog, const QString& text)
{
    for (QAction* action : dialog.findChildren<QAction*>())
        if (QString(action->text()).remove(u'&') == text) {
            action->trigger();
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
}

} // namespace kelvora::test
