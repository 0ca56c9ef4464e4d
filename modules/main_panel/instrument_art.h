// instrument_art.h - the artwork of the main panel's engine, fuel and flight instruments.
#pragma once

#include "resource_pack_writer.h"

namespace artwork {

void describe_instrument_artwork(ResourcePack &pack);

}  // namespace artwork
