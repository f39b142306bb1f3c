#pragma once
// The user interface installed now (platform/user_interface.h), for one that
// stands in for it a while and passes on what it does not keep.

#include "platform/user_interface.h"

namespace curvessa {

UserInterface& installedUserInterface();

}  // namespace curvessa
