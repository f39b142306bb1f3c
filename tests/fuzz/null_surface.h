#pragma once
// A surface that draws nothing and counts what it is asked to draw, with a
// budget: past it the drawing stops with WorkBudgetSpent.

#include <cstdint>

#include "grid/plot_surface.h"

namespace curvessa::fuzz {

// Thrown out of the drawing when the budget is spent; only the fuzz target catches it.
struct WorkBudgetSpent {};

// One count of work for the surface and the graphing pump alike.
class WorkCounter {
public:
    void reset(std::uint64_t budget)
    {
        spent_ = 0;
        budget_ = budget;
    }
    void add()
    {
        if (++spent_ > budget_) throw WorkBudgetSpent{};
    }
    std::uint64_t spent() const { return spent_; }

private:
    std::uint64_t spent_ = 0;
    std::uint64_t budget_ = 0;
};

class NullSurface final : public PlotSurface {
public:
    NullSurface(int width, int height, WorkCounter& work) : width_(width), height_(height), work_(work) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setPixel(int, int, Rgb) override { work_.add(); }
    Rgb pixel(int, int) const override { return kWhite; }
    void rectangle(SurfaceRect) override { work_.add(); }
    void ellipse(SurfaceRect) override { work_.add(); }
    void floodFill(int, int, Rgb) override { work_.add(); }
    void fillColumnRuns(std::span<const ColumnRun>) override { work_.add(); }
    void textOut(int, int, std::string_view) override { work_.add(); }
    // The stock fixed font's nominal cell, as the empty surface measures.
    int textWidth(std::string_view text) override { return static_cast<int>(text.size()) * 8; }
    TextMetrics textMetrics() override { return {12, 8}; }
    void drawText(std::string_view, SurfaceRect, unsigned) override { work_.add(); }
    void invertRect(SurfaceRect) override { work_.add(); }
    void whitenRect(SurfaceRect) override { work_.add(); }

protected:
    void drawLine(SurfacePoint, SurfacePoint) override { work_.add(); }

private:
    int width_;
    int height_;
    WorkCounter& work_;
};

}  // namespace curvessa::fuzz
