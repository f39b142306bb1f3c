#include "plot/relation_shading.h"

namespace curvessa {

void shadeRelation(const Equation*) {}

}  // namespace curvessa
