/*
 * Turns what is typed into two dialogs into changes of the shared graphLabels. Typed text passes
 * firstLine before utf8Cut, so the length limit applies to the first line alone. An
 * AnnotateSession carries the selection from one button press to the next, and its result bits are
 * only ever added here.
 */
#include "grid/label_edits.h"

#include "expr/utf8_cut.h"
#include "grid/labels.h"
#include "platform/user_interface.h"

namespace curvessa {
namespace {

// A single-line field keeps its first line: a line break, or a NUL, ends
// the text, so that every text stays one line of a list file.
std::string_view firstLine(std::string_view text)
{
    // The explicit length 3 keeps the leading NUL in the search set. Without a match substr gets
    // npos and returns the whole text.
    return text.substr(0, text.find_first_of(std::string_view("\0\r\n", 3)));
}

std::string withoutTrailingBlanks(std::string text)
{
    // For a text of blanks only, npos + 1 wraps to 0 and everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool isEntry(int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < graphLabels.annotations.size();
}

// Needs an index that isEntry has accepted, as the access is unchecked.
Annotation& entry(int index) { return graphLabels.annotations[static_cast<std::size_t>(index)]; }

}  // namespace

LabelTexts currentLabelTexts()
{
    return {graphLabels.title, graphLabels.leftLabel, graphLabels.rightLabel};
}

void applyLabelTexts(const LabelTexts& typed)
{
    graphLabels.title = utf8Cut(firstLine(typed.title), kTitleKept);
    graphLabels.leftLabel = withoutTrailingBlanks(utf8Cut(firstLine(typed.leftLabel), kSideLabelKept));
    graphLabels.rightLabel = withoutTrailingBlanks(utf8Cut(firstLine(typed.rightLabel), kSideLabelKept));
}

bool annotatePlace(AnnotateSession& session, std::string_view editText)
{
    // Blanks are trimmed after the cut, since the cut can itself leave one at the end.
    const std::string text = withoutTrailingBlanks(utf8Cut(firstLine(editText), kMaxAnnotationLength));
    const bool selected = isEntry(session.selected);
    if (selected && (text.empty() || text == entry(session.selected).text)) {
        session.toPlace = session.selected;
    } else if (!text.empty()) {
        // The new entry gets its place from the click that follows.
        if (!addAnnotation(0.0, 0.0, text)) {
            ShowWarningString(kOnlyTenAnnotations);
            return false;
        }
        session.toPlace = static_cast<int>(graphLabels.annotations.size()) - 1;
        session.result |= kAnnotationAdded;
    }
    // With neither text nor selection no bit is set, though the call still returns true.
    if (!text.empty() || selected) session.result |= kPlaceAnnotation | kAnnotationsChanged;
    return true;
}

void annotateChange(AnnotateSession& session, std::string_view editText)
{
    if (!isEntry(session.selected)) {
        ShowWarningString(kSelectAnnotationToChange);
        return;
    }
    entry(session.selected).text = utf8Cut(firstLine(editText), kMaxAnnotationLength);
    session.result |= kAnnotationsChanged;
}

void annotateDelete(AnnotateSession& session)
{
    if (!isEntry(session.selected)) return;
    deleteAnnotation(session.selected);
    // Later entries have moved up, so the old index would now name another entry or none.
    session.selected = -1;
    session.result |= kAnnotationsChanged;
}

}  // namespace curvessa
