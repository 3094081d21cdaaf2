// A picture slot of the promotion lists: empty until its picture is in; one
// picture may fill several slots.
#pragma once

#include <memory>

#include "engine/media/Picture.h"

using PromotionPicture = std::shared_ptr<const engine::Picture>;
