// loaded_library.h - the owner of a shared object opened with dlopen, closed when it goes.
#pragma once

#include <dlfcn.h>

#include <memory>

namespace host {

struct LibraryCloser {
    void operator()(void *handle) const { dlclose(handle); }
};
using LoadedLibrary = std::unique_ptr<void, LibraryCloser>;

}  // namespace host
