#pragma once

#include "draft/DraftOrder.h"

#include <optional>
#include <QDialog>

class QLabel;
class QTableWidget;

namespace vork {

class Prompter;
class RandomSource;
struct League;

// "Draft Order" (Form10): the user numbers the teams in first-round order;
// when the last team has its number a switchback or sequential order is
// built. Accepted once the order is built; Cancel (or Escape) rejects it and
// leaves every team without a draft position.
class FirstRoundOrderDialog : public QDialog
{
    Q_OBJECT

public:
    FirstRoundOrderDialog(League& league, Prompter& prompter, RandomSource& random, OrderKind kind,
                          int rounds, int timePerPick, QWidget* parent = nullptr);

    // Clears the draft positions and lists the teams; false when the
    // database refused (already reported).
    bool begin();
    // Double-click or Select on a grid row.
    void choose(int row);

    void reject() override;

private:
    void showTeams(const QStringList& teams);
    void buildOrder();

    League& m_league;
    Prompter& m_prompter;
    RandomSource& m_random;
    OrderKind m_kind;
    int m_rounds;
    int m_timePerPick;
    DraftOrder m_order;
    std::optional<FirstRoundNumbering> m_numbering;
    QTableWidget* m_grid;
    QLabel* m_status;
    bool m_choosing = false; // a click that arrives while one is handled is dropped
    bool m_built = false;
};

} // namespace vork
