#pragma once
// The file dialogs of "Open List..." and "Save...", and the question whether
// to save before exiting. The main window asks through this interface; tests
// install scripted answers in place of the dialogs.

#include <QFileDialog>
#include <QWidget>

#include <optional>
#include <string>

#include "session/list_writer.h"

class QCheckBox;

namespace curvessa {

struct OpenChoice {
    std::string path;
    bool clearFirst = false;  // "Clear redraw queue before loading"
    bool graphAll = false;    // "Graph all equations after load"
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

// Installs the dialogs (not owned); null puts back the program's own.
void installFileDialogs(FileDialogs* dialogs);
FileDialogs& fileDialogs();

// Whether closing may go on: unsaved work is saved first when the user asks
// for it. A save that is cancelled or cannot be written keeps the program
// open, with the work still unsaved.
bool SaveBeforeExit(QWidget& owner);

// ".eqn" after a file name without a '.' (the folders before it do not count).
std::string AddDefaultExtension(std::string path);

// "Replace existing NAME?" when the file is there; true when it is not, or
// the user answered OK. An empty name is never accepted.
bool ConfirmReplace(QWidget& dialog, const std::string& path);

// Qt's file dialog (its own widgets, not the desktop's, so that it can hold
// the check boxes) for an equation list: the filter of lists and of all
// files, ".eqn" added to a name without extension and, when saving, the
// program's own question before a file is replaced.
class ListFileDialog final : public QFileDialog {
public:
    enum class Kind { Open, Save };
    ListFileDialog(QWidget& owner, Kind kind);

    // Open: "Clear redraw queue before loading", "Graph all equations after
    // load"; Save: "Save setup information too". Null in the other kind.
    QCheckBox* clearBox() const { return clear_; }
    QCheckBox* graphAllBox() const { return graphAll_; }
    QCheckBox* setupBox() const { return setup_; }

    void accept() override;

private:
    QCheckBox* addCheckBox(const QString& text, bool checked);

    Kind kind_;
    QCheckBox* clear_ = nullptr;
    QCheckBox* graphAll_ = nullptr;
    QCheckBox* setup_ = nullptr;
};

// The dialogs the program runs: ListFileDialog for the names, a message
// box with Yes, No and Cancel for the exit question.
class ListFileDialogs final : public FileDialogs {
public:
    std::optional<OpenChoice> chooseOpenFile(QWidget& owner) override;
    std::optional<SaveMode> chooseSaveFile(QWidget& owner) override;
    ExitAnswer askSaveBeforeExit(QWidget& owner) override;
};

}  // namespace curvessa
