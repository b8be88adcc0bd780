#pragma once
// Every public header of the splash screen and scene loading.
#include "scene_flow/logo_splash.h"
#include "scene_flow/scene_change.h"
#include "scene_flow/scene_change_button.h"
