#pragma once
// The Qt fonts behind the surfaces' font choices: DejaVu Sans Mono for the
// stock fixed font, DejaVu Sans for the symbol face; never antialiased.

#include <QFont>

#include "grid/plot_surface.h"

namespace curvessa {

QFont qtFont(const SurfaceFont& font);

}  // namespace curvessa
