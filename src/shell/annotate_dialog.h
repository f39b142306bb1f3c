#pragma once
// The "Annotate Graph" dialog: a phrase typed or picked from the annotations
// there are, to place on the graph, change or delete.


#include "grid/label_edits.h"
#include "shell/dialog_controls.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace curvessa {

class MainWindow;

class AnnotateDialog final : public SettingsDialog {
public:
    // preselected: the annotation to select as the dialog opens, or -1.
    AnnotateDialog(int preselected, QWidget* parent);

    QLineEdit& phraseField() { return *phrase_; }
    QListWidget& list() { return *list_; }
    QPushButton& placeButton() { return *place_; }
    QPushButton& closeButton() { return *close_; }
    QPushButton& changeButton() { return *change_; }
    QPushButton& deleteButton() { return *delete_; }
    const AnnotateSession& session() const { return session_; }

    // Close, Esc and closing the window end with the result bits gathered so far.
    void reject() override { done(session_.result); }

private:
    void fillList();
    void select(int row);
    void place();
    void change();
    void remove();

    AnnotateSession session_;
    QLineEdit* phrase_;
    QListWidget* list_;
    QPushButton* place_;
    QPushButton* close_;
    QPushButton* change_;
    QPushButton* delete_;
};

// The Labels menu's Annotate, and a double click on an annotation: the
// dialog, then the placement of the annotation it chose, or else a redraw
// of what it changed.
void runAnnotate(MainWindow& window, const QWidget& clientArea, int preselected);

}  // namespace curvessa
