#include "serve/page_files.h"

#include <array>

// The files, each between two symbols of page_files.S (made by page_files.cmake).
extern "C" const char page_index_html[], page_index_html_end[];
extern "C" const char page_panel_js[], page_panel_js_end[];
extern "C" const char page_panel_css[], page_panel_css_end[];

namespace host {

const PageFile *find_page_file(std::string_view path) {
    static const std::array<PageFile, 4> files = {{
        {"/", "text/html; charset=utf-8", {page_index_html, size_t(page_index_html_end - page_index_html)}},
        {"/index.html", "text/html; charset=utf-8", {page_index_html, size_t(page_index_html_end - page_index_html)}},
        {"/panel.js", "text/javascript; charset=utf-8", {page_panel_js, size_t(page_panel_js_end - page_panel_js)}},
        {"/panel.css", "text/css; charset=utf-8", {page_panel_css, size_t(page_panel_css_end - page_panel_css)}},
    }};
    for (const PageFile &f : files)
        if (f.path == path) return &f;
    return nullptr;
}

}  // namespace host
