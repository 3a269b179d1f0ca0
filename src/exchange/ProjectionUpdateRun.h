#pragma once

#include "exchange/ProjectionMerge.h"

class QWidget;

namespace vork {

class Prompter;
struct League;

// Applies a projection file for a screen: the merge under the hourglass and
// the status window, a disk error offered its Retry (the merge, rolled back,
// runs again), then the fantasy point update. True once the merge committed;
// false when it was cancelled, abandoned or failed (and the user was told).
bool applyProjectionFile(League& league, Prompter& prompter, QWidget* parent, const QString& path,
                         ProjectionMerge::Source source);

} // namespace vork
