#pragma once

#include <QList>
#include <QString>

namespace vork {

// The master databases of an install folder, one per season shipped:
// draft.mdb (which also keeps the start-up choice) and draftYYYY.mdb for each
// further one. A new league is a copy of one of them.
class Masters
{
public:
    struct Master
    {
        int season = 0; // the master's current year
        QString path;
    };

    // Newest season first; a file that cannot be read as a master is left out.
    static QList<Master> installed(const QString& installPath);
    // The master of `season`, or of the newest season when it is 0; empty
    // when the folder holds none such.
    static QString pathOf(const QString& installPath, int season = 0);
};

} // namespace vork
