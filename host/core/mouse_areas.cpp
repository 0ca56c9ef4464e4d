#include "core/mouse_areas.h"

namespace host {
namespace {

// Longest list walked: a list without its end record must not run through memory for ever.
constexpr int kMaxRecords = 4096;

struct Walker {
    const MOUSERECT *list;
    int next = 0;
    PIXPOINT size;
    double x, y;
    MouseHit hit;
    int hit_depth = -1;
    int cursor_depth = -1;
    int help_depth = -1;

    bool inside(int bx, int by, int bw, int bh) const { return x >= bx && y >= by && x < bx + bw && y < by + bh; }

    // Walks the records of one group, whose box origin is (ox, oy); returns at its end record.
    void group(int ox, int oy, int depth) {
        while (next < kMaxRecords) {
            const MOUSERECT &r = list[next++];
            switch (r.kind) {
            case MOUSE_RECT_PARENT: {
                bool whole = r.w == 0 && r.h == 0;
                int bx = whole ? 0 : ox + r.x, by = whole ? 0 : oy + r.y;
                int bw = whole ? size.x : r.w, bh = whole ? size.y : r.h;
                if (inside(bx, by, bw, bh)) {
                    if (depth > cursor_depth) { hit.cursor = r.cursor; cursor_depth = depth; }
                    if (r.help_id != 0 && depth > help_depth) { hit.help_id = r.help_id; help_depth = depth; }
                }
                group(bx, by, depth + 1);
                break;
            }
            case MOUSE_RECT_CHILD:
                if (inside(ox + r.x, oy + r.y, r.w, r.h) && depth > hit_depth) {
                    hit.area = &r;
                    hit.area_x = ox + r.x;
                    hit.area_y = oy + r.y;
                    hit_depth = depth;
                    if (depth >= cursor_depth) { hit.cursor = r.cursor; cursor_depth = depth; }
                }
                break;
            case MOUSE_RECT_END_PARENT:
                return;
            default:  // end of list (or a record kind we do not know): nothing more to see
                next = kMaxRecords;
                return;
            }
        }
    }
};

}  // namespace

MouseHit hit_test(const MOUSERECT *list, PIXPOINT size, double x, double y) {
    if (!list) return {};
    Walker w{list, 0, size, x, y, {}};
    while (w.next < kMaxRecords) w.group(0, 0, 0);
    return w.hit;
}

}  // namespace host
