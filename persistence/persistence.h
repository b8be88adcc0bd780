#pragma once
// Every public header of persistence and configuration.
#include "persistence/aes_encrypt_tool.h"
#include "persistence/game_data_save.h"
#include "persistence/md5_2.h"
