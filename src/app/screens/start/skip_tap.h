#pragma once
// The way on for a child who has seen the start before: on a start after the first, a tap
// anywhere on the intro or the title goes straight on to the start menu.
#include <functional>
#include <initializer_list>

#include "app/app.h"
#include "engine/display/node.h"

namespace app {

/// On a start after the first: a clear rect over the whole visible area at the bottom of
/// `view` whose first tap runs `skip` (later taps do nothing). Null on the first start.
eng::RectPtr newSkipTap(App& app, eng::Group& view, std::function<void()> skip);

/// Fades the sounds on `channels` out over a few frames and stops them, leaving each
/// channel at full volume for whatever plays on it next. A channel that has finished is
/// left alone.
void fadeOutAndStop(App& app, std::initializer_list<int> channels);

}  // namespace app
