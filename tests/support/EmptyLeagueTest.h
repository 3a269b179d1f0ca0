#pragma once

#include "db/Database.h"
#include "db/Schema.h"

#include <gtest/gtest.h>
#include <memory>
#include <QTemporaryDir>

namespace vork::test {

// A league file with the schema and no rows, in a folder of its own: for
// tests of the database layer that need no master data.
class EmptyLeagueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath("league.vrk");
        db = Database::create(path);
        createLeagueSchema(*db);
        // The season of the fixture players' rows.
        db->exec("insert into [league info] ([current year]) values (2006)");
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

} // namespace vork::test
