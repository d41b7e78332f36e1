#pragma once
// Menus with the application's font. Menu-bar menus show the help page of the open menu on
// F1 and explain a disabled entry by its tool tip.

#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QString>

class Menu : public QMenu {
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr);
};

class MenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit MenuBar(QWidget* parent = nullptr);
};

// The base of the context menus of views and tree items.
class ContextMenu : public Menu {
    Q_OBJECT

public:
    ContextMenu();
};

class MenuBarMenu : public Menu {
    Q_OBJECT

public:
    explicit MenuBarMenu(QWidget* parent = nullptr);
    // The help page of a menu object name; empty when none.
    QString helpPage(const QString& menuName) const { return m_helpPages.value(menuName); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QMap<QString, QString> m_helpPages;
};
