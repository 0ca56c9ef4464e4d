// page_files.h - the page's files, built into the program.
#pragma once

#include <string_view>

namespace host {

struct PageFile {
    std::string_view path;  // as requested: "/", "/panel.js", ...
    std::string_view content_type;
    std::string_view body;
};

// The file for a request path (query already cut off), or null: a lookup in a fixed table.
const PageFile *find_page_file(std::string_view path);

}  // namespace host
