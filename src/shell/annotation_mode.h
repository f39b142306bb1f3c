#pragma once
// Placing an annotation: the pen cursor over the graph area, the world
// point under it on the status line, and the click that puts the text's
// upper-left corner there.

#include <QCursor>

#include "shell/mouse_mode.h"

namespace curvessa {

class AnnotationMode final : public MouseModeHandler {
public:
    // The annotation of this index is placed; added: it is new and not yet drawn.
    void begin(int index, bool added)
    {
        index_ = index;
        added_ = added;
    }

    MouseMode mode() const override { return MouseMode::Annotation; }
    void moved(int x, int y) override;
    bool accepted(int x, int y) override;

    static QCursor cursor();

private:
    int index_ = -1;
    bool added_ = false;
};

}  // namespace curvessa
