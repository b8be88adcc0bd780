#pragma once
// Fairground: the platform layer and the whole game, by their own names.
#include "runtime/runtime.h"
#include "framework/framework.h"
