#pragma once
// What the Graph Labels and Annotate dialogs do to the label texts and the
// annotation table, apart from their widgets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/string_ids.h"

namespace curvessa {

// The dialogs' edit limits, one more than the texts they keep.
inline constexpr int kTitleFieldLimit = 76;
inline constexpr int kSideLabelFieldLimit = 40;
inline constexpr int kAnnotationFieldLimit = 40;
// What the Graph Labels dialog keeps of its fields.
inline constexpr std::size_t kTitleKept = 75;
inline constexpr std::size_t kSideLabelKept = 38;

// The three texts of the Graph Labels dialog.
struct LabelTexts {
    std::string title;
    std::string leftLabel;
    std::string rightLabel;
};

LabelTexts currentLabelTexts();
// The title as typed, at most 75 characters; each side label at most 38,
// without trailing blanks. Each text ends at its first line break.
void applyLabelTexts(const LabelTexts& typed);

// The Annotate dialog's result bits.
inline constexpr std::uint8_t kPlaceAnnotation = 0x01;
inline constexpr std::uint8_t kAnnotationsChanged = 0x02;
inline constexpr std::uint8_t kAnnotationAdded = 0x04;

// One opening of the Annotate dialog: the entry selected in its list (-1:
// none), the result bits gathered so far and the entry that Place chose.
struct AnnotateSession {
    int selected = -1;
    std::uint8_t result = 0;
    int toPlace = -1;
};

// Place: the selected entry when the text is empty or is its text, else the
// text as a new entry at the end. Texts end at their first line break. False when the dialog stays open: the
// table is full and the new text is refused with its message.
bool annotatePlace(AnnotateSession& session, std::string_view editText);
// Change: the selected entry takes the text; without a selection the
// message asks for one.
void annotateChange(AnnotateSession& session, std::string_view editText);
// Delete: the selected entry leaves the table; nothing is selected then.
void annotateDelete(AnnotateSession& session);

}  // namespace curvessa
