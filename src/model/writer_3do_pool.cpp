/*
 * Pools a mesh's texture vertices for the writer. Each face corner is looked up by bisection in
 * `sorted`, which is kept ordered by Compare, where u and v within kTolerance count as equal. A
 * match lends the corner its num. A miss appends the corner to the returned pool, in
 * first-occurrence order, and inserts it into `sorted` at the point where the search ended.
 */
#include "model/writer_3do_pool.h"

#include <cmath>

namespace spindrel {

namespace {

constexpr double kTolerance = 0.0001;

// -1 when a comes before b, 1 when after, 0 when they count as one: u first, then v.
int Compare(const TTXVertex& a, const TTXVertex& b) {
    const double du = static_cast<double>(a.u) - static_cast<double>(b.u);
    if (std::fabs(du) > kTolerance) {
        return du > 0 ? 1 : -1;
    }
    const double dv = static_cast<double>(a.v) - static_cast<double>(b.v);
    if (std::fabs(dv) > kTolerance) {
        return dv > 0 ? 1 : -1;
    }
    return 0;
}

} // namespace

std::vector<const TTXVertex*> PoolTextureVertices(const T3DOMesh& mesh) {
    std::vector<const TTXVertex*> pool;
    std::vector<const TTXVertex*> sorted;
    for (const T3DOFace* face : mesh.faces()) {
        for (TTXVertex* t : face->TXVertices()) {
            long lo = 0;
            long hi = static_cast<long>(sorted.size()) - 1;
            bool found = false;
            while (lo <= hi) {
                const long mid = (lo + hi) / 2;
                const int c = Compare(*sorted[static_cast<std::size_t>(mid)], *t);
                if (c < 0) {
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                    // A match ends the search at once: lo = mid and hi = mid - 1 fail the loop
                    // test, and lo then indexes the match. Without a match, lo ends at the first
                    // entry after t, which is where t must be inserted to keep `sorted` ordered.
                    if (c == 0) {
                        found = true;
                        lo = mid;
                    }
                }
            }
            if (found) {
                t->num = sorted[static_cast<std::size_t>(lo)]->num;
                continue;
            }
            t->num = static_cast<std::int32_t>(pool.size());
            pool.push_back(t);
            sorted.insert(sorted.begin() + lo, t);
        }
    }
    return pool;
}

} // namespace spindrel
