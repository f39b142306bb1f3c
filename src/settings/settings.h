#pragma once
// The option record the whole program reads.

#include <cstdint>
#include <string>

namespace curvessa {

// labelFlags
inline constexpr std::uint8_t kShowLegends = 0x01;
inline constexpr std::uint8_t kShowLabels = 0x02;
inline constexpr std::uint8_t kLegendsChanged = 0x08;  // run time only, never stored

// drawingFlags
inline constexpr std::uint8_t kPrinting = 0x01;  // run time only
inline constexpr std::uint8_t kWideLines = 0x02;
inline constexpr std::uint8_t kMonochrome = 0x04;
inline constexpr std::uint8_t kWhiteScheme = 0x08;
inline constexpr std::uint8_t kBlackScheme = 0x10;
inline constexpr std::uint8_t kDrawDots = 0x20;
inline constexpr std::uint8_t kDrawingMetafile = 0x40;  // run time only
inline constexpr std::uint8_t kGraphingNew = 0x80;      // run time only
inline constexpr std::uint8_t kSchemeBits = kMonochrome | kWhiteScheme | kBlackScheme;

// A fineness above 0 and at most this; a finer one would sample for ever.
inline constexpr double kLargestFineness = 1000.0;
inline constexpr bool isUsableFineness(double fineness) { return fineness > 0.0 && fineness <= kLargestFineness; }

// The AutoRedraw count of a first start in the window: every graph the
// queue holds stays on screen after a zoom, a pan or a resize.
inline constexpr std::uint8_t kNewcomerAutoRedrawCount = 25;

struct Settings {
    bool autoRedraw = true;
    std::uint8_t autoRedrawCount = 1;  // 0..25
    std::uint8_t labelFlags = kShowLegends;
    bool pointTables = false;
    bool warnings = false;
    double fineness = 1.0;
    std::string scaleText = "2";  // as typed, at most 6 characters
    bool hogCpu = false;
    bool autoSquare = true;
    std::uint8_t drawingFlags = 0;  // none of the scheme bits: gray background
};

// The settings: the program document's (session/document.h).
extern Settings& settings;

// The drawing goes to the printer: no tables, no warnings, nothing on screen.
inline bool printing() { return (settings.drawingFlags & kPrinting) != 0; }
// Point tables go to the Printout: asked for, and not while printing.
inline bool pointTablesOn() { return settings.pointTables && !printing(); }
// Black on white, whatever the colours say.
inline bool monochrome() { return (settings.drawingFlags & kMonochrome) != 0; }

// Every field back to its default, as at a fresh start.
void resetSettings();

// Chooses a colour scheme: one of kMonochrome, kWhiteScheme, kBlackScheme, or
// 0 for the gray background. The other scheme bits are cleared.
void setColourScheme(std::uint8_t schemeBit);

}  // namespace curvessa
