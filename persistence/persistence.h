#pragma once
// Every public header of persistence and configuration.
#include "persistence/aes_encrypt_tool.h"
#include "persistence/app_config.h"
#include "persistence/data_group.h"
#include "persistence/data_manager.h"
#include "persistence/file_read_and_wright_helper.h"
#include "persistence/game_data_save.h"
#include "persistence/json_helper.h"
#include "persistence/md5_2.h"
#include "persistence/text_resource.h"
