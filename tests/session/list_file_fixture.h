/*
 * Gives each test the same start and undoes its traces: SetUp resets the globals and moves the
 * process into an empty folder, and TearDown moves back, deletes the folder and resets again.
 */
#pragma once
// A clean setup for reading and writing lists: every single-instance record
// at its start value, recorders for the window, and a scratch folder that is
// also the current folder (where "curvessa.ini" lives).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "expr/equation.h"
#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/main_window_hooks.h"
#include "platform/pending_update.h"
#include "platform/recording_user_interface.h"
#include "session/list_file.h"
#include "session/program_state.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

class ListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the name, so leftovers are removed first.
        folder = std::filesystem::temp_directory_path() / ("curvessa-lists-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override
    {
        // The process leaves the folder before it is deleted, so the current folder stays a valid
        // one.
        std::filesystem::current_path(oldFolder);
        std::filesystem::remove_all(folder);
        resetAll();
    }
    static void resetAll() { resetProgramState(); }

    // Binary mode on both sides keeps carriage returns and zero bytes exactly as given.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }
    std::string read(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder, oldFolder;
    RecordingUserInterface ui;
    // Declared after ui, so it is built later and destroyed earlier than the recorder it refers
    // to; the same holds for windowScope and window.
    ScopedUserInterface uiScope{ui};
    RecordingMainWindowHooks window;
    ScopedMainWindowHooks windowScope{window};
};

}  // namespace curvessa
