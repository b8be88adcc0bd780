#pragma once
// The scene layer: objects, components, transforms and the runtime that steps them.
#include "runtime/scene/component.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "runtime/scene/transform.h"
