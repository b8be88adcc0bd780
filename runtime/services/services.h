#pragma once
// Every public header of the outside clients.
#include "runtime/services/analytics_client.h"
#include "runtime/services/client_event_log.h"
#include "runtime/services/platform_clients.h"
#include "runtime/services/remote_config.h"
#include "runtime/services/social_client.h"
