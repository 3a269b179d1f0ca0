#pragma once

#include <optional>

class QString;

namespace vork {

class Database;
class Prompter;

// "Blanket Salary" and "Assign Salaries" of the Statistics Menu: they set the
// dollar value (bid_amount) of every player of the current season.
class SalaryCommands
{
public:
    SalaryCommands(Database& db, Prompter& prompter) : m_db(db), m_prompter(prompter) {}

    // Both return true when they changed the players.
    bool blanketSalary();
    bool assignSalaries();

    // The weight of the salary formula for S starters and R roster spots.
    static double rosterWeight(double starters, double rosterSpots);
    // A player's salary, rounded to whole dollars, never below the minimum.
    static double salaryFor(double fantasyPoints, double adjustedPoints, double cap, double weight,
                            double minimum);

private:
    // Asks for a number; nothing when the answer is empty, cancelled or refused.
    std::optional<double> askNumber(const QString& prompt, const QString& title);

    Database& m_db;
    Prompter& m_prompter;
};

} // namespace vork
