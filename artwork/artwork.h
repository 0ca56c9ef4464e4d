// artwork.h - everything a module's artwork description uses.
#pragma once

#include "artwork/canvas.h"
#include "artwork/colour.h"
#include "artwork/lighting.h"
#include "artwork/needle.h"
#include "artwork/parts.h"
#include "artwork/resource_pack_writer.h"
#include "artwork/scale.h"
#include "artwork/shapes.h"
#include "artwork/text.h"
