#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vork {

class Database;

// The project's seed format: one CSV file per table, the first line naming
// the columns exactly as the table spells them; an empty field is Null.
namespace SeedLoader {

// Seed file name and the table it fills, in loading order.
const QList<QPair<QString, QString>>& seedFiles();
// Fills the tables of an empty league database from a seed folder, in one
// transaction. Returns the number of rows written.
int load(Database& db, const QString& seedDir);
// Builds a new master database file: schema, then seeds.
void buildMaster(const QString& seedDir, const QString& targetPath);

} // namespace SeedLoader
} // namespace vork
