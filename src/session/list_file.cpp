#include "session/list_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/command_ids.h"
#include "platform/main_window_hooks.h"
#include "platform/pending_update.h"
#include "platform/user_interface.h"
#include "queue/enter_equation.h"
#include "session/list_lines.h"
#include "session/list_reader.h"
#include "session/queue_screen.h"
#include "queue/redraw_queue.h"
#include "settings/scoped_change.h"
#include "settings/settings.h"

namespace curvessa {

std::string shownListName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string("Untitled") : name;
}

namespace {

bool isRegularFile(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A text file holds no zero byte; one among the first few thousand bytes
// marks a picture, a program or an archive, which is read no further.
bool holdsBinaryData(std::ifstream& in)
{
    char start[8000];
    in.read(start, sizeof start);
    const bool binary = std::find(start, start + in.gcount(), '\0') != start + in.gcount();
    in.clear();
    in.seekg(0);
    return binary;
}

// Reads the sections, then every equation line after [equations]; each
// warning names its line.
std::uint8_t readList(std::ifstream& in, WarningGathering& warnings)
{
    ListLineReader reader(*in.rdbuf());
    std::string line;
    ListSection section = ListSection::None;
    while (section != ListSection::Equations && reader.next(line)) {
        warnings.setPlace("line " + std::to_string(reader.lineNumber()));
        section = ReadListLine(line, section);
    }
    warnings.setPlace("end of the file");
    finishGridSection();
    if (section != ListSection::Equations) return 0;

    std::uint8_t count = 0;
    while (reader.next(line)) {
        warnings.setPlace("line " + std::to_string(reader.lineNumber()));
        // Trailing white space goes, leading white space stays with the equation.
        const std::size_t last = line.find_last_not_of(" \t\n\v\f\r");
        if (last == std::string::npos) continue;
        enterEquation(std::string_view(line).substr(0, last + 1));
        if (count < 255) ++count;
    }
    return count;
}

}  // namespace

std::uint8_t LoadListFile(const std::string& path, bool clearFirst)
{
    std::uint8_t count = 0;
    std::ifstream in;
    // Only plain files are lists: a device or a pipe could be read forever.
    if (isRegularFile(path)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        if (path != "curvessa.ini")
            ShowWarning(std::string("Unable to open file " + path + "--try again.").substr(0, 255));
    } else if (holdsBinaryData(in)) {
        ShowWarning(std::string(path + " is not an equation list: it holds binary data.").substr(0, 255));
    } else {
        if (clearFirst) {
            clearQueue();
            pendingUpdate |= kRangeChanged;
        }
        WarningGathering warnings("Some lines of " + path + " could not be used:");
        count = readList(in, warnings);
    }
    if (pendingUpdate & kLayoutChanged) RelayoutMainWindow();
    RefreshOptionChecks();
    resolveAutoEdges();
    return count;
}

void openListFile(const std::string& path, bool clearFirst, bool graphAll)
{
    const std::uint8_t count = LoadListFile(path, clearFirst);
    // The whole path: saving goes back to the file that was opened.
    if (count != 0) currentListName = path;
    checkLogRange();
    if (pendingUpdate != 0) {
        pendingUpdate = 0;
        // The loaded setup is drawn afresh, but no equation is redrawn on its own.
        const ScopedChange noAutoRedraw(settings.autoRedraw, false);
        clearScreenAndTraces();
    } else if (settings.labelFlags & kShowLabels) {
        clearLabelMargins();
        drawLabels();
    }
    if (graphAll) redrawNewest(count);
}

void LoadStartupFiles(const std::vector<std::string>& arguments, FreshDefaults defaults)
{
    if (defaults == FreshDefaults::Newcomer && !isRegularFile("curvessa.ini")) {
        settings.autoRedrawCount = kNewcomerAutoRedrawCount;
        setColourScheme(kWhiteScheme);
        reloadColourTable();
        RefreshOptionChecks();
    }
    LoadListFile("curvessa.ini", false);
    // Each argument is one name, blanks, ';' and ',' included: the shell has split the command line.
    for (std::string name : arguments) {
        if (name.find('.') == std::string::npos) name += ".eqn";
        LoadListFile(name, false);
        currentListName = name;
    }
    if (redrawQueue.count() > 0 && settings.autoRedraw) PostCommand(kGraphAllCommand);
    checkLogRange();
}

}  // namespace curvessa
