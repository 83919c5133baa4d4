#pragma once

namespace engine
{

// The device's view of its internet connection. The platform layer sets it; tests set it directly.
class Network
{
public:
    enum class Reach
    {
        NotReachable,
        ViaCarrier,
        ViaLocalArea
    };

    static Reach Reachability();
    static void SetReachability(Reach reach);
    static bool IsReachable() { return Reachability() != Reach::NotReachable; }
};

} // namespace engine
