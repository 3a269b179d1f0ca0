#include "ui/Icons.h"

#include <QString>

// The resource lives in a static library: registering it by hand keeps the
// linker from dropping it. Outside the namespace, as the macro requires.
static void registerIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace vork {

QIcon programIcon(const char* name)
{
    static const bool registered = (registerIcons(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace vork
