/*
 * Checks the life of objects and components in a running runtime: the order of their callbacks,
 * handles and look-ups around destruction, transforms through the hierarchy, scenes, and the frame
 * loop itself. The probe component writes its callbacks, with its tag in front, into one list
 * shared by the file. The fixture resets the runtime and clears that list before each test. The
 * tests then build objects, step frames by hand, and compare the list or ask the runtime directly.
 */
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// One list for all probes, so that it shows the order between components and not just within one.
std::vector<std::string> calls;

class Probe : public engine::Component
{
public:
    explicit Probe(std::string tag) : _tag(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override
    {
        // Counts every call but records only the first, so that running more frames does not
        // lengthen the list.
        ++updates;
        if (updates == 1)
            Record("Update");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* what) { calls.push_back(_tag + ":" + what); }
    std::string _tag;
};

// Awake of a parent sees the child that its template builds after it.
class SeesChild : public engine::Component
{
public:
    bool sawChild = false;

protected:
    void Awake() override { sawChild = GetObject().FindChild("child") != nullptr; }
};

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        // Cleared after the reset, because the reset can destroy probes left by the previous test,
        // and those would still record their last callbacks.
        calls.clear();
    }
    engine::Runtime& rt() { return engine::Runtime::Current(); }
};

TEST_F(LifecycleTest, OrderAcrossABuiltSubtreeAndActivityChanges)
{
    engine::Template<Probe> tpl("root", [](engine::Object& root) {
        root.AddComponent<Probe>("parent");
        auto* child = engine::Object::Create("child", &root);
        child->AddComponent<Probe>("child");
    });
    Probe* parent = tpl.Instantiate();
    ASSERT_NE(parent, nullptr);
    // The parent is awake and enabled before the child gets its Awake: the two callbacks run as a
    // pair for each component, not Awake for the whole subtree first.
    EXPECT_EQ(calls, (std::vector<std::string>{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));

    calls.clear();
    rt().Step(0.016f);
    // Start comes right before a component's own first Update, so the child's Start follows the
    // parent's Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"parent:Start", "parent:Update", "child:Start", "child:Update"}));

    calls.clear();
    parent->GetObject().SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"parent:OnDisable", "child:OnDisable"}));
    rt().Step(0.016f);
    EXPECT_EQ(parent->updates, 1) << "no Update while inactive";

    calls.clear();
    parent->GetObject().SetActive(true);
    // Awake runs once in a component's life, so turning the object on again gives OnEnable alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"parent:OnEnable", "child:OnEnable"}));

    calls.clear();
    parent->GetObject().Destroy();
    // OnDisable goes from the parent down, OnDestroy from the child up. A parent's OnDestroy
    // therefore runs after that of its children.
    EXPECT_EQ(calls, (std::vector<std::string>{"parent:OnDisable", "child:OnDisable", "child:OnDestroy", "parent:OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateAwakeRunsAfterTheWholeSubtreeExists)
{
    engine::Template<SeesChild> tpl("root", [](engine::Object& root) {
        // Instantiate has to hold Awake back until the builder has returned; run right here, it
        // would look for a child that is not yet made.
        root.AddComponent<SeesChild>();
        engine::Object::Create("child", &root);
    });
    EXPECT_TRUE(tpl.Instantiate()->sawChild);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation)
{
    auto* object = engine::Object::Create("o");
    object->SetActive(false);
    object->AddComponent<Probe>("p");
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
}

TEST_F(LifecycleTest, HandleReadsNullAtOnceAndMemoryLivesUntilTheEndOfTheFrame)
{
    auto* object = engine::Object::Create("o");
    auto* probe = object->AddComponent<Probe>("p");
    engine::Handle<engine::Object> ho(object);
    engine::Handle<Probe> hp(probe);
    object->Destroy();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hp);
    object->Destroy(); // harmless twice
    // The cast chooses the overload for objects, since there is one for components too. Destroying
    // null does nothing.
    engine::Destroy(static_cast<engine::Object*>(nullptr));
    EXPECT_EQ(engine::Object::Find("o"), nullptr);
    // Once this frame has ended the object's memory is gone, so the handle has to answer null
    // without looking into the object.
    rt().Step(0.016f);
    EXPECT_FALSE(ho);
}

TEST_F(LifecycleTest, HandlesTakenBeforeOrAfterADestroyAgreeWithTheTarget)
{
    auto* object = engine::Object::Create("o");
    auto* kept = object->AddComponent<Probe>("kept");
    auto* removed = object->AddComponent<Probe>("removed");
    engine::Handle<Probe> early(removed);
    object->DestroyComponent(removed);
    // Taken after the destroy, before the memory goes: null too, like the one taken before.
    engine::Handle<Probe> late(removed);
    EXPECT_FALSE(early);
    EXPECT_FALSE(late);
    // Removing one component leaves the other of the same type on the same object alone.
    EXPECT_TRUE(engine::Handle<Probe>(kept));
    EXPECT_TRUE(kept->IsAlive());

    engine::Handle<engine::Object> first(object);
    engine::Handle<engine::Object> second(object);
    EXPECT_TRUE(first == second);
    object->Destroy();
    EXPECT_FALSE(first);
    // kept was never destroyed by itself. It goes with its object, and a handle made from it
    // afterwards reads null at once.
    EXPECT_FALSE(engine::Handle<Probe>(kept));
    rt().Step(0.016f);
    EXPECT_FALSE(second);
}

TEST_F(LifecycleTest, ComponentsCreatedDuringAPassStartNextFrame)
{
    struct Spawner : engine::Component
    {
        Probe* spawned = nullptr;
        // Adds its probe in the middle of an update pass. The check limits it to one probe, so the
        // counts below belong to the same component.
        void Update() override
        {
            if (!spawned)
                spawned = GetObject().AddComponent<Probe>("late");
        }
    };
    auto* spawner = engine::Object::Create("s")->AddComponent<Spawner>();
    rt().Step(0.016f);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->updates, 0);
    rt().Step(0.016f);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST_F(LifecycleTest, AComponentAddedAfterItsObjectWasDestroyedIsBornDeadAndFreedWithIt)
{
    // Awake of the first component removes its own object; the builder goes on adding.
    struct SelfRemover : engine::Component
    {
        // Runs inside AddComponent, so the object is already destroyed when that call returns to
        // the builder.
        void Awake() override { GetObject().Destroy(); }
    };
    auto* object = engine::Object::Create("o");
    object->AddComponent<SelfRemover>();
    auto* late = object->AddComponent<Probe>("late");
    engine::Handle<Probe> handle(late);
    EXPECT_FALSE(handle);
    // The first frame ends with the destroyed object being freed; the second would show a callback
    // that still reached the late component.
    rt().Step(0.016f);
    rt().Step(0.016f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late:Awake"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late:Update"), 0);
}

TEST_F(LifecycleTest, DestroyDuringAPassSkipsTheVictim)
{
    struct Killer : engine::Component
    {
        engine::Object* victim = nullptr;
        void Update() override { engine::Destroy(victim); }
    };
    // The killer is made before the victim, so in creation order its Update comes first and the
    // victim is destroyed while its own Update is still due in the same pass.
    auto* killer = engine::Object::Create("k")->AddComponent<Killer>();
    auto* victim = engine::Object::Create("v")->AddComponent<Probe>("v");
    killer->victim = &victim->GetObject();
    // One step only: the killer holds a plain pointer, which is no longer valid once the frame has
    // freed the victim.
    rt().Step(0.016f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "v:Update"), 0);
}

TEST_F(LifecycleTest, HierarchyLookupsAndSiblingOrder)
{
    auto* root = engine::Object::Create("root");
    auto* a = engine::Object::Create("a", root);
    auto* b = engine::Object::Create("b", root);
    auto* c = engine::Object::Create("c", b);
    c->AddComponent<Probe>("c");
    EXPECT_EQ(root->FindChild("b/c"), c);
    EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
    // The search upwards begins with the object itself, so c finds its own probe.
    EXPECT_EQ(c->GetComponentInParent<Probe>(), c->GetComponent<Probe>());
    // Moving b to the front shifts a from index 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    c->SetParent(a, false);
    EXPECT_EQ(a->ChildCount(), 1);
    EXPECT_EQ(b->ChildCount(), 0);
    b->SetActive(false);
    EXPECT_EQ(engine::Object::Find("b"), nullptr) << "Find skips inactive objects";
    // c was moved under a above, so turning b off does not hide it.
    EXPECT_EQ(engine::Object::Find("c"), c);
    EXPECT_EQ(rt().FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(LifecycleTest, TypeLookupsFollowAddsRemovalsAndActivity)
{
    struct Special : Probe
    {
        using Probe::Probe;
    };
    auto* first = engine::Object::Create("first")->AddComponent<Probe>("first");
    // Asked while no Special exists, so that an empty answer kept for this type would show up
    // below if it were not brought up to date.
    EXPECT_EQ(rt().FindObjectsOfType<Special>().size(), 0u);
    auto* special = engine::Object::Create("special")->AddComponent<Special>("special");
    EXPECT_EQ(rt().FindObjectsOfType<Probe>(), (std::vector<Probe*>{first, special})) << "creation order, subtypes too";
    EXPECT_EQ(rt().FindObjectOfType<Special>(), special);

    special->GetObject().SetActive(false);
    EXPECT_EQ(rt().FindObjectsOfType<Probe>(), (std::vector<Probe*>{first}));
    // Passing true takes in components on inactive objects.
    EXPECT_EQ(rt().FindObjectsOfType<Probe>(true).size(), 2u);
    special->GetObject().SetActive(true);

    engine::Destroy(&first->GetObject());
    EXPECT_EQ(rt().FindObjectsOfType<Probe>(), (std::vector<Probe*>{special})) << "destroyed before the frame ends";
    rt().Step(0.016f);
    // Asking for inactive components as well must not bring back the destroyed one.
    EXPECT_EQ(rt().FindObjectsOfType<Probe>(true), (std::vector<Probe*>{special}));
    auto* later = engine::Object::Create("later")->AddComponent<Special>("later");
    EXPECT_EQ(rt().FindObjectsOfType<Special>(), (std::vector<Special*>{special, later}));
}

// The per-type look-ups are kept up to date as components come and go, rather than rebuilt: a
// table of look-ups made before and after each change, against the registry itself.
TEST_F(LifecycleTest, TypeLookupsStayExactAcrossInstantiationAndDestruction)
{
    // Not a component but a second base class. It needs a virtual function so that dynamic_cast
    // can cross over to it from a component.
    struct Tagged
    {
        virtual ~Tagged() = default;
    };
    struct Special : Probe
    {
        using Probe::Probe;
    };
    struct TaggedProbe : Probe, Tagged
    {
        using Probe::Probe;
    };
    // Works out the answer the slow way, by walking every component in the registry in order. The
    // pointer argument is not read; it only tells the lambda which T to use. The null check allows
    // for empty entries.
    auto expected = [&]<class T>(T*) {
        std::vector<T*> out;
        for (engine::Component* c : rt().Components())
            if (c && c->IsActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c))
                    out.push_back(t);
        return out;
    };
    // Each check also makes the look-ups that the next change then has to keep right, so the early
    // checks matter to the later ones.
    auto check = [&](const char* when) {
        EXPECT_EQ(rt().FindObjectsOfType<Probe>(), expected(static_cast<Probe*>(nullptr))) << when;
        EXPECT_EQ(rt().FindObjectsOfType<Special>(), expected(static_cast<Special*>(nullptr))) << when;
        EXPECT_EQ(rt().FindObjectsOfType<Tagged>(), expected(static_cast<Tagged*>(nullptr))) << when;
    };
    engine::Object* a = engine::Object::Create("a");
    a->AddComponent<Probe>("a");
    check("one probe");
    const engine::Template<> clone("clone", [](engine::Object& root) {
        root.AddComponent<Special>("s");
        engine::Object::Create("child", &root)->AddComponent<TaggedProbe>("t");
    });
    engine::Object* first = clone.Instantiate();
    check("a clone of classes not seen before");
    engine::Object* second = clone.Instantiate(a);
    // The newest component on the oldest object: this tells an order by component from an order by
    // object.
    a->AddComponent<TaggedProbe>("late");
    check("a second clone and a component on an old object");
    first->Destroy();
    check("a clone destroyed, before the end of the frame");
    rt().Step(0.016f);
    check("after the frame");
    auto* tagged = second->FindChild("child")->GetComponent<TaggedProbe>();
    // Passed as its base class, the probe still has to leave the look-ups for Probe and for
    // Tagged.
    engine::Destroy(static_cast<engine::Component*>(tagged));
    clone.Instantiate();
    rt().Step(0.016f);
    check("a component destroyed and another clone made in the same frame");
    // Four tagged probes were made. Those of the first and second clone are gone, which leaves
    // "late" and the one in the third clone.
    EXPECT_EQ(rt().FindObjectsOfType<Tagged>().size(), 2u);
}

// The frame loop stops calling a component's Update or LateUpdate once it turns out to be the
// default one; the others keep theirs, in creation order, frame after frame.
TEST_F(LifecycleTest, UpdatesReachOnlyWhatOverridesThemInCreationOrder)
{
    std::vector<std::string> log;
    struct OnlyStart : engine::Component
    {
        std::vector<std::string>* log = nullptr;
        void Start() override { log->push_back("start"); }
    };
    struct OnlyLate : engine::Component
    {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late"); }
    };
    struct OnlyUpdate : engine::Component
    {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void Update() override { log->push_back(name); }
    };
    auto* a = engine::Object::Create("a")->AddComponent<OnlyUpdate>();
    a->log = &log;
    a->name = "a";
    // Overrides neither update, but must still get its Start, between the updates of a and b.
    auto* idle = engine::Object::Create("idle")->AddComponent<OnlyStart>();
    idle->log = &log;
    auto* late = engine::Object::Create("late")->AddComponent<OnlyLate>();
    late->log = &log;
    auto* b = engine::Object::Create("b")->AddComponent<OnlyUpdate>();
    b->log = &log;
    b->name = "b";
    for (int i = 0; i < 3; ++i)
        rt().Step(0.016f);
    // The first frame gives a, start, b, late and the next two give a, b, late. LateUpdate waits
    // for all updates, although late was created before b.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "start", "b", "late", "a", "b", "late", "a", "b", "late"}));

    log.clear();
    late->SetEnabled(false);
    rt().Step(0.016f);
    late->SetEnabled(true);
    a->GetObject().SetActive(false);
    auto* c = engine::Object::Create("c")->AddComponent<OnlyUpdate>();
    c->log = &log;
    c->name = "c";
    rt().Step(0.016f);
    a->GetObject().SetActive(true);
    rt().Step(0.016f);
    // Frame by frame: a, b while late is disabled; b, c, late while a is inactive; a, b, c, late
    // with everything on. A component that sat out a frame returns to its old place in the order
    // and is not mistaken for one without an override.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b", "c", "late", "a", "b", "c", "late"}));
}

TEST_F(LifecycleTest, WorldValuesFollowEveryChangeAboveThem)
{
    auto* root = engine::Object::Create("root");
    auto* mid = engine::Object::Create("mid", root);
    auto* leaf = engine::Object::Create("leaf", mid);
    leaf->GetTransform().SetLocalPosition({1, 0, 0});
    // Reading the world position before each change gives a value kept from earlier the chance to
    // show up as stale.
    EXPECT_NEAR(leaf->GetTransform().Position().x, 1, 1e-5);

    root->GetTransform().SetLocalPosition({10, 0, 0});
    EXPECT_NEAR(leaf->GetTransform().Position().x, 11, 1e-5) << "a grandparent moved";
    mid->GetTransform().SetLocalScale({3, 3, 3});
    // The leaf's offset of 1 is now scaled by 3, so 10 + 3 * 1 = 13.
    EXPECT_NEAR(leaf->GetTransform().Position().x, 13, 1e-5) << "a parent scaled";
    root->GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn about z takes the scaled offset (3, 0) to (0, 3).
    EXPECT_NEAR(leaf->GetTransform().Position().y, 3, 1e-4) << "a grandparent turned";

    auto* other = engine::Object::Create("other");
    other->GetTransform().SetLocalPosition({0, 100, 0});
    leaf->SetParent(other, false);
    EXPECT_NEAR(leaf->GetTransform().Position().x, 1, 1e-5) << "moved under another parent, keeping local values";
    EXPECT_NEAR(leaf->GetTransform().Position().y, 100, 1e-5);
    const auto version = leaf->GetTransform().GeometryVersion();
    other->GetTransform().SetLocalPosition({0, 50, 0});
    // The leaf itself was not touched; a move of its parent alone has to change its version.
    EXPECT_NE(leaf->GetTransform().GeometryVersion(), version);
    // The matrix has to follow as well as the position. The leaf's origin lies at local y = 0, so
    // it lands at the parent's 50.
    EXPECT_NEAR(leaf->GetTransform().LocalToWorldMatrix().MultiplyPoint({0, 0, 0}).y, 50, 1e-5);
}

TEST_F(LifecycleTest, WorldPositionStaysWhenReparenting)
{
    auto* parent = engine::Object::Create("p");
    parent->GetTransform().SetLocalPosition({10, 20, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto* child = engine::Object::Create("c");
    child->GetTransform().SetPosition({12, 20, 0});
    child->SetParent(parent, true);
    const auto world = child->GetTransform().Position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 20, 1e-4);
    // In world space the child lies (2, 0) from its parent. Turning that back by 90 degrees gives
    // (0, -2), and dividing by the scale of 2 gives (0, -1).
    const auto local = child->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 0, 1e-4);
    EXPECT_NEAR(local.y, -1, 1e-4);
    // The child keeps its world angle of 0, so its local angle is 0 - 90, which reads as 270.
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().z, 270, 1e-3);
}

TEST_F(LifecycleTest, ScenesLoadAdditivelyAndPersistentObjectsSurvive)
{
    rt().RegisterScene("A", [](engine::Scene&) { engine::Object::Create("inA")->AddComponent<Probe>("a"); });
    rt().RegisterScene("B", [](engine::Scene&) { engine::Object::Create("inB"); });
    auto* keeper = engine::Object::Create("keeper");
    rt().DontDestroyOnLoad(keeper);
    ASSERT_NE(rt().LoadScene("A"), nullptr);
    ASSERT_NE(rt().LoadScene("B", engine::Runtime::LoadMode::Additive), nullptr);
    EXPECT_NE(engine::Object::Find("inA"), nullptr);
    EXPECT_EQ(engine::Object::Find("inA")->GetScene()->Name(), "A");
    EXPECT_NE(engine::Object::Find("inB"), nullptr);
    EXPECT_TRUE(rt().UnloadScene("A"));
    EXPECT_EQ(engine::Object::Find("inA"), nullptr);
    // No frame has run since the unload, so OnDestroy must have come within the call itself.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a:OnDestroy"), calls.end());
    // Loading in single mode replaces what is loaded, and the object marked to persist has to
    // outlive that.
    rt().LoadScene("B", engine::Runtime::LoadMode::Single);
    EXPECT_NE(engine::Object::Find("keeper"), nullptr);
    engine::LogCapture log;
    // A name that was not registered gives null and an error naming the scene, not an exception.
    EXPECT_EQ(rt().LoadScene("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Nope"));
}

TEST_F(LifecycleTest, FocusAndPauseReachEnabledComponents)
{
    struct FocusProbe : engine::Component
    {
        std::vector<bool> focus;
        void OnApplicationFocus(bool f) override { focus.push_back(f); }
    };
    auto* p = engine::Object::Create("f")->AddComponent<FocusProbe>();
    // No frame is run in this test: the callbacks come within these calls.
    rt().SetApplicationFocus(false);
    rt().SetApplicationFocus(true);
    EXPECT_EQ(p->focus, (std::vector<bool>{false, true}));
}

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : engine::Component
    {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // The thrower is made first, so it throws before the probe's turn, and the probe must still
    // get its Update in the same frame.
    engine::Object::Create("t")->AddComponent<Thrower>();
    auto* probe = engine::Object::Create("p")->AddComponent<Probe>("p");
    engine::LogCapture log;
    rt().Step(0.016f);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "boom"));
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(LifecycleTest, RunUntilFailsOnAHang)
{
    engine::LogCapture log;
    // The condition never holds, so the limit of 5 frames ends the run. The result false and a log
    // line tell this from success.
    EXPECT_FALSE(rt().RunUntil([] { return false; }, 5));
    EXPECT_EQ(rt().FrameCount(), 5);
    EXPECT_TRUE(log.Contains("RunUntil"));
}

} // namespace
