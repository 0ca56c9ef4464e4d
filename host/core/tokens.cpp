#include "tokens.h"

namespace host {

double TokenStore::get(uint32_t token) const {
    auto it = values_.find(token);
    return it == values_.end() ? 0.0 : it->second;
}

void TokenStore::update(uint32_t token, double value) {
    if (!pinned(token)) values_[token] = value;
}

void TokenStore::pin(uint32_t token, double value) {
    pinned_.insert(token);
    values_[token] = value;
}

void TokenStore::free(uint32_t token) { pinned_.erase(token); }

}  // namespace host
