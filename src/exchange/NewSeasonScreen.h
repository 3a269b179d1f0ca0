#pragma once

#include "exchange/NewSeason.h"
#include "ui/ManagedWindow.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vork {

class Prompter;
struct League;

// "Start New Season": the name of the next season's league file and
// whether last season's rosters are kept; the open league is only read.
class NewSeasonScreen : public ManagedWindow
{
    Q_OBJECT

public:
    NewSeasonScreen(League& league, Prompter& prompter, NewSeason maker, std::function<void()> leave);

    // "&Create": true when the new file was made (the screen has closed).
    bool createSeason();

    static const QString& title();

private:
    // Everything up to the file made; false when it was not.
    bool build(NewSeason::Request& request, NewSeason::Result& result);
    void leave();

    League& m_league;
    Prompter& m_prompter;
    NewSeason m_maker;
    std::function<void()> m_leave;
    QLineEdit* m_name;
    QCheckBox* m_keepers;
    QLineEdit* m_projections;
    QLineEdit* m_statistics;
    QPushButton* m_create;
    QPushButton* m_cancel;
    bool m_busy = false;
};

} // namespace vork
