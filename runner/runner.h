#pragma once
// Every public header of the runner mode's level composition.
#include "runner/level_group.h"
#include "runner/level_group_creator.h"
#include "runner/level_group_path.h"
#include "runner/level_move_path.h"
