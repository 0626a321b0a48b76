#pragma once

#include "support/Pixels.h"
#include "support/common/Canvases.h"
#include "support/common/Gestures.h"
