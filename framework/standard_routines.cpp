#include "framework/standard_routines.h"

namespace gauge {

void module_nothing() {}

void query_610(GAUGEHDR *gauge) { panels()->element_list_query(first_element(gauge)); }

void install_610(GAUGEHDR *gauge, MOUSERECT *mouse, uint32_t argument) {
    ELEMENT_HEADER *first = first_element(gauge);
    panels()->element_list_install(first, argument);
    // The background's size is known only once the host has installed the elements.
    panels()->mouse_list_install(mouse, gauge, first->image_size);
    panels()->mouse_list_register(mouse, gauge);
}

void initialize_610(GAUGEHDR *gauge) { panels()->element_list_initialize(first_element(gauge)); }
void update_610(GAUGEHDR *gauge) { panels()->element_list_update(first_element(gauge)); }

void generate_610(GAUGEHDR *gauge, uint32_t argument) {
    panels()->element_list_generate(first_element(gauge), argument);
}

void draw_610(GAUGEHDR *gauge) { panels()->element_list_plot(first_element(gauge)); }

void kill_610(GAUGEHDR *gauge, MOUSERECT *mouse) {
    // No click may reach a handler while the elements are being destroyed.
    panels()->mouse_list_unregister(mouse, gauge);
    panels()->element_list_kill(first_element(gauge));
}

void query_700(GAUGEHDR *first_gauge) { query_610(first_gauge); }

void install_700(GAUGEHDR *first_gauge, uint32_t argument) {
    panels()->element_list_install(first_element(first_gauge), argument);
}

void initialize_700(GAUGEHDR *first_gauge) { initialize_610(first_gauge); }
void update_700(GAUGEHDR *first_gauge) { update_610(first_gauge); }
void generate_700(GAUGEHDR *first_gauge, uint32_t argument) { generate_610(first_gauge, argument); }
void draw_700(GAUGEHDR *first_gauge) { draw_610(first_gauge); }

void kill_700(GAUGEHDR *first_gauge) { panels()->element_list_kill(first_element(first_gauge)); }

}  // namespace gauge
