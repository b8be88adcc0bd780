#pragma once
// Fairground: the platform layer and the whole game, by their own names.
#include "framework/framework.h"
#include "runtime/runtime.h"
#include "economy/economy.h"
#include "persistence/persistence.h"
#include "park_map/park_map.h"
#include "visitors/visitors.h"
