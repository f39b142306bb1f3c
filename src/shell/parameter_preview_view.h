#pragma once
// A parameter's preview on the screen: while a slider of the variables panel
// moves, frames drawn on a picture of their own (session/parameter_preview.h)
// and shown in place of the screen's picture, which stays as it is. A frame
// being drawn when the next value comes stops, and the newest value is drawn
// instead; none starts while the queue's graphs are being drawn.

#include <functional>
#include <optional>
#include <string>

#include "surface/raster_surface.h"

namespace curvessa {

class GraphWindow;

class ParameterPreviewView {
public:
    explicit ParameterPreviewView(GraphWindow& window);

    // Shows the letter with the value (its text for the status line). False,
    // drawing nothing, while a graph of the queue is drawn.
    bool show(char letter, double value, const std::string& text);
    // The screen's own picture again; `then` runs once no frame is drawn: at
    // once, or when the frame being drawn has stopped.
    void end(std::function<void()> then);

    bool drawing() const { return drawing_; }
    // Frames drawn whole since the view was made.
    int framesShown() const { return framesShown_; }

private:
    void drawFrames();

    GraphWindow& window_;
    std::optional<RasterSurface> paper_;
    std::optional<RasterSurface> frame_;
    char letter_ = 0;
    struct Pending {
        double value;
        std::string text;
    };
    std::optional<Pending> pending_;
    bool drawing_ = false;
    std::function<void()> afterEnd_;
    bool ending_ = false;
    int framesShown_ = 0;
};

}  // namespace curvessa
