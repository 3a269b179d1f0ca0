#pragma once

#include "db/Database.h"
#include "db/Schema.h"
#include "FixturePlayers.h"

#include <QString>

namespace vork::test {

// A projection update file (.vkx) as the vendor makes one: a league's schema
// with its players, one comment and the projections date. A league database
// used as a source is the same without the last two.
inline void writeUpdateFile(const QString& path, const QList<Season>& players, const QString& comment = {},
                            const QString& projectionsDate = {})
{
    auto db = Database::create(path);
    createLeagueSchema(*db);
    addSeasons(*db, players);
    if (projectionsDate.isEmpty())
        return;
    db->exec("insert into [comments] ([Comment]) values (?)", {comment});
    db->exec("create table [ProjectionsDate] ([ProjectionsDate] TEXT)");
    db->exec("insert into [ProjectionsDate] values (?)", {projectionsDate});
}

} // namespace vork::test
