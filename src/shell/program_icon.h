#pragma once
// The program's icon "CURVESSA": a sheet of graph paper with its axes and a
// curve across it, painted at each size the desktop may ask for.

#include <QIcon>

namespace curvessa {

QIcon programIcon();

}  // namespace curvessa
