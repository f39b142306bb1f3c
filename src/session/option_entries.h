#pragma once
// What the Fineness and Options Panel dialogs do with what the user entered,
// apart from their windows.

#include <cstddef>
#include <string>
#include <string_view>

#include "grid/dialog_fields.h"

namespace curvessa {

// --- Fineness ------------------------------------------------------------

inline constexpr std::size_t kFinenessFieldLimit = 6;
inline constexpr int kFinenessLowest = 1;  // the slider's positions
inline constexpr int kFinenessHighest = 100;
inline constexpr int kFinenessLineStep = 1;
inline constexpr int kFinenessPageStep = 10;

// trunc(ln(f) x 30 + 50), kept within the slider's positions; f above 0.
int finenessPosition(double fineness);
// exp((position - 50) / 30).
double finenessAt(int position);

// The fineness must be above 0 and usable (isUsableFineness); false:
// refused, nothing changed.
bool applyFineness(const FieldText& field);

// --- Options Panel -------------------------------------------------------

inline constexpr std::size_t kCountFieldLimit = 2;
inline constexpr double kPanelLowestFineness = 0.1;  // exclusive
inline constexpr double kPanelHighestFineness = 6.0;
inline constexpr int kCountForZero = 25;

struct OptionsEntry {
    bool autoRedraw = false;
    bool wideLines = false;
    bool dots = false;
    bool warnings = false;
    bool hogCpu = false;
    bool pointTables = false;
    bool legends = false;
    bool showLabels = false;
    FieldText fineness;
    std::string count;  // the AutoRedraw count as typed
};

OptionsEntry currentOptions();
// The Defaults button's boxes: AutoRedraw on with count 1, legends on, every
// other box off, fineness 1.
OptionsEntry defaultOptions();

// Applies the boxes in their order, asking for what must be redrawn; then
// the fineness must lie above 0.1 and at most at 6. False: the fineness is
// refused, with the boxes already applied. Otherwise the fineness and, with
// AutoRedraw on, the count are stored.
bool applyOptions(const OptionsEntry& entry);

// The count as a signed whole number; anything else reads 0. A count outside
// 1..25 (0, or a negative one stored in one byte) redraws the whole queue:
// it becomes 25.
int readAutoRedrawCount(std::string_view text);

// "start to end", as the panel shows the theta range (rangeText shows the grid's).
std::string panelThetaText();

}  // namespace curvessa
