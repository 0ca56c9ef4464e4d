/*
 * gauge_declarations.h - the records a gauge module declares and the host panel services it calls.
 *
 * This is the whole binary interface between a gauge module (a shared object named <Name>.gau) and
 * the host that loads it. It is plain C: structs, enums and function-pointer types only.
 *
 * Ownership rules, in one place:
 *  - "module" fields are written by the module in its constant declarations and only read by the host;
 *  - "host" fields are declared 0 by the module and belong to the host from load to unload;
 *  - a 32-bit word of the original layout stays int32_t/uint32_t, an address is a native pointer,
 *    a double stays a double.
 *
 * A module exports exactly two symbols with C linkage: `ImportTable` (an IMPORT_TABLE) and
 * `Linkage` (a GAUGESLINKAGE). Everything else in the module has hidden visibility.
 */
#ifndef GAUGE_DECLARATIONS_H
#define GAUGE_DECLARATIONS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define GAUGE_EXPORT __attribute__((visibility("default")))

typedef struct GAUGEHDR GAUGEHDR;
typedef struct ELEMENT_HEADER ELEMENT_HEADER;
typedef struct MOUSERECT MOUSERECT;

/* A point or a size in background pixels. */
typedef struct PIXPOINT {
    int32_t x;
    int32_t y;
} PIXPOINT;

/* ------------------------------------------------------------------------------------------------
 * Token variables
 * --------------------------------------------------------------------------------------------- */

/* A host token variable as the module sees it. */
typedef struct MODULE_VAR {
    uint32_t token;   /* module: the token number; 0 = no variable */
    uint32_t bound;   /* host: set to 1 by initialize_var */
    double value;     /* host: the token's value, filled by lookup_var (and before value callbacks) */
} MODULE_VAR;

/* ------------------------------------------------------------------------------------------------
 * Callbacks a module provides
 *
 * When and where: the host calls every callback of every module on one thread, the panel thread
 * (the one that runs the host's frames), never two at once and never from another thread; a
 * callback may call the panel services, and must return before the host goes on. A frame visits
 * the open windows in ascending number and their installed gauges in placement order; a gauge of
 * a closed window is not called at all. Whatever a front end receives on other threads (a
 * browser's tap, a board's switch) reaches a module only as a call on the panel thread, at the
 * next frame.
 * --------------------------------------------------------------------------------------------- */

/* Value callback of a version-610 element: gets the element's source-variable record, its value
 * just refreshed from the token. Called once a frame for each element of an installed gauge, in
 * the element tree's visiting order (parent first, children in list order), during the gauge's
 * update (after PRE_UPDATE, within the update routine's element_list_update); never at install,
 * at drawing or at kill. Its answer is what the element shows. */
typedef double (*VALUE_CALLBACK_610)(MODULE_VAR *source);
/* Value callback of a version-700 element: gets the element itself; called as the 610 one. */
typedef double (*VALUE_CALLBACK_700)(ELEMENT_HEADER *element);

/* A value callback, typed by the generation of the gauge that owns the element. */
typedef union VALUE_CALLBACK {
    VALUE_CALLBACK_610 v610;
    VALUE_CALLBACK_700 v700;
} VALUE_CALLBACK;

/* Mouse handler: the click point (background pixels, relative to the gauge) and the mouse flags
 * of the event; returns a truth value to the host. Called between frames when the button goes
 * down inside its area (the innermost area under the point), and once a frame after that while
 * the button is held, when the area has MOUSE_REPEAT. A window it opens or closes
 * (panel_window_toggle) changes once the handler has returned. */
typedef int32_t (*MOUSE_HANDLER)(PIXPOINT *point, uint32_t mouse_flags);

/* Gauge callback of a version-700 gauge: header, service id (PANEL_SERVICE_*), one datum. Called
 * around each standard step of the gauge's life, in the order of enum PANEL_SERVICE: the query,
 * install, initialize and generate pairs when its window opens (or it is placed in an open one),
 * CONNECT once before its first update, PRE_UPDATE ... POST_DRAW every frame, PRE_KILL and
 * POST_KILL when its window closes or its module unloads or is replaced. */
typedef void (*GAUGE_CALLBACK)(GAUGEHDR *gauge, int32_t service_id, uint32_t datum);

/* The seven standard routines of a gauge header, each between its pair of gauge-callback calls:
 * query, install (argument 0), initialize and generate (argument 0) once as the gauge installs;
 * update, then draw, every frame while its window is open; kill once as it goes. */
typedef void (*GAUGE_QUERY_ROUTINE)(void);
typedef void (*GAUGE_INSTALL_ROUTINE)(uint32_t argument);
typedef void (*GAUGE_INITIALIZE_ROUTINE)(void);
typedef void (*GAUGE_UPDATE_ROUTINE)(void);
typedef void (*GAUGE_GENERATE_ROUTINE)(uint32_t argument);
typedef void (*GAUGE_DRAW_ROUTINE)(void);
typedef void (*GAUGE_KILL_ROUTINE)(void);

/* Service ids the host sends to gauge callbacks, in the order of a gauge's life. Modules act on
 * the ones they know and ignore the rest. */
enum PANEL_SERVICE {
    PANEL_SERVICE_PRE_QUERY = 0,
    PANEL_SERVICE_POST_QUERY = 1,
    PANEL_SERVICE_PRE_INSTALL = 2,      /* datum: the module's resource handle */
    PANEL_SERVICE_POST_INSTALL = 3,
    PANEL_SERVICE_PRE_INITIALIZE = 4,
    PANEL_SERVICE_POST_INITIALIZE = 5,
    PANEL_SERVICE_PRE_UPDATE = 6,
    PANEL_SERVICE_POST_UPDATE = 7,
    PANEL_SERVICE_PRE_GENERATE = 8,
    PANEL_SERVICE_POST_GENERATE = 9,
    PANEL_SERVICE_PRE_DRAW = 10,
    PANEL_SERVICE_POST_DRAW = 11,
    PANEL_SERVICE_PRE_KILL = 12,
    PANEL_SERVICE_POST_KILL = 13,
    PANEL_SERVICE_CONNECT = 14         /* just before the first pre-update after install */
};

/* ------------------------------------------------------------------------------------------------
 * Element records
 * --------------------------------------------------------------------------------------------- */

enum ELEMENT_KIND {
    ELEMENT_STATIC_IMAGE = 0,
    ELEMENT_NEEDLE = 1,
    /* kind 2 is not used */
    ELEMENT_SLIDER = 3,
    ELEMENT_ICON = 4,
    ELEMENT_MOVING_IMAGE = 5,
    ELEMENT_SPRITE = 6
};

/* Drawing flags a module declares; what the host does with each is in host/README. */
#define DRAW_TRANSPARENT 0x0001u  /* black pixels are see-through */
#define DRAW_DAY         0x0002u  /* part of the gauge's pictures in daylight */
#define DRAW_NIGHT       0x0004u  /* a night or luminous copy */
#define DRAW_BRIGHT      0x0010u  /* never dimmed */
#define DRAW_SMOOTH      0x0080u  /* filtered when turned or scaled */
#define DRAW_INSTRUMENT  0x4000u  /* part of a stand-alone instrument */

/* Drawing flag that keeps an element from being drawn; modules set and clear it at run time. */
#define ELEMENT_HIDDEN 0x40000000u

/* One failure-list entry; a list ends at the first entry whose key is 0. */
typedef struct FAILURE_RECORD {
    uint32_t key;       /* module: host failure key; 0 ends the list */
    uint32_t action;    /* module: what the host does while the key is active: FAILURE_FREEZE ... */
    uint32_t reserved;  /* module: 0 */
} FAILURE_RECORD;

/* What the host does to an element while one of its failure keys is active (FAILURE_RECORD.action);
 * the element's value callback still runs. When several are active the strongest wins. */
#define FAILURE_FREEZE 1u  /* the element keeps what it showed when the failure began (0 does the same) */
#define FAILURE_REST   2u  /* it shows its rest position: value 0 */
#define FAILURE_HIDE   3u  /* it is not drawn */

/* One calibration-table entry: the needle points from its position at `point` when it shows
 * `value`. Entries are listed in ascending value order. */
typedef struct NONLINEARITY {
    PIXPOINT point;  /* module: background point */
    double value;    /* module: value shown there */
} NONLINEARITY;

/* The part every element record starts with. */
struct ELEMENT_HEADER {
    uint32_t kind;                     /* module: ELEMENT_KIND */
    uint32_t resource_id;              /* module: bitmap resource number (an icon: of state 0) */
    PIXPOINT position;                 /* module: top-left corner, or the turning point of a needle
                                          or sprite, in background pixels */
    PIXPOINT image_offset;             /* module: a needle's pivot in its bitmap, a sprite's texture
                                          centre; otherwise 0, 0 */
    GAUGEHDR *gauge;                   /* module: the gauge this element belongs to */
    ELEMENT_HEADER **next_element;     /* module: children, ended by NULL; or NULL */
    const FAILURE_RECORD *failure;     /* module: failure list, or NULL */
    uint32_t draw_flags;               /* module: drawing flags; the module may set and clear
                                          ELEMENT_HIDDEN at run time */
    uint32_t special_flags;            /* module: 0 */
    PIXPOINT image_size;               /* host: pixel size of the element's bitmap, set when the
                                          element is installed */
    void *host_reserved;               /* host */
};

/* Static image: nothing beyond the header. */
typedef struct ELEMENT_STATIC_IMAGE_RECORD {
    ELEMENT_HEADER header;
} ELEMENT_STATIC_IMAGE_RECORD;

typedef struct ELEMENT_NEEDLE_RECORD {
    ELEMENT_HEADER header;
    MODULE_VAR source;                 /* module: source token (host refreshes the value) */
    VALUE_CALLBACK callback;           /* module: value callback, or NULL */
    const NONLINEARITY *table;         /* module: calibration table, or NULL */
    uint32_t table_size;               /* module: number of entries in table */
    int32_t max_degrees_per_update;    /* module: rate limit in degrees; 0 = none */
    PIXPOINT reference;                /* module, 610 only: a second point of the needle bitmap on
                                          its axis, from the pivot towards the tip */
} ELEMENT_NEEDLE_RECORD;

typedef struct ELEMENT_SLIDER_RECORD {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;               /* module: source token of the x axis */
    double scale_x;                    /* module: pixels per unit along x */
    VALUE_CALLBACK callback_x;         /* module: value callback of the x axis, or NULL */
    MODULE_VAR source_y;
    double scale_y;
    VALUE_CALLBACK callback_y;
} ELEMENT_SLIDER_RECORD;

typedef struct ELEMENT_ICON_RECORD {
    ELEMENT_HEADER header;
    MODULE_VAR source;                 /* module: source token */
    VALUE_CALLBACK callback;           /* module: value callback returning the state, or NULL */
    uint32_t state_count;              /* module: number of states */
    uint32_t switch_type;              /* module, 700 only: icon switching type */
    double scale;                      /* module, 700 only: 0 */
    double offset;                     /* module, 700 only: 0 */
} ELEMENT_ICON_RECORD;

/* Moving image: a window the size of the element's placed window onto a longer strip (the
 * element's bitmap); the strip is displaced by the value within [min, max] along each axis. */
typedef struct ELEMENT_MOVING_IMAGE_RECORD {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;
    double min_x;                      /* module: value at which the strip shows its left edge */
    double max_x;                      /* module: value at which it shows its right edge */
    VALUE_CALLBACK callback_x;
    MODULE_VAR source_y;
    double min_y;
    double max_y;
    VALUE_CALLBACK callback_y;
    PIXPOINT window_size;              /* host: 0, 0 means the host chooses the window */
} ELEMENT_MOVING_IMAGE_RECORD;

typedef struct ELEMENT_SPRITE_RECORD {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;
    double scale_x;                    /* module: pixels per unit of x offset */
    VALUE_CALLBACK callback_x;
    MODULE_VAR source_y;
    double scale_y;                    /* module: pixels per unit of y offset */
    VALUE_CALLBACK callback_y;
    MODULE_VAR source_rotation;
    double scale_rotation;             /* module: degrees per unit of rotation */
    VALUE_CALLBACK callback_rotation;
    float texture_scale_x;             /* module: 32-bit reals: 1, 1.71 or 2 */
    float texture_scale_y;
} ELEMENT_SPRITE_RECORD;

/* ------------------------------------------------------------------------------------------------
 * Mouse lists
 * --------------------------------------------------------------------------------------------- */

enum MOUSE_RECT_KIND {
    MOUSE_RECT_EOL = 0,      /* end of list */
    MOUSE_RECT_PARENT = 1,   /* opens a group */
    MOUSE_RECT_CHILD = 2,    /* an active area */
    MOUSE_RECT_END_PARENT = 3
};

enum MOUSE_CURSOR {
    CURSOR_NONE = -1,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_HAND = 5
};

#define MOUSE_LEFTSINGLE 0x20000000u  /* left button, single click */
#define MOUSE_REPEAT     0x00200000u  /* repeat while the button is held */

/* Eleven 32-bit words of the original layout (the handler is a native pointer here). */
struct MOUSERECT {
    uint32_t kind;           /* module: MOUSE_RECT_KIND */
    int32_t x, y, w, h;      /* module: box in background pixels; a child's box is relative to its
                                parent's; a parent of 0 x 0 covers the whole gauge */
    int32_t cursor;          /* module: MOUSE_CURSOR */
    uint32_t help_id;        /* module: host help-text number, parents only; 0 none */
    uint32_t mouse_flags;    /* module: MOUSE_LEFTSINGLE, optionally | MOUSE_REPEAT */
    uint32_t event;          /* module: key event sent on a click; 0 none */
    MOUSE_HANDLER handler;   /* module: handler called on a click; NULL when event is given */
    uint32_t reserved;       /* module: 0 */
};

/* ------------------------------------------------------------------------------------------------
 * Gauge header and module record
 * --------------------------------------------------------------------------------------------- */

#define GAUGE_HEADER_VERSION_610 610u
#define GAUGE_HEADER_VERSION_700 700u

struct GAUGEHDR {
    uint32_t version;                    /* module: 610 or 700 */
    const char *name;                    /* module: the gauge's name, as panel configurations use it */
    ELEMENT_HEADER **elements;           /* module: exactly one entry (the background), then NULL */
    GAUGE_QUERY_ROUTINE query;           /* module: the seven standard routines */
    GAUGE_INSTALL_ROUTINE install;
    GAUGE_INITIALIZE_ROUTINE initialize;
    GAUGE_UPDATE_ROUTINE update;
    GAUGE_GENERATE_ROUTINE generate;
    GAUGE_DRAW_ROUTINE draw;
    GAUGE_KILL_ROUTINE kill;
    uint32_t reserved;                   /* module: 0 */
    uint32_t size_mm;                    /* module: default size in millimetres */
    void *host_reserved[4];              /* host */
    MOUSERECT *mouse_list;               /* module, 700 only: the gauge's mouse list, or NULL */
    GAUGE_CALLBACK gauge_callback;       /* module, 700 only: gauge callback, or NULL */
    uint32_t user_data;                  /* module, 700 only: 0 */
};

/* A module's own routines, on the panel thread: init once the host has loaded the module and
 * filled its ImportTable, before any of its gauges installs; deinit after the last of its gauges
 * was killed, before the module is unloaded. */
typedef void (*MODULE_INIT_ROUTINE)(void);
typedef void (*MODULE_DEINIT_ROUTINE)(void);

#define GAUGE_MODULE_ID 0x13u

/* The exported `Linkage`. */
typedef struct GAUGESLINKAGE {
    uint32_t module_id;                  /* module: GAUGE_MODULE_ID */
    MODULE_INIT_ROUTINE module_init;     /* module: called after load */
    MODULE_DEINIT_ROUTINE module_deinit; /* module: called before unload */
    uint32_t reserved[3];                /* module: 0 */
    GAUGEHDR *const *gauges;             /* module: gauge headers, ended by NULL */
} GAUGESLINKAGE;

/* ------------------------------------------------------------------------------------------------
 * Host panel services
 * --------------------------------------------------------------------------------------------- */

/* A slot no module calls: declared so the named slots keep their positions. */
typedef void (*PANEL_RESERVED_SLOT)(void);

/* Element-list services take the first element of a gauge. The host acts on the gauge it is
 * currently running (the one whose routine or callback made the call). */
typedef void (*ELEMENT_LIST_SERVICE)(ELEMENT_HEADER *first);
typedef void (*ELEMENT_LIST_ARG_SERVICE)(ELEMENT_HEADER *first, uint32_t argument);
typedef void (*MOUSE_LIST_INSTALL_SERVICE)(MOUSERECT *list, GAUGEHDR *gauge, PIXPOINT size);
typedef void (*MOUSE_LIST_SERVICE)(MOUSERECT *list, GAUGEHDR *gauge);
typedef int32_t (*PANEL_WINDOW_TOGGLE_SERVICE)(uint32_t window_id);
typedef void (*TRIGGER_KEY_EVENT_SERVICE)(uint32_t event, uint32_t argument);
typedef void (*REGISTER_VAR_BY_NAME_SERVICE)(void *var, uint32_t type, const char *name);
typedef void (*MODULE_VAR_SERVICE)(MODULE_VAR *var);
typedef void (*INITIALIZE_VAR_BY_NAME_SERVICE)(MODULE_VAR *var, const char *name);

/* One slot per 32-bit word of the original table: the operation at byte position P is slot P/4. */
typedef struct PANELS {
    PANEL_RESERVED_SLOT reserved_00[24];                 /* slots 0-23 */
    ELEMENT_LIST_SERVICE element_list_query;             /* slot 24 (0x60) */
    ELEMENT_LIST_ARG_SERVICE element_list_install;       /* slot 25 (0x64): images loaded on return */
    ELEMENT_LIST_SERVICE element_list_initialize;        /* slot 26 (0x68) */
    ELEMENT_LIST_SERVICE element_list_update;            /* slot 27 (0x6C) */
    ELEMENT_LIST_ARG_SERVICE element_list_generate;      /* slot 28 (0x70) */
    ELEMENT_LIST_SERVICE element_list_plot;              /* slot 29 (0x74) */
    ELEMENT_LIST_SERVICE element_list_erase;             /* slot 30 (0x78) */
    ELEMENT_LIST_SERVICE element_list_kill;              /* slot 31 (0x7C) */
    MOUSE_LIST_INSTALL_SERVICE mouse_list_install;       /* slot 32 (0x80) */
    MOUSE_LIST_SERVICE mouse_list_register;              /* slot 33 (0x84): clicks reach handlers */
    MOUSE_LIST_SERVICE mouse_list_unregister;            /* slot 34 (0x88): no further clicks */
    PANEL_WINDOW_TOGGLE_SERVICE panel_window_toggle;     /* slot 35 (0x8C) */
    TRIGGER_KEY_EVENT_SERVICE trigger_key_event;         /* slot 36 (0x90): events >= 65536 */
    REGISTER_VAR_BY_NAME_SERVICE register_var_by_name;   /* slot 37 (0x94) */
    MODULE_VAR_SERVICE initialize_var;                   /* slot 38 (0x98) */
    INITIALIZE_VAR_BY_NAME_SERVICE initialize_var_by_name; /* slot 39 (0x9C) */
    MODULE_VAR_SERVICE lookup_var;                       /* slot 40 (0xA0): value is current on return */
} PANELS;

#define PANELS_IMPORT_ID 0x0Fu

/* One import entry: an id and the address the host fills. */
typedef struct IMPORT_ENTRY {
    uint32_t id;          /* module: PANELS_IMPORT_ID, or 0 for the terminator */
    PANELS *table;        /* host: the service table; NULL until the module is loaded */
    uint32_t reserved;    /* 0 */
} IMPORT_ENTRY;

/* The exported `ImportTable`. */
typedef struct IMPORT_TABLE {
    IMPORT_ENTRY panels;  /* {PANELS_IMPORT_ID, table, 0} */
    IMPORT_ENTRY end;     /* {0, NULL, 0} */
} IMPORT_TABLE;

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include <cstddef>
#define GAUGE_SLOT_AT(field, position) \
    static_assert(offsetof(PANELS, field) == (position) / 4 * sizeof(void *), #field " slot")
GAUGE_SLOT_AT(element_list_query, 0x60);
GAUGE_SLOT_AT(element_list_install, 0x64);
GAUGE_SLOT_AT(element_list_initialize, 0x68);
GAUGE_SLOT_AT(element_list_update, 0x6C);
GAUGE_SLOT_AT(element_list_generate, 0x70);
GAUGE_SLOT_AT(element_list_plot, 0x74);
GAUGE_SLOT_AT(element_list_erase, 0x78);
GAUGE_SLOT_AT(element_list_kill, 0x7C);
GAUGE_SLOT_AT(mouse_list_install, 0x80);
GAUGE_SLOT_AT(mouse_list_register, 0x84);
GAUGE_SLOT_AT(mouse_list_unregister, 0x88);
GAUGE_SLOT_AT(panel_window_toggle, 0x8C);
GAUGE_SLOT_AT(trigger_key_event, 0x90);
GAUGE_SLOT_AT(register_var_by_name, 0x94);
GAUGE_SLOT_AT(initialize_var, 0x98);
GAUGE_SLOT_AT(initialize_var_by_name, 0x9C);
GAUGE_SLOT_AT(lookup_var, 0xA0);
#undef GAUGE_SLOT_AT
#endif

#endif /* GAUGE_DECLARATIONS_H */
