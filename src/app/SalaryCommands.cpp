/*
 * Implements the two salary commands over the Database and Prompter given to the constructor. Both
 * collect their numbers through askNumber, where an empty, cancelled or unparsable answer ends the
 * command with nothing written. Each then asks for a final yes before DraftBook writes any prices.
 * blanketSalary gives one value to all players through priceAllPlayers. assignSalaries works out
 * each player's value from his points, the cap and a roster weight, and writes all of them in one
 * transaction over the stored season's players.
 */
#include "app/SalaryCommands.h"

#include "base/League.h"
#include "base/Prompter.h"
#include "core/Money.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftBook.h"

#include <cmath>
#include <QLocale>

namespace vork {

namespace {
const QString kAllUpdated = QStringLiteral("All Players Updated");

QString currency(double value)
{
    return QStringLiteral("$") + moneyText(value);
}
} // namespace

// Parsing uses the C locale, so a dot is the decimal separator whatever the system locale is; a
// non-finite result is refused just like text.
std::optional<double> SalaryCommands::askNumber(const QString& prompt, const QString& title)
{
    const std::optional<QString> answer = m_prompter.input(prompt, title, QString());
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(answer->trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        m_prompter.show({QStringLiteral("'%1' is not a number.  Nothing was changed.").arg(answer->trimmed()),
                         QStringLiteral("Error"), Icon::Warning});
        return std::nullopt;
    }
    return value;
}

bool SalaryCommands::blanketSalary()
{
    const QString title = QStringLiteral("Blanket Salary");
    const auto salary =
        askNumber(QStringLiteral("Enter the salary/dollar value to give to ALL the players"), title);
    if (!salary)
        return false;
    if (m_prompter.ask(QStringLiteral("Are you sure you want to give the salary %1 to all the players?")
                           .arg(currency(*salary)),
                       title) != Answer::Yes)
        return false;
    DraftBook(m_db).priceAllPlayers(*salary);
    m_prompter.inform(kAllUpdated, title);
    return true;
}

// The formula equals S + 0.75(R − S): each starter weighs 1 and each bench spot 0.75. For 9
// starters and 15 spots: (18 + 6 + 3) / 2 = 13.5.
double SalaryCommands::rosterWeight(double starters, double rosterSpots)
{
    return (2 * starters + (rosterSpots - starters) + 0.5 * (rosterSpots - starters)) / 2;
}

// Example: with 200 and 180 points, a cap of 260, weight 13.5 and a minimum of 1, the points
// average 190, and 190 × (260 / 13.5) / 100 ≈ 36.59, which rounds to 37. With 0 points the result
// is the rounded minimum, 1.
double SalaryCommands::salaryFor(double fantasyPoints, double adjustedPoints, double cap, double weight,
                                 double minimum)
{
    const double salary = ((fantasyPoints + adjustedPoints) / 2) * (cap / weight) / 100;
    // Whole dollars, halves away from zero, as the dollar format shows them.
    return std::round(salary) < std::round(minimum) ? std::round(minimum) : std::round(salary);
}

bool SalaryCommands::assignSalaries()
{
    const auto starters =
        askNumber(QStringLiteral("Enter the number of starters"), QStringLiteral("Number of Starters"));
    if (!starters)
        return false;
    const auto spots = askNumber(QStringLiteral("Enter the number of roster spots"),
                                 QStringLiteral("Number of Roster Spots"));
    if (!spots)
        return false;
    // The weight is checked before the cap and the minimum are asked for, so a bad starters/spots
    // pair ends the command early.
    const double weight = rosterWeight(*starters, *spots);
    const QString capTitle = QStringLiteral("Leagues Salary Cap");
    if (weight <= 0) {
        // The cap is divided by this weight; zero or less gives no salary at all.
        m_prompter.show(
            {QStringLiteral("The number of starters and roster spots must be greater than 0.  Nothing "
                            "was changed."),
             QStringLiteral("Error"), Icon::Warning});
        return false;
    }
    const auto cap = askNumber(QStringLiteral("Enter the leagues salary cap"), capTitle);
    if (!cap)
        return false;
    const auto minimum = askNumber(QStringLiteral("Enter the minimum salary for a player"), capTitle);
    if (!minimum)
        return false;
    if (m_prompter.ask(QStringLiteral("Are you sure you want to assign a salary to all the players?"),
                       capTitle) != Answer::Yes)
        return false;

    // The query and every pricePlayer write run inside one transaction. The query object is
    // released before the commit.
    Transaction transaction(m_db);
    // Only players matching the season filter are priced; players of other seasons keep their
    // values.
    QSqlQuery players = m_db.query(QStringLiteral("select rowid, [fantasy points], [adjusted fantasy points] "
                                                  "from [player info] where %1")
                                       .arg(seasonFilter(storedSeason(m_db))));
    DraftBook book(m_db);
    while (players.next()) {
        // A row not yet scored counts as 0 points.
        const double salary =
            salaryFor(players.value(1).toDouble(), players.value(2).toDouble(), *cap, weight, *minimum);
        book.pricePlayer(players.value(0).toLongLong(), salary);
    }
    players = QSqlQuery();
    transaction.commit();
    m_prompter.inform(kAllUpdated, QStringLiteral("Assign Salaries"));
    return true;
}

} // namespace vork
