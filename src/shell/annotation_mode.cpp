#include "shell/annotation_mode.h"

#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/pending_update.h"
#include "plot/point_tools.h"
#include "shell/program_cursors.h"

namespace curvessa {

QCursor AnnotationMode::cursor() { return programCursor("ANNOTE"); }

void AnnotationMode::moved(int x, int y) { showCursorPoint(x, y); }

bool AnnotationMode::accepted(int x, int y)
{
    auto& annotations = graphLabels.annotations;
    if (index_ < 0 || index_ >= static_cast<int>(annotations.size())) return true;
    Annotation& placed = annotations[static_cast<std::size_t>(index_)];
    placed.x = pixelToWorldX(x);
    placed.y = pixelToWorldY(y);
    // A new text is drawn over what is there; a moved one needs the old place repainted.
    if (added_)
        drawAnnotations();
    else
        pendingUpdate |= kRepaintAll;
    return true;
}

}  // namespace curvessa
