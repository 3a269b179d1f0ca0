#pragma once

namespace vork {

class Progress;
class Prompter;
struct League;

// What "Pro&jected Standings" does before its report: refuse without a draft
// or without teams, take the starters each position needs as the positions
// table holds them now, and work out the standings.
namespace StandingsReport {

// True when the standings were written and the report may run. A refusal is
// shown through the prompter and writes nothing.
bool prepare(League& league, Prompter& prompter, Progress& progress);

} // namespace StandingsReport
} // namespace vork
