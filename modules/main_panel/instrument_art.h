// instrument_art.h - the artwork of the main panel's engine, fuel and flight instruments.
#pragma once

#include "resource_pack_writer.h"

namespace artwork {

void describe_instrument_artwork(ResourcePack &pack);

// The faces the generator's --check looks at as the default panel shows them.
void describe_face_checks(ResourcePack &pack);

}  // namespace artwork
