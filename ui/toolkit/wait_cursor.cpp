#include "ui/toolkit/wait_cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

WaitCursor::WaitCursor(bool processEvents)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (processEvents)
        QCoreApplication::processEvents();
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
