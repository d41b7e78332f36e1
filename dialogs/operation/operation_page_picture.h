#pragma once
// The pictures beside the operation pages' controls.

#include "ui/toolkit/label.h"

#include <QPixmap>
#include <QString>

// A label showing the picture at path.
inline Label* pagePicture(const QString& path, QWidget* parent)
{
    auto* label = new Label(parent);
    label->setPixmap(QPixmap(path));
    return label;
}
