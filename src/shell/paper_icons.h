#pragma once
// The pictures of the Graph Paper dialog, one for each kind of paper and
// each detail level: "IC_RECT", "IC_TRIG", "IC_POLAR", "IC_LOG", "IC_NONE",
// "IC_AXES" and "IC_DOTS", 32 pixels square. They are drawn once, the first
// time they are asked for, and kept.

#include <QPixmap>

namespace curvessa {

enum class PaperIcon { Rect, Trig, Polar, Log, None, Axes, Dots };
inline constexpr int kPaperIconCount = 7;
inline constexpr int kPaperIconSize = 32;

QPixmap paperIcon(PaperIcon icon);

}  // namespace curvessa
