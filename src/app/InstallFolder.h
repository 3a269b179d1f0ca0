#pragma once

#include <QString>

namespace vork {

// The user's install folder, made from the program's data folder: the master
// database, help pages and sounds (share/vork of an installed program,
// install-data of a build tree).
class InstallFolder
{
public:
    struct Result
    {
        QString folder;       // absolute
        bool created = false; // it was missing or empty
        int filesCopied = 0;
    };

    // Prepares `folder` and remembers it as the install folder (rootdir). A
    // new folder (missing or empty) also gets the sample league. In one that
    // exists, leagues, a sample among them, and the master database stay as
    // they are; the program's own folders (help, sounds) are brought up to date.
    static Result prepare(const QString& folder, const QString& dataFolder);

    // The data folder of a program whose executable lies in `binFolder`, or
    // empty when there is none.
    static QString dataFolderBeside(const QString& binFolder);
    // Where a first start puts the install folder: VORK_HOME, else ~/VORK.
    static QString defaultFolder();
};

} // namespace vork
