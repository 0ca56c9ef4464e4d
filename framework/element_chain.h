/*
 * element_chain.h - show and hide elements by their index along a gauge's element chain.
 *
 * The chain runs from a gauge's first element through the first entry of each element's
 * next-element list; index 0 is the first element. Other entries of a list are never taken.
 */
#ifndef GAUGE_ELEMENT_CHAIN_H
#define GAUGE_ELEMENT_CHAIN_H

#include "framework/gauge_declarations.h"

namespace gauge {

/* The element `index` steps along the chain from `first`; nullptr when there is no first
 * element, the index is negative, or the chain ends earlier. */
ELEMENT_HEADER *element_at(ELEMENT_HEADER *first, int index);

/* ORs `mask` into that element's drawing flags; returns the element, or nullptr (then nothing
 * changes). With ELEMENT_HIDDEN this hides the element. */
ELEMENT_HEADER *element_set_flags(ELEMENT_HEADER *first, int index, uint32_t mask);

/* Clears the `mask` bits of that element's drawing flags; returns the element, or nullptr. */
ELEMENT_HEADER *element_clear_flags(ELEMENT_HEADER *first, int index, uint32_t mask);

/* The first element of a gauge: the only entry of its header's element list. */
inline ELEMENT_HEADER *first_element(const GAUGEHDR *gauge) {
    return gauge && gauge->elements ? gauge->elements[0] : nullptr;
}

}  // namespace gauge

#endif
