#pragma once
// The help window over the user's guide. Every Help button, the Help menu
// and F1 open it through showHelp, at the page of the context they name.

class QWidget;

namespace curvessa {

enum HelpContext {
    kHelpContents = 0,
    kHelpOptionsPanel = 1,
    kHelpOperatorTable = 2,
    kHelpVariablesPanel = 3,
};

// Opens (or raises) the help window at the context's page.
void showHelp(QWidget& owner, int context);

}  // namespace curvessa
