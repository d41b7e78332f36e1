#pragma once
// Combo boxes with fixed choices: the milling direction and the 3D strategy (each showing the
// icon of its entry in a label beside it) and the functions of a 3D-mouse button.

#include "ui/toolkit/combo_box.h"

#include <QPointer>

class QLabel;

class ComboBoxDirection : public ComboBoxWithIDs {
    Q_OBJECT

public:
    explicit ComboBoxDirection(QWidget* parent = nullptr);

    void setup(QLabel* iconLabel);
    void setDirection(int id) { setCurrentId(id); }
    // 0 (meander) without a current entry.
    int direction() const;

    static QString iconPath(int id);

public slots:
    void onComboChange(int index);

private:
    QPointer<QLabel> m_iconLabel;
};

class ComboBoxStrategy : public ComboBoxWithIDs {
    Q_OBJECT

public:
    explicit ComboBoxStrategy(QWidget* parent = nullptr);

    void setup(bool contourOnly, bool withoutRoundStrategies, QLabel* iconLabel);
    // The operation's main strategy id; 0 without a current entry.
    int mainStrategy() const;
    // The strategy family's default strategy type of the main strategy.
    int strategyType() const;
    // Hot-wire and horizontal cutters machine only parallel.
    void setParallelOnly(bool only);

    static QString iconPath(int id);

public slots:
    void onComboChange(int index);

private:
    QPointer<QLabel> m_iconLabel;
};

class ComboBoxSpaceMouseButton : public ComboBoxWithIDs {
    Q_OBJECT

public:
    // Texts of view commands come from the main window's actions when it exists.
    explicit ComboBoxSpaceMouseButton(QWidget* parent = nullptr);

    using ComboBoxWithIDs::addItem;
    // Drops the "&" of action texts.
    void addItem(const QString& text, int id) override;
};
