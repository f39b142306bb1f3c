#include "queue/enter_equation.h"

#include <new>

#include "expr/equation_analysis.h"
#include "expr/text_layout.h"
#include "expr/utf8_cut.h"
#include "platform/user_interface.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

CompileStatus enterEquation(std::string_view text)
{
    // Running out of memory anywhere in the analysis fails the equation
    // with the memory message; nothing reaches the queue.
    try {
        std::unique_ptr<Equation> equation = newEquation();
        if (!equation) {
            ShowNoMemory();
            return kOutOfMemory;
        }
        // No text is longer than the edit field takes, so that a saved list reads back whole.
        equation->text = utf8Cut(text.substr(0, text.find('\0')), kMaxEquationText);

        const CompileStatus status = compileEquation(*equation);
        if (status != 0) {
            ShowWarning(analysisMessage(status, *equation));
            return status;
        }
        if ((settings.drawingFlags & kDrawDots) && !isRelation(*equation)) equation->flags |= kDotsOnly;
        equation->color = nextEquationColor();
        addEquation(std::move(equation));
        return 0;
    } catch (const std::bad_alloc&) {
        ShowNoMemory();
        return kOutOfMemory;
    }
}

}  // namespace curvessa
