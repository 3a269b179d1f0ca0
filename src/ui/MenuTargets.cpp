/*
 * Keeps the program's menu wiring in lookup tables: menus by form name, menu-window factories by
 * form name, and button targets keyed by menu and button together. Each add helper fills only the
 * member of Target that its kind uses: a menu name, a screen factory or a command. Lookups return
 * a pointer into the table, or null when nothing is registered under that name.
 */
#include "ui/MenuTargets.h"

#include <stdexcept>

namespace vork {

namespace {
QString keyOf(const QString& menu, const QString& button)
{
    // For example, menu "Main" and button "Stats" give the key "Main/Stats".
    return menu + QLatin1Char('/') + button;
}
} // namespace

void MenuTargets::addMenu(const Menu& menu)
{
    m_menus.insert(menu.formName, menu);
}

void MenuTargets::add(const QString& menu, const QString& button, Target target)
{
    // Two subsystems claiming one button is a wiring mistake, caught at start.
    if (m_targets.contains(keyOf(menu, button)))
        throw std::logic_error("Two targets registered for " + keyOf(menu, button).toStdString());
    // A duplicate throws before this insert, so the target registered first is the one that stays.
    m_targets.insert(keyOf(menu, button), std::move(target));
}

void MenuTargets::addMenuLink(const QString& menu, const QString& button, const QString& targetMenu)
{
    add(menu, button, {Target::Kind::Menu, targetMenu, {}, {}});
}

void MenuTargets::addScreen(const QString& menu, const QString& button, ScreenFactory make)
{
    add(menu, button, {Target::Kind::Screen, {}, std::move(make), {}});
}

void MenuTargets::addCommand(const QString& menu, const QString& button, Command run)
{
    add(menu, button, {Target::Kind::Command, {}, {}, std::move(run)});
}

void MenuTargets::addMenuWindow(const QString& formName, MenuWindowFactory make)
{
    m_menuWindows.insert(formName, std::move(make));
}

const MenuTargets::MenuWindowFactory* MenuTargets::menuWindow(const QString& formName) const
{
    const auto found = m_menuWindows.constFind(formName);
    return found == m_menuWindows.constEnd() ? nullptr : &found.value();
}

const MenuTargets::Menu* MenuTargets::menu(const QString& formName) const
{
    const auto found = m_menus.constFind(formName);
    return found == m_menus.constEnd() ? nullptr : &found.value();
}

const MenuTargets::Target* MenuTargets::target(const QString& menu, const QString& button) const
{
    const auto found = m_targets.constFind(keyOf(menu, button));
    return found == m_targets.constEnd() ? nullptr : &found.value();
}

} // namespace vork
