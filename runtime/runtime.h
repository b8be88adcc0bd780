#pragma once
// Every public header of the platform layer.
#include "runtime/core/color.h"
#include "runtime/core/log.h"
#include "runtime/core/mathf.h"
#include "runtime/core/quaternion.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"
#include "runtime/image/texture2d.h"
#include "runtime/prefs/preference_store.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/scene.h"
