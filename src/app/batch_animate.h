#pragma once
// --animate LETTER:FROM,TO,FRAMES: the picture of --export drawn once for
// each of FRAMES values of the letter, spread evenly from FROM to TO, into
// numbered files (frame.png gives frame-001.png, frame-002.png, ...). Each
// frame is the run --variables would make with the letter's text set to the
// frame's value: b or c, or for a both its first and last value (a family
// of one member). Each value is written as a panel field holds it, in plain
// decimals of at most 10 characters, so the frame's value is that text's.
//
// FROM above TO runs the values backwards; FROM equal to TO is refused, as
// is a value beyond kLargestParameterValue or not a plain number, and a
// count of frames outside 1 to kMostAnimationFrames. One frame is the
// picture at FROM.

#include <functional>
#include <string>

#include "expr/variable_texts.h"

namespace curvessa {

struct BatchOptions;

inline constexpr int kMostAnimationFrames = 1000;

struct BatchAnimation {
    char letter = 0;  // a, b or c
    double from = 0.0;
    double to = 0.0;
    int frames = 0;
};

// Reads LETTER:FROM,TO,FRAMES; false with what is wrong in error.
bool readAnimation(const std::string& value, BatchAnimation& animation, std::string& error);

// The text of the letter's value in frame k (from 0).
std::string animationFrameText(const BatchAnimation& animation, int frame);

// The file of frame k (from 0): the export's name with -001, -002, ... (at
// least three digits, as many as the last frame needs) before its extension.
std::string animationFramePath(const std::string& exportPath, int frame, int frames);

// Why the other options do not go with --animate (empty when they do): it
// needs an --export to a .png or .svg file, and writes nothing else.
std::string animationConflict(const BatchOptions& options);

// One run for each frame, in order, with the frame's variable texts and file;
// stops after the frame an interrupt came in. The worst exit status.
int runAnimation(const BatchOptions& options, const std::function<int(const BatchOptions&)>& runFrame);

}  // namespace curvessa
