#pragma once

#include <QIcon>

namespace vork {

// One of the program's own icons (SVG files in the icons resource, drawn
// for it), by file name without folder or extension: "enter-pick".
QIcon programIcon(const char* name);

} // namespace vork
