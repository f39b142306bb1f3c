#pragma once
// A temporary change of one field: the new value for the lifetime of the
// object, the old one back at its end, on every way out of the scope.

#include <utility>

namespace curvessa {

template <typename T>
class ScopedChange {
public:
    ScopedChange(T& field, T value) : field_(field), saved_(std::exchange(field, std::move(value))) {}
    ~ScopedChange() { field_ = std::move(saved_); }
    ScopedChange(const ScopedChange&) = delete;
    ScopedChange& operator=(const ScopedChange&) = delete;

private:
    T& field_;
    T saved_;
};

}  // namespace curvessa
