#pragma once

#include "exchange/PlayerMatcher.h"

#include <optional>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vork {

// What the user taught earlier imports, kept for the next ones: the target
// of each column per header line, and the links of a file's name to a
// league player. A small JSON file in the install folder ("vorkimport.json"),
// shared by the screens and vork-cli and by every league of the install;
// written whole, so a crash leaves the old file or the new one.
class ImportMemory
{
public:
    explicit ImportMemory(const QString& installPath);
    static QString fileName() { return QStringLiteral("vorkimport.json"); }
    QString path() const { return m_path; }

    std::optional<QStringList> mapping(const QString& headerKey) const;
    void setMapping(const QString& headerKey, const QStringList& targets);
    const QHash<QString, PlayerKey>& links() const { return m_links; }
    void setLink(const QString& linkKey, const PlayerKey& player);

    // Writes what changed over what the file holds now (another program
    // may have added to it meanwhile); DbError as FileOps::writeWhole.
    void save();

private:
    void load();

    QString m_path;
    QHash<QString, QStringList> m_mappings;
    QHash<QString, PlayerKey> m_links;
    QHash<QString, QStringList> m_newMappings;
    QHash<QString, PlayerKey> m_newLinks;
};

} // namespace vork
