/*
 * Lets the user place, change or delete annotations, with the edits made by the annotate functions
 * on a shared session and the list kept in step with graphLabels. List rows and annotation indexes
 * are the same numbers, so the list is refilled after a deletion. The session's result bits become
 * the dialog's result, from which runAnnotate starts a placement or asks for a redraw.
 */
#include "shell/annotate_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "grid/labels.h"
#include "platform/pending_update.h"
#include "shell/dialog_units.h"
#include "shell/main_window.h"

namespace curvessa {
AnnotateDialog::AnnotateDialog(int preselected, QWidget* parent)
    : SettingsDialog(parent, QStringLiteral("Annotate Graph"), 220, 101, msSansSerifDialogFont())
{
    const DialogUnits& u = units();

    auto* prompt = addControl<QLabel>(this, u, QRect{8, 4, 204, 18},
                                      QStringLiteral("Type in a phrase to use to annotate the graph or select a "
                                                     "previously-entered phrase to edit."));
    prompt->setWordWrap(true);
    phrase_ = addControl<QLineEdit>(this, u, QRect{8, 26, 146, 12});
    phrase_->setMaxLength(kAnnotationFieldLimit);
    list_ = addControl<QListWidget>(this, u, QRect{8, 42, 146, 53});
    place_ = addButton(QRect{162, 26, 50, 14}, QStringLiteral("Place"), true);
    close_ = addButton(QRect{162, 43, 50, 14}, QStringLiteral("Close"));
    change_ = addButton(QRect{162, 60, 50, 14}, QStringLiteral("&Change"));
    delete_ = addButton(QRect{162, 77, 50, 14}, QStringLiteral("&Delete"));

    fillList();
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { select(row); });
    connect(place_, &QPushButton::clicked, this, [this] { place(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(change_, &QPushButton::clicked, this, [this] { change(); });
    connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
    // Done after the connections so that the row change reaches select(), which fills the phrase
    // field. An index of -1 or past the end selects nothing.
    if (preselected >= 0 && preselected < list_->count()) list_->setCurrentRow(preselected);
    phrase_->setFocus();
}

void AnnotateDialog::fillList()
{
    // Without the blocker, clearing and refilling after a deletion would call select() with
    // passing rows and overwrite the phrase being edited.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const Annotation& annotation : graphLabels.annotations)
        list_->addItem(QString::fromStdString(annotation.text));
    list_->setCurrentRow(-1);
    // Set by hand, because the blocked signal cannot do it.
    session_.selected = -1;
}

// The picked entry's text goes to the edit field, ready to be typed over.
void AnnotateDialog::select(int row)
{
    session_.selected = row;
    // Losing the selection leaves the typed phrase alone.
    if (row < 0) return;
    phrase_->setText(list_->item(row)->text());
    phrase_->selectAll();
}

void AnnotateDialog::place()
{
    // When annotatePlace returns false the dialog stays open.
    if (annotatePlace(session_, phrase_->text().toStdString())) done(session_.result);
}

void AnnotateDialog::change()
{
    // Kept from before the call, since annotateChange is handed the session that holds it.
    const int row = session_.selected;
    annotateChange(session_, phrase_->text().toStdString());
    // The text is read back from the annotation, not from the field, so the list shows what is
    // really stored.
    if (row >= 0 && row < list_->count())
        list_->item(row)->setText(QString::fromStdString(graphLabels.annotations[static_cast<std::size_t>(row)].text));
}

void AnnotateDialog::remove()
{
    if (session_.selected < 0) return;
    annotateDelete(session_);
    fillList();
}

void runAnnotate(MainWindow& window, const QWidget& clientArea, int preselected)
{
    AnnotateDialog dialog(preselected, &window);
    const int result = dialog.runOver(clientArea);
    // Placement comes first: when both bits are set, only the placement is started here and no
    // redraw is requested.
    if (result & kPlaceAnnotation)
        window.startAnnotationPlacement(dialog.session().toPlace, (result & kAnnotationAdded) != 0);
    else if (result & kAnnotationsChanged)
        pendingUpdate |= kRangeChanged;
}

}  // namespace curvessa
