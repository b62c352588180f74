/*
 * Forwards each reading to the current engine's clock, so an engine must be current; LocalNow
 * needs none, because it reads the static wall-clock source that all clocks share.
 */
#include "engine/time/Time.h"

#include "engine/scene/Engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().GetClock().DeltaTime(); }
float Time::FixedDeltaTime() { return Engine::Current().GetClock().FixedDeltaTime(); }
double Time::Now() { return Engine::Current().GetClock().Time(); }
double Time::RealtimeSinceStartup() { return Engine::Current().GetClock().RealtimeSinceStartup(); }
std::int64_t Time::FrameCount() { return Engine::Current().GetClock().FrameCount(); }
std::chrono::system_clock::time_point Time::LocalNow() { return Clock::Now(); }

}  // namespace engine
