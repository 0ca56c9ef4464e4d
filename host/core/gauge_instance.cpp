#include "core/gauge_instance.h"

namespace host {

uint64_t next_drawing_stamp() {
    static uint64_t last = 0;  // the host runs on one thread
    return ++last;
}

}  // namespace host
