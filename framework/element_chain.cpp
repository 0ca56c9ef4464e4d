#include "framework/element_chain.h"

namespace gauge {

ELEMENT_HEADER *element_at(ELEMENT_HEADER *first, int index) {
    if (index < 0) return nullptr;
    ELEMENT_HEADER *current = first;
    for (int step = 0; current && step < index; ++step) {
        ELEMENT_HEADER **children = current->next_element;
        current = children ? children[0] : nullptr;
    }
    return current;
}

ELEMENT_HEADER *element_set_flags(ELEMENT_HEADER *first, int index, uint32_t mask) {
    ELEMENT_HEADER *element = element_at(first, index);
    if (element) element->draw_flags |= mask;
    return element;
}

ELEMENT_HEADER *element_clear_flags(ELEMENT_HEADER *first, int index, uint32_t mask) {
    ELEMENT_HEADER *element = element_at(first, index);
    if (element) element->draw_flags &= ~mask;
    return element;
}

}  // namespace gauge
