#pragma once

#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftOrder.h"

#include <QStringList>

namespace vork::test {

// The one draft info row a league holds (an empty schema has none), the
// teams in draft position order, and an order of `rounds` built over them.
inline void addTeamsAndOrder(Database& db, const QStringList& teams, OrderKind kind, int rounds)
{
    db.exec("insert into [draft info] ([draft order], [overall pick]) values (?, 0)", {orderKindName(kind)});
    int position = 0;
    for (const QString& name : teams)
        db.exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                {name, ++position});
    SystemRandomSource random(1);
    DraftOrder(db).build(kind, rounds, 60, random);
}

} // namespace vork::test
