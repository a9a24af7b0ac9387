/*
 * Settles two things before a quad's rows are drawn: the clipped box to visit, from the bounds of
 * its mapped corners, and whether the AVX2 kernel may run, from 32-bit limits and a processor test
 * made once and remembered.
 */
#include "engine/render/raster/quad_setup.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace eng::quad {
namespace {

bool processorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = [] {
        __builtin_cpu_init();  // may run before the runtime's own start-up code
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

}  // namespace

ClippedRows clippedRows(const SDL_Surface& target, const SDL_Rect& clip, const Affine& localToPixel,
                        const Bounds& local, double pad) {
    Bounds onTarget;
    // All four corners are needed: under a turn or skew any of them may be the topmost or lowest.
    for (Point p : {Point{local.xMin, local.yMin}, Point{local.xMax, local.yMin}, Point{local.xMin, local.yMax},
                    Point{local.xMax, local.yMax}})
        onTarget.add(localToPixel.apply(p));
    ClippedRows r;
    r.x0 = std::max(clip.x, 0);
    r.x1 = std::min(clip.x + clip.w, target.w);
    const int top = std::max(clip.y, 0), bottom = std::min(clip.y + clip.h, target.h);
    // Rounding outwards keeps partly touched rows: 2.3 to 5.1 without pad gives [2, 6).
    r.y0 = rowWithin(std::floor(onTarget.yMin - pad), top, bottom);
    r.y1 = rowWithin(std::ceil(onTarget.yMax + pad), top, bottom);
    return r;
}

bool drawsWide(QuadKernel kernel, int64_t uEnd, int64_t vEnd, int64_t texelCount, int64_t du, int64_t dv) {
    // A region may end at texel 32767 at most, as 32768 << 16 is already 2^31; the step limit
    // leaves room for the kernel's eight-pixel stride, du · 8.
    const bool fits32 = (uEnd << kFractionBits) < INT32_MAX && (vEnd << kFractionBits) < INT32_MAX &&
                        texelCount < INT32_MAX && std::abs(du) < INT32_MAX / 16 && std::abs(dv) < INT32_MAX / 16;
    return fits32 && hasWideKernel(kernel);
}

bool hasWideKernel(QuadKernel kernel) { return kernel == QuadKernel::Fastest && processorHasAvx2(); }

}  // namespace eng::quad
