// artwork.h - everything a module's artwork description uses.
#pragma once

#include "canvas.h"
#include "colour.h"
#include "lighting.h"
#include "needle.h"
#include "parts.h"
#include "resource_pack_writer.h"
#include "scale.h"
#include "shapes.h"
#include "text.h"
