/*
 * Exercises event registration and log capture. Handlers are registered under a receiver, and
 * removal has to find the same receiver and method again, one registration at a time, even while
 * the event is being raised. Captures nest: the innermost one receives the lines until its scope
 * ends, and then the outer one goes on.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Listener {
    int a = 0, b = 0;
    void OnA(int v) { a += v; }
    void OnB(int v) { b += v; }
};

TEST(Event, RemoveTakesTheRegistrationOfTheSameReceiverAndOperation) {
    Event<int> e;
    Listener x, y;
    e.Add(&x, &Listener::OnA);
    e.Add(&x, &Listener::OnB);
    e.Add(&y, &Listener::OnA);
    // x keeps its OnB and y its OnA, so neither half of the pair is enough for a match.
    e.Remove(&x, &Listener::OnA);
    e.Invoke(2);
    EXPECT_EQ(x.a, 0);
    EXPECT_EQ(x.b, 2);
    EXPECT_EQ(y.a, 2);
    e.Remove(&y, &Listener::OnB); // never added: nothing happens
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, DoubleRegistrationNeedsDoubleRemoval) {
    Event<int> e;
    Listener x;
    e.Add(&x, &Listener::OnA);
    e.Add(&x, &Listener::OnA);
    e.Invoke(1);
    EXPECT_EQ(x.a, 2);
    e.Remove(&x, &Listener::OnA);
    e.Invoke(1);
    EXPECT_EQ(x.a, 3);
}

TEST(Event, HandlersMayRemoveThemselvesWhileRaised) {
    Event<> e;
    int calls = 0;
    int tag = 0;
    // The lambda is removed by its receiver alone, and the address of tag serves only as that key.
    e.Add(&tag, [&] {
        ++calls;
        e.Remove(&tag);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    Event<float> empty;
    empty.Invoke(0.5f); // no handlers: nothing
}

TEST(Log, CaptureKeepsExactLinesByLevelAndNests) {
    LogCapture outer;
    Log::Warning("outer");
    {
        LogCapture inner;
        Log::Error("inner error");
        Log::Info("inner info");
        EXPECT_EQ(inner.Errors(), std::vector<std::string>{"inner error"});
        EXPECT_EQ(inner.Infos(), std::vector<std::string>{"inner info"});
    }
    Log::Warning("outer again");
    EXPECT_EQ(outer.Warnings(), (std::vector<std::string>{"outer", "outer again"}));
    EXPECT_TRUE(outer.Errors().empty());
}

} // namespace
