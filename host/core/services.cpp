// The PANELS service table the host hands to every module. Each entry forwards to the active
// host; the table itself has no room for a context pointer.
#include "core/host.h"

namespace host {
namespace {

// The table holds plain function pointers and the caller passes no operation code, so the template
// parameter builds it into a separate function for each slot. Without an active host the call does
// nothing.
template <int Operation>
void element_list(ELEMENT_HEADER *first) {
    if (Host *h = Host::active()) h->service_element_list(first, Operation, 0);
}

// The same for the slots whose callers pass an argument, which goes on to the host; element_list
// sends 0 in its place.
template <int Operation>
void element_list_with(ELEMENT_HEADER *first, uint32_t argument) {
    if (Host *h = Host::active()) h->service_element_list(first, Operation, argument);
}

// The gauge header is accepted to fit the slot's signature but not forwarded, so the host gets
// only the list and the size.
void mouse_list_install(MOUSERECT *list, GAUGEHDR *, PIXPOINT size) {
    if (Host *h = Host::active()) h->service_mouse_install(list, size);
}

// Registering and unregistering share one host service, told apart by the flag: true here, false
// below.
void mouse_list_register(MOUSERECT *list, GAUGEHDR *) {
    if (Host *h = Host::active()) h->service_mouse_register(list, true);
}

void mouse_list_unregister(MOUSERECT *list, GAUGEHDR *) {
    if (Host *h = Host::active()) h->service_mouse_register(list, false);
}

// With no active host the module gets 0.
int32_t panel_window_toggle(uint32_t id) {
    Host *h = Host::active();
    return h ? h->service_window_toggle(id) : 0;
}

void trigger_key_event(uint32_t event, uint32_t argument) {
    if (Host *h = Host::active()) h->service_key_event(event, argument);
}

// Shares service_lookup with lookup_var; only the flag tells the host which of the two the module
// called.
void initialize_var(MODULE_VAR *var) {
    if (Host *h = Host::active()) h->service_lookup(var, true);
}

void lookup_var(MODULE_VAR *var) {
    if (Host *h = Host::active()) h->service_lookup(var, false);
}

// Named variables are not part of this panel; the slots answer with nothing.
void register_var_by_name(void *, uint32_t, const char *) {}
void initialize_var_by_name(MODULE_VAR *var, const char *) {
    if (var) var->value = 0;
}

// The empty braces zero the whole table first, so a slot not assigned below stays null rather than
// holding garbage.
PANELS make_table() {
    PANELS t{};
    t.element_list_query = element_list<kListQuery>;
    t.element_list_install = element_list_with<kListInstall>;
    t.element_list_initialize = element_list<kListInitialize>;
    t.element_list_update = element_list<kListUpdate>;
    t.element_list_generate = element_list_with<kListGenerate>;
    t.element_list_plot = element_list<kListPlot>;
    t.element_list_erase = element_list<kListErase>;
    t.element_list_kill = element_list<kListKill>;
    t.mouse_list_install = mouse_list_install;
    t.mouse_list_register = mouse_list_register;
    t.mouse_list_unregister = mouse_list_unregister;
    t.panel_window_toggle = panel_window_toggle;
    t.trigger_key_event = trigger_key_event;
    t.register_var_by_name = register_var_by_name;
    t.initialize_var = initialize_var;
    t.initialize_var_by_name = initialize_var_by_name;
    t.lookup_var = lookup_var;
    return t;
}

}  // namespace

// Built on the first call and kept for the life of the program, so modules may hold on to the
// pointer; every host shares this one table.
PANELS *Host::services() {
    static PANELS table = make_table();
    return &table;
}

}  // namespace host
