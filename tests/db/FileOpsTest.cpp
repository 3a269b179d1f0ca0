#include "db/FileOps.h"

#include "db/DbError.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vork {
namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A write that fails part way leaves the old file as it was and nothing
// beside it; only a whole write replaces it, keeping its access mode.
TEST(FileOps, WriteWholeReplacesTheFileOnlyWithAWholeNewOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath("board.png");
    const QByteArray old("the old image");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray half(100000, 'h');
    const QList<std::pair<const char*, std::function<bool(QIODevice&)>>> failures{
        {"the writer gives up", [&half](QIODevice& out) { return out.write(half) < 0; }},
        {"the writer throws",
         [&half](QIODevice& out) -> bool {
             out.write(half);
             throw DbError(EngineError::DeviceIo, "Cannot read the source");
         }},
    };
    for (const auto& [name, write] : failures) {
        SCOPED_TRACE(name);
        EXPECT_THROW(FileOps::writeWhole(target, write), DbError);
        EXPECT_EQ(contents(target), old);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"board.png"});
    }
    FileOps::writeWhole(target, [](QIODevice& out) { return out.write("new") == 3; });
    EXPECT_EQ(contents(target), "new");
    // Not the mode of a new file (group and others may read it), the old one's.
    EXPECT_EQ(QFile::permissions(target) &
                  (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"board.png"});

    // A copy from a file that is not there leaves the target alone.
    try {
        FileOps::copyFileWhole(folder.filePath("absent"), target);
        ADD_FAILURE() << "copied from a missing file";
    } catch (const DbError& error) {
        EXPECT_EQ(error.number(), EngineError::FileNotFound);
    }
    EXPECT_EQ(contents(target), "new");
}

} // namespace
} // namespace vork
