#include "serve/page_files.h"

#include <array>

// The files, each between two symbols of page_files.S (made by page_files.cmake).
#define PAGE_FILE(symbol) extern "C" const char page_##symbol[], page_##symbol##_end[];
PAGE_FILE(index_html)
PAGE_FILE(panel_css)
PAGE_FILE(panel_js)
PAGE_FILE(layout_js)
PAGE_FILE(targets_js)
PAGE_FILE(windows_js)
PAGE_FILE(pictures_js)
PAGE_FILE(fingers_js)
PAGE_FILE(learning_js)
#undef PAGE_FILE

namespace host {

const PageFile *find_page_file(std::string_view path) {
    constexpr std::string_view html = "text/html; charset=utf-8", css = "text/css; charset=utf-8",
                               js = "text/javascript; charset=utf-8";
#define BODY(symbol) std::string_view(page_##symbol, size_t(page_##symbol##_end - page_##symbol))
    static const std::array<PageFile, 10> files = {{
        {"/", html, BODY(index_html)},
        {"/index.html", html, BODY(index_html)},
        {"/panel.css", css, BODY(panel_css)},
        {"/panel.js", js, BODY(panel_js)},
        {"/layout.js", js, BODY(layout_js)},
        {"/targets.js", js, BODY(targets_js)},
        {"/windows.js", js, BODY(windows_js)},
        {"/pictures.js", js, BODY(pictures_js)},
        {"/fingers.js", js, BODY(fingers_js)},
        {"/learning.js", js, BODY(learning_js)},
    }};
#undef BODY
    for (const PageFile &f : files)
        if (f.path == path) return &f;
    return nullptr;
}

}  // namespace host
