#pragma once

// What nearly every piece of game code needs. Physics, navigation, drawing, widgets and sound are included by name.

#include "engine/assets/template.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/ioc/roles.h"
#include "engine/tween/tween.h"
