#pragma once
// The overlay model and the camera.
#include "runtime/ui/button.h"
#include "runtime/ui/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/click_event.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_size.h"
#include "runtime/ui/screen.h"
#include "runtime/ui/selectable.h"
#include "runtime/ui/selectable_clicks.h"
#include "runtime/ui/sprite.h"
#include "runtime/ui/text_label.h"
