/*
 * Steps a particle system through time and checks how many particles live after play, stop, clear,
 * bursts and a particle limit. The fixture resets the runtime, then builds a root object and a
 * child object that both carry a particle system, and the tests drive them through Frames. A step
 * of 0.125 s is an exact binary fraction, so eight frames add up to exactly one second and the
 * expected counts can be worked out by hand.
 */
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

namespace
{

using engine::fx::ParticleSystem;

class ParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        root = engine::Object::Create("sparkles");
        system = root->AddComponent<ParticleSystem>();
        // Rate times lifetime gives the steady count: 50 a second, living 1 s, settle near 50.
        system->rateOverTime = 50;
        system->startLifetime = 1;
        child = engine::Object::Create("child", root)->AddComponent<ParticleSystem>();
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // Frames of 1/8 s.
    void Frames(int count) { engine::Runtime::Current().RunFrames(count, 0.125f); }

    engine::Object* root = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSystem* child = nullptr;
};

TEST_F(ParticleSystemTest, TheCountRisesWithTheRateAndFallsAfterTheLifetimeOnceStopped)
{
    system->startColor = engine::Color::Red();
    system->Play(false);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->IsEmitting());
    Frames(8);
    EXPECT_NEAR(system->ParticleCount(), 50, 1);
    EXPECT_EQ(system->Particles().front().color, engine::Color::Red());
    Frames(8); // born and dying at the same rate
    EXPECT_NEAR(system->ParticleCount(), 50, 1);

    system->Stop(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    // Half a lifetime after the stop the older half has died, so about 25 remain.
    Frames(4);
    EXPECT_GT(system->ParticleCount(), 0);
    EXPECT_LT(system->ParticleCount(), 50);
    Frames(4);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(child->IsPlaying()) << "told not to reach the children";
}

TEST_F(ParticleSystemTest, StopWithClearEmptiesAtOnceAndChildrenFollowUnlessToldNotTo)
{
    system->Play();
    EXPECT_TRUE(child->IsPlaying());
    Frames(4);
    EXPECT_GT(child->ParticleCount(), 0);
    system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_EQ(child->ParticleCount(), 0);
    EXPECT_FALSE(child->IsPlaying());

    system->Play();
    Frames(2);
    system->Clear(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_GT(child->ParticleCount(), 0);
    EXPECT_TRUE(system->IsPlaying()) << "clearing does not stop";
    EXPECT_EQ(system->PlayCount(), 2);
}

TEST_F(ParticleSystemTest, BurstsCyclesAndTheParticleLimit)
{
    system->rateOverTime = 0;
    system->looping = false;
    system->duration = 1;
    system->startLifetime = 0.6f;
    system->bursts = {{0, 5}, {0.5f, 20}};
    system->maxParticles = 12;
    system->Play(false);
    EXPECT_EQ(system->ParticleCount(), 5);
    // At 0.5 s five particles live, so 7 of the 20 fit under the limit of 12. The first five die
    // at 0.6 s, before the next frame at 0.625 s, which leaves those 7.
    Frames(4); // the second burst is cut to the limit
    EXPECT_EQ(system->ParticleCount(), 12);
    Frames(1); // the first has died
    EXPECT_EQ(system->ParticleCount(), 7);
    Frames(3);
    EXPECT_FALSE(system->IsEmitting()) << "a cycle that does not loop ends";
    EXPECT_TRUE(system->IsPlaying()) << "while its particles live";
    // At 1.125 s the second burst, born at 0.5 s, has outlived its 0.6 s; with emission over and
    // nothing alive, playing ends without a call to Stop.
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());

    system->looping = true;
    system->Play(false);
    Frames(9); // the next cycle bursts again at its start (1 s); the last cycle's particles are gone
    EXPECT_EQ(system->ParticleCount(), 5);
}

} // namespace
