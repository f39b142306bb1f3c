#pragma once
// The command ids: every item of the menu, the F1 key, and the internal
// commands that the control bar and the start-up files post to the main
// window. Each item's status help is the string with its id.

namespace curvessa {

enum CommandId : int {
    kHelpKeyCommand = 10,  // F1

    // "&File"; the Recent Lists submenu's entries are kRecentListCommand + 0 .. 7.
    kNewListCommand = 1025,
    kOpenListCommand = 1050,
    kRecentListCommand = 1060,
    kSaveListCommand = 1100,
    kSaveAsCommand = 1125,
    kSaveSetupCommand = 1150,
    kExportPictureCommand = 1175,
    kPrintCommand = 1200,
    kPrinterSetupCommand = 1250,
    kExitCommand = 1300,

    // "&Edit"
    kUndoCommand = 1510,
    kCopyBitmapColourCommand = 1600,
    kCopyBitmapMonochromeCommand = 1650,
    kCopyMetafileColourCommand = 1750,
    kCopyMetafileMonochromeCommand = 1800,
    kCopyTablesCommand = 1850,
    kCopyEquationsCommand = 1900,

    // "&Redraw"
    kLastGraphCommand = 2050,
    kRedrawAllCommand = 2100,
    kDeleteCommand = 2150,
    kDeleteAllCommand = 2200,

    // "&View"; the control bar's zoom buttons send the scale command with
    // 1 (in) or 2 (out), the menu with 0.
    kClearScreenCommand = 3050,
    kGraphPaperCommand = 3100,
    kScaleCommand = 3150,
    kRangeCommand = 3200,
    kThetaRangeCommand = 3250,
    kColoursCommand = 3300,

    // "&Labels"
    kLegendsCommand = 4050,
    kTitleCommand = 4100,
    kShowLabelsCommand = 4150,
    kAnnotateCommand = 4200,

    // "&Options"
    kSettingsCommand = 5050,
    kFinenessCommand = 5100,
    kAutoRedrawOptionCommand = 5150,
    kWarningsCommand = 5200,
    kPointTablesCommand = 5250,
    kHogCpuCommand = 5300,
    kAutoSquareCommand = 5350,

    // "&Point"
    kEvaluateCommand = 5550,
    kCoordCursorCommand = 5600,
    kSetInitialValueCommand = 5650,
    kVariablesPanelCommand = 5700,
    kPointsOfInterestCommand = 5750,

    // "&Help"
    kAboutCommand = 6050,
    kHelpContentsCommand = 6100,
    kHelpSearchCommand = 6150,
    kOperatorTableCommand = 6200,

    // Internal: the newest equations for AutoRedraw, and every queued equation.
    kAutoRedrawCommand = 7000,
    kGraphAllCommand = 7100,
};

}  // namespace curvessa
