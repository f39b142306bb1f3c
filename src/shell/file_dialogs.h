#pragma once
// The file dialogs of "Open List..." and "Save...", and the question whether
// to save before exiting. The main window asks through this interface; the
// plain Qt dialogs below stand in until the program's own dialogs, with
// their extra check boxes, are installed.

#include <QWidget>

#include <optional>
#include <string>

#include "session/list_writer.h"

namespace curvessa {

struct OpenChoice {
    std::string path;
    bool clearFirst = false;  // "Clear redraw queue before loading"
    bool graphAll = false;    // "Graph all equations after loading"
};

enum class ExitAnswer { Save, Discard, Stay };

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Nothing when cancelled.
    virtual std::optional<OpenChoice> chooseOpenFile(QWidget& owner) = 0;
    // The mode to save in, with currentListName set to the chosen file;
    // nothing when cancelled.
    virtual std::optional<SaveMode> chooseSaveFile(QWidget& owner) = 0;
    // "Do you want to save your work before exiting?": Yes, No or Cancel.
    virtual ExitAnswer askSaveBeforeExit(QWidget& owner) = 0;
};

// Installs the dialogs (not owned); null puts back the plain ones.
void installFileDialogs(FileDialogs* dialogs);
FileDialogs& fileDialogs();

// Whether closing may go on: unsaved work is saved first when the user asks
// for it. A save that is cancelled or cannot be written keeps the program
// open, with the work still unsaved.
bool SaveBeforeExit(QWidget& owner);

// QFileDialog for the names; the open requests as their check boxes start
// (the queue kept, everything graphed when AutoRedraw is on), the setup saved
// with the list.
class PlainFileDialogs final : public FileDialogs {
public:
    std::optional<OpenChoice> chooseOpenFile(QWidget& owner) override;
    std::optional<SaveMode> chooseSaveFile(QWidget& owner) override;
    ExitAnswer askSaveBeforeExit(QWidget& owner) override;
};

}  // namespace curvessa
