/*
 * Splits tokens at kDirect: lower numbers index a table, the rest use a map and a set of pins. A
 * pin overwrites the value and blocks update; freeing it keeps the pinned value until the next
 * update. A token never set reads as 0.
 */
#include "core/tokens.h"

namespace host {

double TokenStore::get(uint32_t token) const {
    if (token < kDirect) return direct_[token].value;
    auto it = values_.find(token);
    return it == values_.end() ? 0.0 : it->second;
}

bool TokenStore::pinned(uint32_t token) const {
    return token < kDirect ? direct_[token].pinned : pinned_.count(token) != 0;
}

void TokenStore::update(uint32_t token, double value) {
    if (token < kDirect) {
        if (!direct_[token].pinned) direct_[token].value = value;
    } else if (!pinned(token)) {
        values_[token] = value;
    }
}

void TokenStore::pin(uint32_t token, double value) {
    if (token < kDirect) {
        direct_[token] = {value, true};
        return;
    }
    pinned_.insert(token);
    values_[token] = value;
}

void TokenStore::free(uint32_t token) {
    if (token < kDirect) direct_[token].pinned = false;
    else pinned_.erase(token);
}

}  // namespace host
