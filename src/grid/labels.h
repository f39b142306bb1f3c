#pragma once
// Text the user attaches to a graph: a title above the graph area, a side
// label left and right of it, and up to ten annotations on the paper.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace curvessa {

inline constexpr std::size_t kMaxTitleLength = 76;
inline constexpr std::size_t kMaxSideLabelLength = 40;
inline constexpr std::size_t kMaxAnnotations = 10;
inline constexpr std::size_t kMaxAnnotationLength = 39;

struct Annotation {
    double x = 0.0;  // world position of the text's upper-left corner
    double y = 0.0;
    std::string text;
};

struct GraphLabels {
    std::string title;
    std::string leftLabel;
    std::string rightLabel;
    std::vector<Annotation> annotations;  // in order of creation, at most ten
    // Metrics of the label font on the current surface.
    std::int8_t labelLineHeight = 0;
    std::int8_t labelCharWidth = 0;
};

// The program document's (session/document.h).
extern GraphLabels& graphLabels;

// Everything back to the start: no texts, no annotations, not measured.
void resetGraphLabels();
// Empties the title, the side labels and the annotations; the font metrics stay.
void clearLabelTexts();

// Appends an annotation, its text cut to 39 characters; false when the
// table is full.
bool addAnnotation(double x, double y, std::string_view text);
// Removes one; the later entries move up. An index out of range does nothing.
void deleteAnnotation(int index);

// Measures the label font on the current surface.
void measureLabelFont();
// The title and the side labels that are not empty, in the margins.
void drawLabels();
// Paints the three label margins with the window background.
void clearLabelMargins();
void drawAnnotations();
// The last annotation whose text box contains the pixel, or -1.
int annotationAt(int px, int py);
// One character a line, with leading line breaks that centre the column in
// the height available.
std::string verticalText(std::string_view text, int availableHeight);

}  // namespace curvessa
