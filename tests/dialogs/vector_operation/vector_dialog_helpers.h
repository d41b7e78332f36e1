#pragma once
// Reaching the vector dialogs' controls by object name, as the tests of the dialogs do.

#include <QAbstractButton>
#include <QLatin1String>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelvora::test {

// The child of parent with that object name; a missing one fails the test.
template <typename T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A user's click: the button's own signals, as a mouse press gives them.
inline void click(QWidget* parent, const char* name)
{
    if (auto* button = child<QAbstractButton>(parent, name))
        button->click();
}

} // namespace kelvora::test
