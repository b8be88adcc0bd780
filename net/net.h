#pragma once
// Every public header of the socket client.
#include "net/apis.h"
#include "net/chat_request.h"
#include "net/chat_socket.h"
#include "net/client_request.h"
#include "net/client_response.h"
#include "net/custom_socket.h"
#include "net/custom_socket11.h"
#include "net/frame_reader.h"
#include "net/socket_event_handle.h"
#include "net/state_object.h"
