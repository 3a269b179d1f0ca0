#pragma once

namespace vork {

class Prompter;
struct League;

// "Repair/Compact DB": closes the league, repairs and compacts it through a
// scratch file beside it and opens it again; then mends what has one sound
// answer in its draft and names in its completion message every draft fault.
void repairCompact(Prompter& prompter, League& league);

} // namespace vork
