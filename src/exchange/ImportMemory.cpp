/*
 * Keeps remembered column mappings per header key and player links per link key in a JSON file
 * under the install path. The constructor loads the file. setMapping and setLink change both the
 * live tables and pending ones. save reloads the file, lays the pending entries over what it holds
 * and writes the result whole, so entries another program saved in the meantime are kept.
 */
#include "exchange/ImportMemory.h"

#include "db/FileOps.h"

#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vork {

// fileName is appended with no separator added, so installPath is expected to end with one.
ImportMemory::ImportMemory(const QString& installPath) : m_path(installPath + fileName())
{
    load();
}

void ImportMemory::load()
{
    // Both tables are emptied first, so a missing or unreadable file leaves nothing remembered.
    m_mappings.clear();
    m_links.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return; // nothing remembered yet
    // A file damaged by hand is read as far as it makes sense: it only
    // saves the user some choices.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // A value of the wrong JSON type reads as empty: a mapping that is not an array gives no
    // targets, a target that is not a string gives an empty string.
    const QJsonObject mappings = root.value(QLatin1String("mappings")).toObject();
    for (auto it = mappings.begin(); it != mappings.end(); ++it) {
        QStringList targets;
        for (const QJsonValue& v : it.value().toArray())
            targets << v.toString();
        m_mappings.insert(it.key(), targets);
    }
    const QJsonObject links = root.value(QLatin1String("links")).toObject();
    for (auto it = links.begin(); it != links.end(); ++it) {
        const QJsonObject player = it.value().toObject();
        m_links.insert(it.key(), PlayerKey{player.value(QLatin1String("last")).toString(),
                                           player.value(QLatin1String("first")).toString()});
    }
}

std::optional<QStringList> ImportMemory::mapping(const QString& headerKey) const
{
    const auto at = m_mappings.constFind(headerKey);
    if (at == m_mappings.constEnd())
        return std::nullopt;
    return *at;
}

void ImportMemory::setMapping(const QString& headerKey, const QStringList& targets)
{
    m_mappings.insert(headerKey, targets);
    m_newMappings.insert(headerKey, targets);
}

void ImportMemory::setLink(const QString& linkKey, const PlayerKey& player)
{
    m_links.insert(linkKey, player);
    m_newLinks.insert(linkKey, player);
}

void ImportMemory::save()
{
    if (m_newMappings.isEmpty() && m_newLinks.isEmpty())
        return;
    // Reloading first picks up what others wrote since; the pending entries inserted next win over
    // the file's for the same key.
    load();
    for (auto it = m_newMappings.cbegin(); it != m_newMappings.cend(); ++it)
        m_mappings.insert(it.key(), it.value());
    for (auto it = m_newLinks.cbegin(); it != m_newLinks.cend(); ++it)
        m_links.insert(it.key(), it.value());
    QJsonObject mappings;
    for (auto it = m_mappings.cbegin(); it != m_mappings.cend(); ++it)
        mappings.insert(it.key(), QJsonArray::fromStringList(it.value()));
    QJsonObject links;
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it)
        links.insert(it.key(), QJsonObject{{QStringLiteral("last"), it.value().lastName},
                                           {QStringLiteral("first"), it.value().firstName}});
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("mappings"), mappings}, {QStringLiteral("links"), links}})
            .toJson();
    // The writer reports success only when every byte of the JSON went out.
    FileOps::writeWhole(m_path, [&json](QIODevice& device) { return device.write(json) == json.size(); });
    // Pending entries are cleared only after the write, so a DbError thrown by writeWhole leaves
    // them for a later save.
    m_newMappings.clear();
    m_newLinks.clear();
}

} // namespace vork
