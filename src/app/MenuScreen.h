#pragma once

#include "ui/ManagedWindow.h"

#include <functional>

class QPushButton;

namespace vork {

// A sub-menu: a column of large buttons, left only through its own buttons;
// Escape presses its "&Main Menu" button.
class MenuScreen : public ManagedWindow
{
    Q_OBJECT

public:
    struct Item
    {
        QString name; // control name
        QString caption;
        std::function<void()> action; // empty: the target screen is not there yet
    };

    MenuScreen(const QString& formName, const QString& caption, const QList<Item>& items);

    QPushButton* button(const QString& name) const;
};

} // namespace vork
