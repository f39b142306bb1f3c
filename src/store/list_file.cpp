/*
 * Loads equation lists and the settings file into the program's shared state. LoadListFile does
 * the reading for both callers: it opens the file, empties the queue if asked, and feeds lines
 * first to ReadListLine and then to enterEquation, returning how many equation lines it handed
 * over. openListFile uses that count and the pendingUpdate flags to choose what to draw, while
 * LoadStartupFiles reads its files in turn and posts at most one graph command at the end.
 */
#include "store/list_file.h"

#include <sys/stat.h>

#include <fstream>

#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/main_window_hooks.h"
#include "platform/pending_update.h"
#include "platform/user_interface.h"
#include "store/enter_equation.h"
#include "store/list_reader.h"
#include "store/queue_screen.h"
#include "store/redraw_queue.h"
#include "store/settings.h"

namespace curvessa {

std::string currentListName;

namespace {

constexpr std::size_t kMaxLine = 200;
constexpr int kGraphAllCommand = 7100;

// Lines end in LF or CR LF; a longer line comes in pieces of 200 characters.
class LineReader {
public:
    explicit LineReader(std::ifstream& in) : in_(in) {}

    bool next(std::string& line)
    {
        if (pending_.empty()) {
            if (!std::getline(in_, pending_)) return false;
            if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
            if (pending_.size() <= kMaxLine) {
                line = std::move(pending_);
                // A moved-from string has no guaranteed contents, and the next call would take
                // anything left in pending_ for the rest of a long line.
                pending_.clear();
                return true;
            }
            offset_ = 0;
        }
        line = pending_.substr(offset_, kMaxLine);
        offset_ += kMaxLine;
        // A line of 450 characters comes out as 200, 200 and 50; one of 400 ends after the second
        // piece, with no empty third.
        if (offset_ >= pending_.size()) pending_.clear();
        return true;
    }

private:
    std::ifstream& in_;
    std::string pending_;
    std::size_t offset_ = 0;
};

bool isRegularFile(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Reads the sections, then every equation line after [equations].
std::uint8_t readList(std::ifstream& in)
{
    LineReader reader(in);
    std::string line;
    ListSection section = ListSection::None;
    while (section != ListSection::Equations && reader.next(line)) section = ReadListLine(line, section);
    // Without an equations section the count is 0, although the lines read so far have already
    // gone through ReadListLine.
    if (section != ListSection::Equations) return 0;

    std::uint8_t count = 0;
    while (reader.next(line)) {
        // Trailing white space goes, leading white space stays with the equation.
        const std::size_t last = line.find_last_not_of(" \t\n\v\f\r");
        if (last == std::string::npos) continue;
        enterEquation(std::string_view(line).substr(0, last + 1));
        // The count stops at 255, since a wrap to 0 would tell openListFile that nothing was
        // loaded.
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
    } else {
        // Clearing waits until the file is open, so a failed open leaves the queue as it was.
        if (clearFirst) {
            clearQueue();
            pendingUpdate |= kRangeChanged;
        }
        count = readList(in);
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
        const bool autoRedraw = settings.autoRedraw;
        settings.autoRedraw = false;
        clearScreenAndTraces();
        settings.autoRedraw = autoRedraw;
    } else if (settings.labelFlags & kShowLabels) {
        clearLabelMargins();
        drawLabels();
    }
    if (graphAll) redrawNewest(count);
}

std::vector<std::string> splitListNames(std::string_view commandLine)
{
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < commandLine.size()) {
        const std::size_t start = commandLine.find_first_not_of(" ;,", pos);
        if (start == std::string_view::npos) break;
        // For the last name the search gives npos, which min turns into the end of the text: "a;;
        // b" yields "a" from 0 to 1, then "b" from 4 to 5.
        const std::size_t end = std::min(commandLine.find_first_of(" ;,", start), commandLine.size());
        names.emplace_back(commandLine.substr(start, end - start));
        pos = end;
    }
    return names;
}

void LoadStartupFiles(const std::vector<std::string>& arguments)
{
    // Nothing is cleared between files, so each list is read on top of the settings file and the
    // lists before it.
    LoadListFile("curvessa.ini", false);
    for (const std::string& argument : arguments) {
        for (std::string name : splitListNames(argument)) {
            if (name.find('.') == std::string::npos) name += ".eqn";
            LoadListFile(name, false);
            // Unlike openListFile, this takes the name whatever the count was, so the last name
            // given is the one kept.
            currentListName = name;
        }
    }
    if (redrawQueue.count() > 0 && settings.autoRedraw) PostCommand(kGraphAllCommand);
    checkLogRange();
}

}  // namespace curvessa
