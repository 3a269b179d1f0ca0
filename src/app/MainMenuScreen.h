#pragma once

#include "ui/ManagedWindow.h"

class QLabel;

namespace vork {

class AppController;

// The main menu: the open league and the way to every part of the program.
class MainMenuScreen : public ManagedWindow
{
    Q_OBJECT

public:
    explicit MainMenuScreen(AppController& controller);

protected:
    bool event(QEvent* event) override;
    void userClosed() override;

private:
    void refresh();

    AppController& m_controller;
    QLabel* m_leagueName;
    QLabel* m_projectionsDate;
};

} // namespace vork
