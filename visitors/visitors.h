#pragma once
// Every public header of the visitors.
#include "visitors/agent_move.h"
#include "visitors/lock_pos.h"
