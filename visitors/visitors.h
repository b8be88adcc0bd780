#pragma once
// Every public header of the visitors.
#include "visitors/lock_pos.h"
