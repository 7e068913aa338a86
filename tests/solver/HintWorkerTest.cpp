// The hint worker never waits for its search: a cancel, a new search and the worker's end all
// return while the search still runs, and an answer that comes after is dropped.

#include <gtest/gtest.h>

#include <thread>

#include "HintGate.h"

namespace korvel {
namespace {

std::optional<Hint> WaitForAnswer(HintWorker& worker) {
    for (int i = 0; i < 100000 && worker.Running(); ++i) {
        if (auto hint = worker.Take()) return hint;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

TEST(HintWorker, CancelReturnsWhileTheSearchRunsAndItsLateAnswerIsDropped) {
    HintWorker worker;
    auto gate = std::make_shared<HintGate>();
    worker.Start(gate->Job(SolvedHint(5)));
    ASSERT_TRUE(gate->WaitStarted());
    worker.Cancel();
    EXPECT_FALSE(gate->Ended()) << "Cancel waited for the search";
    EXPECT_FALSE(worker.Running());
    gate->Release();
    ASSERT_TRUE(gate->WaitEnded());
    EXPECT_TRUE(gate->SawCancel());
    EXPECT_FALSE(worker.Take());

    // The worker takes the next search as if nothing had happened.
    auto next = std::make_shared<HintGate>();
    worker.Start(next->Job(SolvedHint(7)));
    next->Release();
    auto hint = WaitForAnswer(worker);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->movesLeft, 7);
    EXPECT_FALSE(next->SawCancel());
}

TEST(HintWorker, ANewSearchReplacesARunningOneWithoutWaitingForIt) {
    HintWorker worker;
    auto first = std::make_shared<HintGate>(), second = std::make_shared<HintGate>();
    worker.Start(first->Job(SolvedHint(1)));
    ASSERT_TRUE(first->WaitStarted());
    worker.Start(second->Job(SolvedHint(2)));
    EXPECT_FALSE(first->Ended());
    second->Release();
    auto hint = WaitForAnswer(worker);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->movesLeft, 2);
    // The first one ends later: nothing of it comes through.
    first->Release();
    ASSERT_TRUE(first->WaitEnded());
    EXPECT_TRUE(first->SawCancel());
    EXPECT_FALSE(worker.Take());
}

TEST(HintWorker, TheWorkerEndsWhileItsSearchStillRuns) {
    auto gate = std::make_shared<HintGate>();
    {
        HintWorker worker;
        worker.Start(gate->Job(SolvedHint(3)));
        ASSERT_TRUE(gate->WaitStarted());
    }
    EXPECT_FALSE(gate->Ended());
    gate->Release();
    ASSERT_TRUE(gate->WaitEnded());
    EXPECT_TRUE(gate->SawCancel());
}

} // namespace
} // namespace korvel
