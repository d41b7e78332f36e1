#pragma once
// Push buttons whose class names are style-sheet selectors: the application style sheet gives
// each its padding and minimum size.

#include <QPushButton>

class PushButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};

class PushButtonSmall : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};

class PushButtonSmall9 : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};

class PushButtonWide : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};
