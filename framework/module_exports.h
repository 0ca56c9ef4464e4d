/*
 * module_exports.h - the two exported records of a gauge module and the service-table accessor.
 *
 * Exactly one source file of each module uses DEFINE_GAUGE_MODULE to define `ImportTable` and
 * `Linkage`; every file may call panels() to reach the host's service table.
 */
#ifndef GAUGE_MODULE_EXPORTS_H
#define GAUGE_MODULE_EXPORTS_H

#include "framework/gauge_declarations.h"

extern "C" {
extern GAUGE_EXPORT IMPORT_TABLE ImportTable;
extern GAUGE_EXPORT GAUGESLINKAGE Linkage;
}

namespace gauge {

/* The host's service table; read afresh on every call, as the host may fill it at any time
 * before the first call. */
inline PANELS *panels() { return ImportTable.panels.table; }

/* Module init and deinit routines: nothing to do in any module of this panel. */
void module_nothing();

}  // namespace gauge

/* Defines `ImportTable` and `Linkage` with the given gauge headers, in order. */
#define DEFINE_GAUGE_MODULE(...)                                                                 \
    extern "C" {                                                                                 \
    IMPORT_TABLE ImportTable = {{PANELS_IMPORT_ID, nullptr, 0}, {0, nullptr, 0}};                \
    }                                                                                            \
    namespace {                                                                                  \
    GAUGEHDR *const gauge_module_list[] = {__VA_ARGS__, nullptr};                                \
    }                                                                                            \
    extern "C" {                                                                                 \
    GAUGESLINKAGE Linkage = {GAUGE_MODULE_ID, gauge::module_nothing, gauge::module_nothing,      \
                             {0, 0, 0}, gauge_module_list};                                      \
    }

#endif
