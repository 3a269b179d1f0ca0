#pragma once

#include <QString>

namespace vork {

class Database;
struct League;

namespace test {

// The computer owner's choice computed the slow, plain way: the statements
// of the model one by one, through the [temp picks] and [players
// recommended] tables. The fast model must agree with it pick by pick.
struct ReferenceChoice
{
    bool rosterFull = false;
    bool none = false; // no player at any evaluated position
    QString lastName;
    QString firstName;
    QString position;
    double rank = 0.0;
};

ReferenceChoice referenceComputerPick(League& league, const QString& team, int overall, int round);

} // namespace test
} // namespace vork
