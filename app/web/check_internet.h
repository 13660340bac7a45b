#pragma once

// CheckInternet: whether the system reports a connection, as the window's
// start-up asks before it loads the web panel. Only a system that reports
// itself disconnected counts as offline: local-only, site-only and unknown
// states count as connected (any connection does, and a system that cannot
// tell must not hide the panel for good). The state comes through
// Reachability, so tests can script it; the real one asks
// QNetworkInformation.

#include <cstdint>

namespace app {

enum class NetworkState { Unknown, Disconnected, Local, Site, Online };

// The rule: connected unless reported disconnected.
bool IsConnected(NetworkState state);

class Reachability {
  public:
    virtual ~Reachability();
    virtual NetworkState Current() = 0;
};

// The system's report (QNetworkInformation); Unknown when no backend loads.
class SystemReachability : public Reachability {
  public:
    NetworkState Current() override;
};

class ScriptedReachability : public Reachability {
  public:
    explicit ScriptedReachability(NetworkState state) : state(state) {}
    NetworkState Current() override { return state; }
    NetworkState state;
};

// The source in use: the system's unless one was installed.
Reachability& DefaultReachability();
// Installs `source` (not owned; null restores the system's); returns the
// one installed before.
Reachability* SetReachability(Reachability* source);

class ScopedReachability {
  public:
    explicit ScopedReachability(Reachability& source) : previous_(SetReachability(&source)) {}
    ~ScopedReachability() { SetReachability(previous_); }
    ScopedReachability(const ScopedReachability&) = delete;
    ScopedReachability& operator=(const ScopedReachability&) = delete;

  private:
    Reachability* previous_;
};

// A 16-bit truth value: -1 (True) when connected, 0 otherwise.
std::int16_t CheckInternet();

}  // namespace app
