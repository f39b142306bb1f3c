#include "help_window.h"

#include "platform/user_interface.h"

namespace curvessa {

void showHelp(QWidget&, int)
{
    SetStatusText("Help is not available yet.", kHintColour);
}

}  // namespace curvessa
