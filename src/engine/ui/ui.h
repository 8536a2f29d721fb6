#pragma once

// The whole widget toolkit. content/panels/README.md describes it as content.

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
