/*
 * Follows the loading screen from app start through showing and hiding. Boot loads the start scene
 * and runs its first frame; the frame after that brings up the six app scenes. Fades advance only
 * as the runtime is stepped, so tests sample the canvas group midway and again after the end. Tap
 * blocking changes at the call itself, while the screen reader is paused or resumed only when a
 * fade completes.
 */
#include "ShellFixture.h"

#include "game/shell/Scenes.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using Controller::LoaderController;
using Controller::Scenes;

namespace
{

class LoaderControllerTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Scenes::RegisterAll();
    }

    // Loads the start scene as the app does and runs its first frame.
    LoaderController* Boot()
    {
        RT().LoadScene(Scenes::Start, engine::Runtime::LoadMode::Single);
        RT().Step(1.0f / 60);
        return LoaderController::GetLoader();
    }

    // Keeps the runtime's own order, so the result can be compared with the expected load order.
    // The start scene is left out because it is up before the loader does its work.
    std::vector<std::string> LoadedAppScenes() const
    {
        std::vector<std::string> names;
        for (engine::Scene* scene : engine::Runtime::Current().Scenes())
            if (scene->Name().starts_with("Scenes/") && scene->Name() != Scenes::Start)
                names.push_back(scene->Name());
        return names;
    }
};

TEST_F(LoaderControllerTest, LayoutFollowsTheScreenRatio)
{
    struct Case
    {
        int width, height;
        bool phone;
    };
    // The cases pin the limit at a width-to-height ratio of 0.6: 1080/1800 is exactly 0.6 and
    // gives the tablet layout, 1079/1800 is just under it and gives the phone one. A height of 0
    // must not break the calculation and counts as a phone.
    for (const Case c : {Case{1080, 1920, true}, Case{1536, 2048, false}, Case{1080, 1800, false},
                         Case{1079, 1800, true}, Case{720, 1280, true}, Case{2048, 1536, false}, Case{100, 0, true}})
        EXPECT_EQ(LoaderController::UsesPhoneLayout(c.width, c.height), c.phone) << c.width << "x" << c.height;
}

TEST_F(LoaderControllerTest, StartShowsTheArtOfItsLayout)
{
    for (const bool phone : {true, false})
    {
        engine::Runtime::Reset();
        ResetAll();
        Scenes::RegisterAll();
        // Has to come after ResetAll, which restores the default screen size, and before Boot,
        // where the loader picks its layout.
        engine::ui::Screen::SetSize(phone ? 1080 : 1536, phone ? 1920 : 2048);
        LoaderController* loader = Boot();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->mobileImage->GetObject().ActiveSelf(), phone);
        EXPECT_EQ(loader->loadIconRectMobile->GetObject().ActiveSelf(), phone);
        EXPECT_EQ(loader->tabletImage->GetObject().ActiveSelf(), !phone);
        EXPECT_EQ(loader->loadIconRectTablet->GetObject().ActiveSelf(), !phone);
        EXPECT_EQ(LoaderController::ActiveLoader(),
                  phone ? loader->loadIconRectMobile.Get() : loader->loadIconRectTablet.Get());
        EXPECT_EQ(loader->GetObject().GetScene(), &RT().PersistentScene());
        EXPECT_FLOAT_EQ(loader->canvasGroup->Alpha(), 1); // the app opens on the splash
    }
}

TEST_F(LoaderControllerTest, TheSixScenesComeUpInOneFrameInOrderAfterTheFirstFrame)
{
    std::vector<std::pair<std::string, long long>> loads;
    // Registers recorders under the same names as the builders from SetUp. The name is captured by
    // value because the loop variable is gone by the time the scene loads.
    for (const auto& name : LoaderController::SceneNames())
        RT().RegisterScene(name, [&loads, name](engine::Scene&) { loads.emplace_back(name, engine::Time::FrameCount()); });

    Boot();
    EXPECT_TRUE(loads.empty()); // nothing during the start scene's first frame
    RT().Step(1.0f / 60);
    const std::vector<std::string> expected{"Scenes/Error",    "Scenes/Framework",      "Scenes/Lobby",
                                            "Scenes/LoadLevel", "Scenes/DailyChallenge", "Scenes/Coaching"};
    // Fatal on purpose: the loop indexes `expected` by the size of `loads`.
    ASSERT_EQ(loads.size(), expected.size());
    for (std::size_t i = 0; i < loads.size(); ++i)
    {
        EXPECT_EQ(loads[i].first, expected[i]);
        EXPECT_EQ(loads[i].second, loads[0].second); // all in one frame
    }
    EXPECT_EQ(LoadedAppScenes(), expected);
    RT().RunFrames(3);
    EXPECT_EQ(loads.size(), expected.size()); // once only
}

TEST_F(LoaderControllerTest, TheRegisteredBuildersBringUpTheErrorScreen)
{
    Boot();
    RT().RunFrames(2);
    EXPECT_EQ(LoadedAppScenes().size(), 6u);
    EXPECT_NE(Controller::ErrorController::GetErrorController(), nullptr);
}

TEST_F(LoaderControllerTest, HideLetsTapsThroughAtOnceWhileStillFading)
{
    LoaderController* loader = Boot();
    auto& reader = engine::access::ScreenReader::Instance();
    reader.SetEnabled(true);
    reader.Pause();

    // The reader was paused by hand above, so the later checks show that hiding resumes it, and
    // does so only once the fade is over: still paused at 0.2 seconds, resumed by 0.6.
    loader->HideLoader();
    EXPECT_FALSE(loader->canvasGroup->BlocksRaycasts());
    RT().RunFor(0.2);
    EXPECT_GT(loader->canvasGroup->Alpha(), 0.0f);
    EXPECT_LT(loader->canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(reader.IsPaused());
    RT().RunFor(0.4);
    EXPECT_FLOAT_EQ(loader->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(reader.IsPaused());
}

TEST_F(LoaderControllerTest, ShowSaysLoadingBlocksAtOnceAndPausesTheReaderWhenUp)
{
    std::vector<std::string> spoken;
    qor::Objects::Controllers::SpeechHelper::TextSpoken = [&spoken](const std::string& text)
    { spoken.push_back(text); };
    LoaderController* loader = Boot();
    // The app opens with the loader visible, so it is hidden first and the show below has a real
    // fade to run.
    loader->HideLoader();
    RT().RunFor(0.6);
    auto& reader = engine::access::ScreenReader::Instance();
    reader.SetEnabled(true);
    // A rate other than 1 is needed to see that ShowLoader sets it back to 1 for its announcement.
    reader.SetSpeechRate(2);

    loader->ShowLoader();
    EXPECT_TRUE(loader->canvasGroup->BlocksRaycasts());
    EXPECT_EQ(spoken, std::vector<std::string>{"Loading"});
    EXPECT_FLOAT_EQ(reader.SpeechRate(), 1);
    // The fade is still running after 0.25 seconds, so the reader is active; by 0.6 seconds it has
    // completed and paused the reader.
    RT().RunFor(0.25);
    EXPECT_FALSE(reader.IsPaused());
    RT().RunFor(0.35);
    EXPECT_FLOAT_EQ(loader->canvasGroup->Alpha(), 1);
    EXPECT_TRUE(reader.IsPaused());

    // Hiding straight after showing: the show's completion must not pause the reader later.
    loader->ShowLoader();
    // Hiding has to cancel the pending show. If the show's completion still ran, it could pause
    // the reader again after the hide had resumed it, leaving the game silent with no loader on
    // screen.
    loader->HideLoader();
    RT().RunFor(0.6);
    EXPECT_FALSE(reader.IsPaused());
    EXPECT_FLOAT_EQ(loader->canvasGroup->Alpha(), 0);
}

TEST_F(LoaderControllerTest, TheIconKeepsSpinning)
{
    Boot();
    engine::ui::RectTransform* icon = LoaderController::ActiveLoader();
    ASSERT_NE(icon, nullptr);
    RT().RunFor(0.5);
    const float quarter = icon->LocalEulerAngles().z;
    RT().RunFor(2.0); // past the first turn
    const float later = icon->LocalEulerAngles().z;
    EXPECT_NE(quarter, 0.0f);
    // Two seconds must be a whole number of turns, so both angles agree within 8 degrees. The
    // added 720 keeps the argument positive, because fmod takes the sign of its first argument.
    EXPECT_NEAR(std::fmod(later - quarter + 720.0f, 360.0f), 0.0f, 8.0f) << quarter << " " << later;
    // Still tweening after 2.5 seconds, so the spin repeats and does not stop after one turn.
    EXPECT_TRUE(engine::Tweens::IsTweening(icon));
}

TEST_F(LoaderControllerTest, ALoaderWithNothingWiredStillLoadsTheScenes)
{
    auto* loader = engine::Object::Create("Bare Loader")->AddComponent<LoaderController>();
    // The first frame starts the loader and the second loads the scenes, the same timing as with
    // the full start scene.
    RT().RunFrames(2);
    loader->ShowLoader();
    loader->HideLoader();
    RT().RunFor(1.0);
    // With no icon wired for either layout there is nothing to spin, and callers of ActiveLoader
    // must expect null.
    EXPECT_EQ(LoaderController::ActiveLoader(), nullptr);
    EXPECT_EQ(LoadedAppScenes().size(), 6u);
}

} // namespace
