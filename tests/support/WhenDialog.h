#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace vork::test {

// Runs `walk` on the next modal dialog; a dialog the walk leaves open is cancelled.
inline void whenDialog(std::function<void(QDialog*)> walk)
{
    QTimer::singleShot(0, [walk] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        walk(dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "dialog left open: " << dialog->objectName().toStdString();
            dialog->reject();
        }
    });
}

} // namespace vork::test
