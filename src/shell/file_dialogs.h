#pragma once
// The file dialogs of "Open List..." and "Save...", and the question whether
// to save before exiting. The main window asks through this interface; the
// plain Qt dialogs below stand in until the program's own dialogs, with
// their extra check boxes, are installed.

#include <QWidget>

#include <optional>
#include <string>

#include "store/list_writer.h"

namespace curvessa {

struct OpenChoice {
    std::string path;
    bool clearFirst = false;  // "Clear redraw queue before loading"
    bool graphAll = false;    // "Graph all equations after loading"
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Nothing when cancelled.
    virtual std::optional<OpenChoice> chooseOpenFile(QWidget& owner) = 0;
    // The mode to save in, with currentListName set to the chosen file;
    // nothing when cancelled.
    virtual std::optional<SaveMode> chooseSaveFile(QWidget& owner) = 0;
    // Whether closing may go on.
    virtual bool saveBeforeExit(QWidget& owner) = 0;
};

// Installs the dialogs (not owned); null puts back the plain ones.
void installFileDialogs(FileDialogs* dialogs);
FileDialogs& fileDialogs();

// QFileDialog for the names; the open requests as their check boxes start
// (the queue kept, everything graphed when AutoRedraw is on), the setup saved
// with the list.
class PlainFileDialogs final : public FileDialogs {
public:
    std::optional<OpenChoice> chooseOpenFile(QWidget& owner) override;
    std::optional<SaveMode> chooseSaveFile(QWidget& owner) override;
    bool saveBeforeExit(QWidget& owner) override;
};

}  // namespace curvessa
