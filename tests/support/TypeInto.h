#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

namespace vork::test {

// Types into a box of a window as a user replaces its text: focus, select
// all, Backspace, then the keys one by one (so the box's key filters apply).
inline void typeInto(QWidget* window, const char* name, const QString& text)
{
    auto* edit = window->findChild<QLineEdit*>(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace vork::test
