#pragma once

#include <QStringList>

namespace vork {

// The eight player list flags of Player info (sw1 .. sw8), in flag order.
inline const QStringList& listFlagCaptions()
{
    static const QStringList captions{QStringLiteral("Age is a concern"),
                                      QStringLiteral("Returning from injury"),
                                      QStringLiteral("Playing for a new team"),
                                      QStringLiteral("Stock up"),
                                      QStringLiteral("Stock down"),
                                      QStringLiteral("Sleeper"),
                                      QStringLiteral("Injury risk"),
                                      QStringLiteral("70% of carries")};
    return captions;
}

} // namespace vork
