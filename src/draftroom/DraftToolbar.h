#pragma once

#include <QWidget>

namespace vork {

struct League;

// The row of small buttons on the pick screens and boards that lead to the
// draft room's other screens. A button asks for the Draft Mode button it
// stands for; the screen closes and Draft Mode presses it.
class DraftToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit DraftToolbar(const League& league, QWidget* parent = nullptr);

signals:
    // The Draft Mode button to press once the screen has closed ("Enter_Pick", "Command3D1", ...).
    void draftModeButtonChosen(const QString& buttonName);
};

} // namespace vork
