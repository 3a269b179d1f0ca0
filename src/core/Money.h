#pragma once

#include <QLocale>
#include <QString>

namespace vork {

// Money as the screens show it: "###,##0.00".
inline QString moneyText(double value)
{
    return QLocale(QLocale::English).toString(value, 'f', 2);
}

} // namespace vork
