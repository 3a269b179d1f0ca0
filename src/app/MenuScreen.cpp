/*
 * Builds a sub-menu window from a list of items, one button per item in a single column. Each
 * button takes its item's name as object name, so button() can find it again by that name. A
 * button is enabled only when its item carries an action, and the one captioned exactly "&Main
 * Menu" is handed to mapEnterEscape as the Escape button.
 */
#include "app/MenuScreen.h"

#include "ui/WindowRoutines.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

MenuScreen::MenuScreen(const QString& formName, const QString& caption, const QList<Item>& items)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();
    auto* layout = new QVBoxLayout(this);
    QPushButton* mainMenu = nullptr;
    for (const Item& item : items) {
        auto* button = new QPushButton(item.caption, this);
        button->setObjectName(item.name);
        button->setMinimumSize(300, 36); // wide enough for the caption in the title bar
        button->setEnabled(static_cast<bool>(item.action));
        if (item.action)
            connect(button, &QPushButton::clicked, this, item.action);
        if (item.caption == QLatin1String("&Main Menu"))
            mainMenu = button;
        layout->addWidget(button);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
    mapEnterEscape(this, nullptr, mainMenu);
}

QPushButton* MenuScreen::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

} // namespace vork
