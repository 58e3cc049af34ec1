// Owning handles for the cairo objects the kit creates.
#pragma once

#include <cairo.h>

#include <memory>

namespace kit {

// Cairo objects are reference counted, so a handle gives up only its own reference: a pattern
// still set on a context lives on.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// The context takes its own reference to the surface, so the caller's handle may go first.
inline ContextPtr makeContext(cairo_surface_t* s) {
    return ContextPtr(cairo_create(s));
}

// Saves the cairo state for the scope.
class SaveState {
public:
    explicit SaveState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SaveState() { cairo_restore(cr_); }
    // A copy would restore twice for one save, which puts the context in an error state.
    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;

private:
    cairo_t* cr_;
};

}  // namespace kit
