/*
 * Checks that CheckInternet returns 0 only for a Disconnected state and -1 for every other state.
 * Each state comes from a ScriptedReachability that a ScopedReachability installs as the default
 * source for one loop pass. The second test checks that the default source is a different object
 * again once that scope ends.
 */
#include "app/web/check_internet.h"

#include <gtest/gtest.h>

namespace {

using app::NetworkState;

struct StateCase {
    NetworkState state;
    std::int16_t expected;
    const char* why;
};

TEST(CheckInternet, OnlyAReportedDisconnectionIsOffline) {
    const StateCase cases[] = {
        {NetworkState::Online, -1, "any connection is a connection"},
        {NetworkState::Site, -1, "a site connection is a connection"},
        {NetworkState::Local, -1, "a local network is a connection too"},
        {NetworkState::Unknown, -1, "a system that cannot tell must not hide the panel"},
        {NetworkState::Disconnected, 0, "the only offline report"},
    };
    for (const StateCase& c : cases) {
        // A fresh script and scope for each case, so each scope ends before the next one is
        // installed.
        app::ScriptedReachability scripted(c.state);
        app::ScopedReachability scope(scripted);
        EXPECT_EQ(app::CheckInternet(), c.expected) << c.why;
    }
}

TEST(CheckInternet, TheSystemSourceComesBackAfterAScript) {
    app::ScriptedReachability scripted(NetworkState::Disconnected);
    {
        app::ScopedReachability scope(scripted);
        EXPECT_EQ(&app::DefaultReachability(), &scripted);
    }
    EXPECT_NE(&app::DefaultReachability(), &scripted);
}

}  // namespace
