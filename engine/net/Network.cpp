#include "engine/net/Network.h"

#include "engine/core/StaticState.h"

#include <atomic>

namespace engine
{

namespace
{
// Atomic because the platform may report changes from its own thread.
std::atomic<Network::Reach> g_reach{Network::Reach::ViaLocalArea};
} // namespace

Network::Reach Network::Reachability()
{
    return g_reach.load(std::memory_order_relaxed);
}

void Network::SetReachability(Reach reach)
{
    g_reach.store(reach, std::memory_order_relaxed);
}

VOR_REGISTER_STATICS("engine::Network", StaticState::Layer::Engine,
                     [] { Network::SetReachability(Network::Reach::ViaLocalArea); })

} // namespace engine
