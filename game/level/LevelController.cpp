/*
 * Runs one puzzle of a level, from setting it up to moving on to the next. InitScene prepares the
 * puzzle through CleanLevel, and LoadScene then shows it, or leaves for the lobby if _puzzleReady
 * was not set. The wheel sends each submitted word to CheckUserSelection, and the grid reports
 * shown words to WordShown, which starts the ending once the grid is complete. The ending plays
 * the banner, posts the result in CompleteLevelTask and calls GameEnd; an open daily-prize panel
 * holds the post back until it closes. Words are stored and compared in lower case, and progress
 * lives in the persistent storedGame.
 */
#include "game/level/LevelController.h"

#include "game/data/Communication.h"
#include "game/data/DataManager.h"
#include "game/data/GameEndData.h"
#include "game/data/GameEndInfo.h"
#include "game/data/GameEndResponse.h"
#include "game/data/GameEndpoints.h"
#include "game/data/IdfaParameters.h"
#include "game/data/LevelInfo.h"
#include "game/level/BonusWordCounter.h"
#include "game/level/GameEndAwards.h"
#include "game/level/HintButton.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/level/LevelSound.h"
#include "game/level/ShuffleButton.h"
#include "game/level/ThemeWordFound.h"
#include "game/level/WellDone.h"
#include "game/level/WordGridController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/widgets/LayeredText.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/json/Record.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Controller
{

namespace
{

using PersistentData::GameEndInfo;
using PersistentData::LevelInfo;

// Counts characters, not bytes: "été" is 3 letters although it takes 5 bytes. Points, delays and
// the minimum word length all rest on this count.
int LetterCount(const std::string& word)
{
    return static_cast<int>(engine::text::Utf8::Decode(word).size());
}

// Uses the same culture as the wheel's LowerDisplayText. With two different cultures equal words
// could stop matching, as with the Turkish dotless i.
std::string Lower(const std::string& word)
{
    return engine::Culture::Invariant().ToLower(word);
}

bool Contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Each -= is taken to remove one registration, so it repeats until the count stops falling. With
// three handlers, two of them this one, the count goes 3, 2, 1 and a last pass that removes
// nothing ends the loop. Starting one above the count makes sure the first pass runs.
template <class... Args>
void RemoveEvery(engine::Event<Args...>& event, const engine::EventHandler<Args...>& handler)
{
    for (int before = event.Count() + 1; event.Count() < before;)
    {
        before = event.Count();
        event -= handler;
    }
}

// Replacing instead of adding keeps repeated calls from stacking actions on one button. It also
// drops any listener that was added elsewhere.
void ReplaceListeners(engine::ui::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

void SetGroup(engine::access::AccessibleGroupRoot* group, bool on)
{
    if (group)
        group->SetEnabled(on);
}

// Grows by 0.2 for each letter away from three: 3 letters give 0, 5 give 0.4, and the absolute
// value turns a 2-letter word into 0.2 instead of a negative delay.
float AwardDelay(int length)
{
    return std::fabs(static_cast<float>(length - 3) * 0.2f);
}

} // namespace

// --- life cycle --------------------------------------------------------------------------------------

void LevelController::Start()
{
    BaseGameController::Start();
    // Asked only for a root object; a child lives and goes with its parent.
    if (!GetObject().Parent())
        engine::Runtime::Current().DontDestroyOnLoad(&GetObject());
    _levelController = this;
    // Promo boosters won through the host's transaction popup go to the buttons.
    QorFrameworkController::PromoBoostersEarned = [](bool hints, int amount) {
        // The controller is looked up when the callback runs instead of being captured, so the
        // boosters go to whichever one is current at that time.
        LevelController* level = GetScene();
        if (!level)
            return;
        if (hints && level->hintButton)
            level->hintButton->StartTask(level->hintButton->UserEarnedHintsFromPromo(amount));
        else if (!hints && level->shuffleButton)
            level->shuffleButton->StartTask(level->shuffleButton->UserEarnedShufflesFromPromo(amount));
    };

    if (qor::Qor::DebugAPI::CreateGroup(DebugGroupName))
    {
        qor::Qor::DebugAPI::CreateButtonTool([this] { StartCompleteLevel(); }, "Complete Game", DebugGroupName, true);
        qor::Qor::DebugAPI::SetGroupActive(DebugGroupName, false);
    }
}

void LevelController::OnDestroy()
{
    // These events are static and outlive the controller, so a handler left on them would be
    // called on a destroyed object. The resume handler on the next line is not covered by
    // UnsubscribeDailyPrize and is removed separately.
    UnsubscribeDailyPrize();
    RemoveEvery(qor::Qor::DailyPrizeSwivelClosed, engine::Bind(this, &LevelController::StartLevelCompleteCo));
    // Only the current controller clears the shared pointer and the callback. If another has
    // started in the meantime, both already belong to it.
    if (_levelController == this)
    {
        _levelController = nullptr;
        QorFrameworkController::PromoBoostersEarned = nullptr;
    }
    BaseGameController::OnDestroy();
}

// --- set-up ------------------------------------------------------------------------------------------

void LevelController::InitScene()
{
    BaseGameController::InitScene();
    HideConfirmScreen();
    if (wellDoneAnimation)
        wellDoneAnimation->ResetScreen();
    // Nothing to show until a current level's puzzle is set up (LoadScene then leaves for the lobby).
    _puzzleReady = false;
    if (LevelInfo::CurrentLevel > 0 && !LevelInfo::CurrentLevelCode.empty())
        CleanLevel();
    if (shuffleButton)
        shuffleButton->Init(this);
    if (hintButton)
        hintButton->Init(this);
    SceneLoaded = true;
}

// Returns false when the level has no such puzzle. The word lists are then empty and _puzzleReady
// stays false, which sends LoadScene to the lobby.
bool LevelController::CleanLevel()
{
    auto& stored = Utils::DataManager::GetPersistentData();
    _themeWords.clear();
    _bonusWords.clear();
    _bonusWordsFound.clear();
    _puzzleReady = false;

    // Saved progress is resumed only if it belongs to this level and puzzle. This has to happen
    // before the score and the bonus words are restored below, or they would come from another
    // game.
    if (stored.storedGame.levelNumber != LevelInfo::CurrentLevel ||
        stored.storedGame.gameNumber != LevelInfo::CurrentUserPuzzle)
    {
        // In memory only: the first find writes it.
        PersistentData::LocalGameData fresh;
        fresh.gameNumber = LevelInfo::CurrentUserPuzzle;
        fresh.levelNumber = LevelInfo::CurrentLevel;
        stored.storedGame = std::move(fresh);
    }

    const auto found = LevelInfo::Puzzles.find(LevelInfo::CurrentUserPuzzle);
    if (found == LevelInfo::Puzzles.end())
    {
        engine::Log::Warning("No puzzle " + std::to_string(LevelInfo::CurrentUserPuzzle) + " in level " +
                             std::to_string(LevelInfo::CurrentLevel));
        return false;
    }
    const Objects::PuzzleContent& puzzle = found->second.content;
    if (bgImage)
        bgImage->SetTexture(engine::ui::ToUiTexture(LevelInfo::BackgroundTexture));

    // The grid reports shown words through this callback, so WordShown, not CheckUserSelection,
    // awards the points for theme words.
    if (wordGrid)
        wordGrid->Init(puzzle.theme_words, [this](const std::string& word) { WordShown(word); });

    if (auto* header = headerInfoDisplay.Get())
    {
        header->InitForLoadLevel([this] { ConfirmBackToLobby(); }, "LEVEL " + std::to_string(LevelInfo::CurrentLevel),
                                 std::to_string(LevelInfo::CurrentUserPuzzle) + " / " +
                                     std::to_string(LevelInfo::Puzzles.size()));
    }

    // Starts at 3 and can only fall: one 2-letter word lowers it to 2, while a puzzle whose
    // shortest word has 4 letters keeps 3.
    int minimumLength = 3;
    for (const auto& theme : puzzle.theme_words)
    {
        _themeWords.push_back(Lower(theme.word));
        engine::Log::Info("theme word: " + _themeWords.back());
        minimumLength = std::min(minimumLength, LetterCount(_themeWords.back()));
    }
    for (const auto& bonus : puzzle.bonus_words)
    {
        _bonusWords.push_back(Lower(bonus));
        minimumLength = std::min(minimumLength, LetterCount(_bonusWords.back()));
    }

    // Comes after both word loops because the wheel needs the finished minimum length.
    if (auto* wheel = GetLetterContainer())
        wheel->Init(this, puzzle.letters, minimumLength, true);

    const auto& game = stored.storedGame;
    engine::Log::Info("Bonus words count: " + std::to_string(game.bonusWords.size()));
    // The score is worked out again from the saved words instead of being stored: "cat" and
    // "house" make 8 letters, so the header starts at 8 times PointsPerLetter.
    int letters = 0;
    for (const auto& word : game.themeWords)
        letters += LetterCount(word);
    for (const auto& word : game.bonusWords)
        letters += LetterCount(word);
    if (auto* header = headerInfoDisplay.Get())
        header->AutofillPoints(letters * LevelInfo::PointsPerLetter);

    // This is a copy. A bonus word found later has to be added both here and, through
    // SaveLevelWord, to the stored game.
    _bonusWordsFound = game.bonusWords;
    if (bonusWordCounter)
        bonusWordCounter->Init(static_cast<std::int32_t>(_bonusWordsFound.size()));
    _puzzleReady = true;
    return true;
}

// --- showing -----------------------------------------------------------------------------------------

void LevelController::SubscribeDailyPrize()
{
    // Once, however often the scene is shown; while the panel is open its close handler stands in.
    if (_dailyPrizeOpen)
        return;
    const auto pause = engine::Bind(this, &LevelController::PauseLevelComplete);
    RemoveEvery(qor::Qor::DailyPrizeSwivelOpened, pause);
    qor::Qor::DailyPrizeSwivelOpened += pause;
}

// Removes both handlers, since which one is registered depends on whether the panel is open at the
// moment.
void LevelController::UnsubscribeDailyPrize()
{
    RemoveEvery(qor::Qor::DailyPrizeSwivelOpened, engine::Bind(this, &LevelController::PauseLevelComplete));
    RemoveEvery(qor::Qor::DailyPrizeSwivelClosed, engine::Bind(this, &LevelController::UnpauseLevelComplete));
}

void LevelController::LoadScene()
{
    if (!_puzzleReady)
    {
        engine::Log::Warning("No puzzle to play: back to the lobby");
        BackToLobby();
        return;
    }
    SubscribeDailyPrize();
    TrackGameStart(LevelInfo::CurrentLevel, LevelInfo::CurrentUserPuzzle);
    PlayBgMusic(LevelInfo::BackgroundMusic);
    ShowSplash();
    QorFrameworkController* host = QorFrameworkController::GetFramework();
    if (host)
        host->SetCurrentScene(VorbalinaScenes::LevelGame);
    BaseGameController::LoadScene();

    // Tested for equality, so each request is made only at that exact count. CompleteLevelTask
    // raises the count after each finished game; showing the scene again before then repeats the
    // request.
    const int played = Utils::DataManager::GetPersistentData().idfaProgress.gamesPlayed;
    if (host)
    {
        if (played == PersistentData::IdfaParameters::firstVisitPlays)
            host->CheckPtt(1);
        else if (played == PersistentData::IdfaParameters::secondVisitPlays)
            host->CheckPtt(2);
    }
}

void LevelController::ShowSplash()
{
    auto& stored = Utils::DataManager::GetPersistentData();
    const int level = LevelInfo::CurrentLevel;
    // No splash on level 1, without downloaded art, or for a level listed as already viewed.
    const bool skip = level < 2 || !LevelInfo::SplashBackgroundTexture ||
                      std::find(stored.levelSplashViewed.begin(), stored.levelSplashViewed.end(), level) !=
                          stored.levelSplashViewed.end();
    if (skip)
    {
        qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::Partial, true);
        SetGroup(splashScreenGroupRoot, false);
        if (splashCanvas)
        {
            splashCanvas->SetAlpha(0);
            // An invisible canvas would still catch touches meant for the puzzle, so setting alpha
            // to 0 is not enough.
            splashCanvas->SetBlocksRaycasts(false);
        }
        return;
    }

    if (LevelInfo::LevelEndChestCollected)
        qor::Qor::RequestAppReview();
    ReplaceListeners(splashButton, [this] { FadeOutSplash(); });
    qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::None, false);
    // Recorded and saved before the splash is dismissed, so leaving the game while it is showing
    // does not bring it back next time.
    stored.levelSplashViewed.push_back(level);
    Utils::DataManager::SavePersistentData(stored);

    SetGroup(splashScreenGroupRoot, true);
    if (splashCanvas)
    {
        // A fade-out still running from an earlier showing would go on lowering the alpha set on
        // the next line.
        engine::Tweens::Kill(splashCanvas);
        splashCanvas->SetAlpha(1);
        splashCanvas->SetBlocksRaycasts(true);
    }
    // A reference to the static itself, not a copy, so every use must come before it is set to
    // null at the end of the method.
    const auto& texture = LevelInfo::SplashBackgroundTexture;
    if (splashBgImage)
        splashBgImage->SetTexture(engine::ui::ToUiTexture(texture));
    // The height check guards the division, and the casts keep it from being done in integers:
    // 1080 by 1920 gives 0.5625, not 0.
    if (splashBgAspect && texture->Height() > 0)
        splashBgAspect->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));

    if (splashRectTransform && splashBgImage && splashBgGradient)
    {
        auto* pictureRect = splashBgImage->GetRectTransform();
        // The gradient fills the height the picture leaves free: a splash 2000 high with a picture
        // of 1400 gives it 600. If the picture is as tall as the splash or taller, the gradient is
        // left as it is.
        const float h = splashRectTransform->Height() - (pictureRect ? pictureRect->Height() : 0.0f);
        if (h > 0)
        {
            if (auto* gradientRect = splashBgGradient->GetRectTransform())
                gradientRect->SetSizeDelta({gradientRect->SizeDelta().x, h});
            // The colours go onto a clone, so other images using the same material keep theirs.
            auto material = splashBgGradient->GetMaterial() ? splashBgGradient->GetMaterial()->Clone()
                                                            : std::make_shared<engine::ui::Material>("Splash Gradient");
            material->SetColor(TopLeftColor, LevelInfo::SplashGradientTop);
            material->SetColor(TopRightColor, LevelInfo::SplashGradientTop);
            material->SetColor(BottomLeftColor, LevelInfo::SplashGradientBottom);
            material->SetColor(BottomRightColor, LevelInfo::SplashGradientBottom);
            splashBgGradient->SetMaterial(std::move(material));
        }
    }
    if (splashLevelNumber)
        splashLevelNumber->Init(std::to_string(level));
    // Once per download of the level's art.
    LevelInfo::SplashBackgroundTexture = nullptr;
}

void LevelController::FadeOutSplash()
{
    SetGroup(splashScreenGroupRoot, false);
    if (!splashCanvas)
        return;
    // The fade can outlast the controller, hence the handle. Until it completes, the splash goes
    // on blocking touches, so a second tap on it does not land on the puzzle.
    engine::Handle<LevelController> self(this);
    engine::ui::UiTweens::Fade(*splashCanvas, 0.0f, 0.5f).OnComplete([self] {
        auto* level = self.Get();
        if (!level)
            return;
        if (level->splashCanvas)
            level->splashCanvas->SetBlocksRaycasts(false);
        qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::Partial, true);
    });
}

void LevelController::HideScene()
{
    BaseGameController::HideScene();
    engine::Log::Info("got it");
}

void LevelController::GameEndFinished()
{
    if (LevelInfo::CurrentLevel >= 1 && !LevelInfo::CurrentLevelCode.empty())
    {
        // The next puzzle at once; set it up here when the lobby's reload has not done so yet.
        const auto& game = Utils::DataManager::GetPersistentData().storedGame;
        // CleanLevel stamps storedGame with the level and puzzle it prepares, so different numbers
        // mean that the grid and the wheel are still set up for the previous puzzle.
        if (!_puzzleReady || game.levelNumber != LevelInfo::CurrentLevel ||
            game.gameNumber != LevelInfo::CurrentUserPuzzle)
            InitScene();
        LoadScene();
        return;
    }
    BackToLobby();
}

// --- words -------------------------------------------------------------------------------------------

void LevelController::CheckActiveSelection(const std::string& /*partialWord*/) {}

void LevelController::CheckUserSelection(const std::string& userWord)
{
    engine::Log::Info("user word:" + userWord);
    LetterContainerController* wheel = GetLetterContainer();
    auto* header = headerInfoDisplay.Get();

    // Theme words are tested first, so a word on both lists counts as a theme word.
    if (Contains(_themeWords, userWord))
    {
        // ShowWord returns true for a word that was already on the grid. For a new word the points
        // come through WordShown, which is why none are awarded in this branch.
        const bool shownBefore = wordGrid && wordGrid->ShowWord(userWord);
        if (shownBefore)
        {
            if (wheel)
                wheel->UserWordAlreadyFoundError(userWord);
            engine::Log::Info("Theme Word Already Found");
            return;
        }
        if (wheel)
            wheel->ClearBoard();
        // The word that completes the grid is not saved: the next puzzle replaces the stored game.
        if (wordGrid && !wordGrid->CheckGridStatus())
            SaveLevelWord(PersistentData::WordType::Theme, userWord);
        return;
    }

    // Bonus words have no place on the grid, so the points are awarded right here and repeats are
    // recognised by _bonusWordsFound.
    if (Contains(_bonusWords, userWord))
    {
        if (Contains(_bonusWordsFound, userWord))
        {
            if (wheel)
                wheel->UserWordAlreadyFoundError(userWord);
            engine::Log::Info("Bonus Word Already Found");
            return;
        }
        engine::Log::Info("Bonus Word Found");
        const int length = LetterCount(userWord);
        if (header)
            header->AwardPoints(length * LevelInfo::PointsPerLetter, AwardDelay(length));
        // Added before the counter is advanced, so the new size already includes this word.
        _bonusWordsFound.push_back(userWord);
        if (bonusWordCounter)
        {
            engine::Sequence seq = bonusWordCounter->IncrementCounter(static_cast<std::int32_t>(_bonusWordsFound.size()));
            engine::Handle<LevelController> self(this);
            // The wheel is cleared when the counter's animation starts, so the word stays visible
            // until then. Without a counter it is cleared at once below.
            seq.OnStart([self] {
                if (auto* level = self.Get())
                    level->ClearUserLetters();
            });
        }
        else
        {
            ClearUserLetters();
        }
        SaveLevelWord(PersistentData::WordType::Bonus, userWord);
        return;
    }

    // Also reached by the empty word the wheel submits when a selection was too short; the wheel
    // shows nothing for that one.
    if (wheel)
        wheel->UserWordNotValidError(userWord);
}

void LevelController::WordShown(const std::string& word)
{
    const int length = LetterCount(word);
    if (auto* header = headerInfoDisplay.Get())
        header->AwardPoints(length * LevelInfo::PointsPerLetter, AwardDelay(length));

    // Completing the grid takes precedence: the last word gets the banner instead of the long-word
    // animation, however long it is.
    if (wordGrid && wordGrid->CheckGridStatus())
    {
        // Switched off before the banner starts, so the screen reader cannot move around the
        // finished board behind it.
        TurnOffAdaComponents();
        PlaySoundEffect(LevelSounds::WellDone);
        if (wellDoneAnimation)
        {
            // The banner may finish after this controller is destroyed; the handle then reads null
            // and the ending is not started.
            engine::Handle<LevelController> self(this);
            wellDoneAnimation->ShowScreen().OnComplete([self] {
                if (auto* level = self.Get())
                    level->OnBannerComplete();
            });
        }
        else
        {
            OnBannerComplete();
        }
        return;
    }
    if (length >= LevelInfo::WordLengthForAnimation)
    {
        // Works out to 0.3 for each letter beyond three, plus 0.5: a 6-letter word gives 1.4.
        if (themeWordAnimation)
            themeWordAnimation->ShowScreen(std::fabs(static_cast<float>(length - 3) * 0.3f) + 0.5f);
        ClearUserLetters();
    }
}

void LevelController::SaveLevelWord(PersistentData::WordType wordType, const std::string& word)
{
    auto& stored = Utils::DataManager::GetPersistentData();
    // Points into the stored game, so the push below changes the persistent data directly. An
    // unknown type throws before anything is changed or saved.
    std::vector<std::string>* list = nullptr;
    switch (wordType)
    {
    case PersistentData::WordType::Theme:
        list = &stored.storedGame.themeWords;
        break;
    case PersistentData::WordType::Bonus:
        list = &stored.storedGame.bonusWords;
        break;
    default:
        throw std::out_of_range("wordType");
    }
    // A repeated word is not added twice, because CleanLevel counts letters from these lists and
    // would restore too many points.
    if (!Contains(*list, word))
        list->push_back(word);
    Utils::DataManager::SavePersistentData(stored);
}

// --- the end of the puzzle ---------------------------------------------------------------------------

void LevelController::OnBannerComplete()
{
    // While the daily-prize panel is open the result is not posted yet. StartLevelCompleteCo is
    // put on the closed event instead and takes itself off when it runs, so one closing starts one
    // post.
    if (!_dailyPrizeOpen)
    {
        BeginLevelComplete();
        return;
    }
    const auto resume = engine::Bind(this, &LevelController::StartLevelCompleteCo);
    RemoveEvery(qor::Qor::DailyPrizeSwivelClosed, resume);
    qor::Qor::DailyPrizeSwivelClosed += resume;
}

void LevelController::StartLevelCompleteCo()
{
    RemoveEvery(qor::Qor::DailyPrizeSwivelClosed, engine::Bind(this, &LevelController::StartLevelCompleteCo));
    BeginLevelComplete();
}

void LevelController::BeginLevelComplete()
{
    // One post per finished puzzle.
    if (_levelCompleteTask.IsRunning())
        return;
    _levelCompleteTask = StartTask(LevelComplete());
}

// Opening and closing are handled by a pair that swap places: this one leaves the opened event and
// puts UnpauseLevelComplete on the closed event, which does the reverse. The flag only affects
// OnBannerComplete; a post already running is not suspended.
void LevelController::PauseLevelComplete()
{
    RemoveEvery(qor::Qor::DailyPrizeSwivelOpened, engine::Bind(this, &LevelController::PauseLevelComplete));
    const auto unpause = engine::Bind(this, &LevelController::UnpauseLevelComplete);
    RemoveEvery(qor::Qor::DailyPrizeSwivelClosed, unpause);
    qor::Qor::DailyPrizeSwivelClosed += unpause;
    _dailyPrizeOpen = true;
}

// Restores the waiting state for the next opening. A resume queued by OnBannerComplete sits on the
// same event and does not test the flag, so it makes no difference which of the two runs first.
void LevelController::UnpauseLevelComplete()
{
    const auto pause = engine::Bind(this, &LevelController::PauseLevelComplete);
    RemoveEvery(qor::Qor::DailyPrizeSwivelOpened, pause);
    qor::Qor::DailyPrizeSwivelOpened += pause;
    RemoveEvery(qor::Qor::DailyPrizeSwivelClosed, engine::Bind(this, &LevelController::UnpauseLevelComplete));
    _dailyPrizeOpen = false;
}

engine::Task<void> LevelController::LevelComplete()
{
    engine::Task<void> body = CompleteLevelTask();
    co_await body;
}

engine::Task<void> LevelController::CompleteLevelTask()
{
    // Code is set before the base task runs and Payload is read after it, and this order must be
    // kept. The qualified call is needed, since a plain LevelComplete() would come back to this
    // class and start over.
    Code = LevelInfo::CurrentLevelCode;
    engine::Task<void> payload = BaseGameController::LevelComplete();
    co_await payload;

    // Stays unset if the callback is not called, which tells a failed call from an empty answer.
    // The callback writes to this local by reference, so the coroutine has to wait for the post
    // before going on.
    std::optional<std::string> answer;
    Utils::Communication::ResponseCallback onAnswer = [&answer](const std::string& text) { answer = text; };
    const std::string url =
        Utils::Communication::GetEnvironmentUrl(Utils::GameEndpoints::AppServicesUrlTemplate(Utils::GameEndpoints::LevelGameComplete));
    _resultStatus = ResultStatus::Posting;
    engine::Task<void> post = Utils::Communication::MakeServerCall("POST", url, engine::json::ToJson(Payload),
                                                                   std::move(onAnswer));
    co_await post;

    Responses::GameEndResponse response;
    // Only an answer that parses is copied; the contents of a response that failed to parse are
    // not used.
    if (answer && !answer->empty() && engine::json::FromJson(*answer, response))
    {
        _resultStatus = ResultStatus::Answered;
        GameEndInfo::CopyFrom(response, false);
    }
    else
    {
        // No callback gives Failed, an empty text EmptyAnswer, and a text that does not parse
        // Unreadable.
        _resultStatus = !answer ? ResultStatus::Failed : answer->empty() ? ResultStatus::EmptyAnswer : ResultStatus::Unreadable;
        // No result for this game: the end screens must not show or offer the last game's awards.
        if (_resultStatus == ResultStatus::Unreadable)
            engine::Log::Warning("Unreadable game-complete answer");
        GameEndAwards::Reset();
    }
    qor::Qor::RefreshUninav();

    // Must follow the copy or reset above, because it takes over the result from there. The
    // TokensEarned tracked further down is read after this step.
    Objects::GameEndData::SetFromGameEndInfo();
    GameEndInfo::Type = GameEndInfo::GameType::Level;

    auto& stored = Utils::DataManager::GetPersistentData();
    // Counted for each finished game, whether or not the server answered. LoadScene compares this
    // total with its two thresholds.
    stored.idfaProgress.gamesPlayed += 1;
    Utils::DataManager::SavePersistentData(stored);

    // No videos are preloaded while the screen reader is on.
    if (!engine::access::ScreenReader::Instance().IsEnabled())
    {
        for (const auto& range : GameEndInfo::LevelAdRanges)
        {
            // Both ends of the range count: for levels 5 to 10 with puzzle 3 listed, level 5
            // puzzle 3 matches. The first match ends the loop, so the preload is requested once at
            // most.
            const bool inRange = range.rangeStart <= LevelInfo::CurrentLevel && LevelInfo::CurrentLevel <= range.rangeEnd;
            if (inRange && std::find(range.interstitialAds.begin(), range.interstitialAds.end(),
                                     LevelInfo::CurrentUserPuzzle) != range.interstitialAds.end())
            {
                qor::Qor::PreloadFirstInterstitialVideos();
                break;
            }
        }
    }

    // A missing button reports 0 uses.
    TrackGameEnd(LevelInfo::CurrentLevel, LevelInfo::CurrentUserPuzzle, hintButton ? hintButton->GetHintsUsed() : 0,
                 shuffleButton ? shuffleButton->GetShufflesUsed() : 0, Objects::GameEndData::TokensEarned);
    GameEnd();
}

// --- leaving -----------------------------------------------------------------------------------------

void LevelController::ConfirmBackToLobby()
{
    // Enabled at once, while the focus moves to the dialog's text only after the fade has
    // finished.
    SetGroup(backToLobbyGroupRoot, true);
    if (backToLobbyScrn)
    {
        engine::Handle<LevelController> self(this);
        engine::ui::UiTweens::Fade(*backToLobbyScrn, 1.0f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([self] {
            auto* level = self.Get();
            if (!level)
                return;
            level->PlaySoundEffect(LevelSounds::Quit);
            if (level->backToLobbyCopyAdaLabel)
                level->backToLobbyCopyAdaLabel->Select();
        });
        // Touches are caught from the start of the fade, so the board underneath cannot be played
        // while the dialog is still appearing.
        backToLobbyScrn->SetBlocksRaycasts(true);
    }
    ReplaceListeners(backToLobbyYesBtn, [this] {
        PlaySoundEffect(LevelSounds::Button);
        BackToLobby();
    });
    ReplaceListeners(backToLobbyXBtn, [this] {
        PlaySoundEffect(LevelSounds::Button);
        HideConfirmScreen();
    });
    ReplaceListeners(backToLobbyNoBtn, [this] {
        PlaySoundEffect(LevelSounds::Button);
        HideConfirmScreen();
    });
}

// The reverse of ConfirmBackToLobby: touches pass through to the board at once, before the fade
// has ended. InitScene calls this too, so a new puzzle does not start behind an open dialog.
void LevelController::HideConfirmScreen()
{
    SetGroup(backToLobbyGroupRoot, false);
    if (!backToLobbyScrn)
        return;
    engine::ui::UiTweens::Fade(*backToLobbyScrn, 0.0f, 0.2f).SetEase(engine::Ease::Linear);
    backToLobbyScrn->SetBlocksRaycasts(false);
}

// --- screen reader -----------------------------------------------------------------------------------

void LevelController::TurnOnAdaComponents()
{
    SetGroup(gamePlayContainerAdaGroupRoot, true);
    if (wordGrid)
        wordGrid->SetFocus();
    if (auto* wheel = GetLetterContainer())
        wheel->SetAdaStatus(true);
    if (auto* header = headerInfoDisplay.Get())
        header->SetAdaStatus(true);
    if (bonusWordCounter)
        bonusWordCounter->SetAdaStatus(true);
}

void LevelController::TurnOffAdaComponents()
{
    SetGroup(gamePlayContainerAdaGroupRoot, false);
    if (auto* wheel = GetLetterContainer())
        wheel->SetAdaStatus(false);
    if (wordGrid)
        wordGrid->SetAdaStatus(false);
    if (auto* header = headerInfoDisplay.Get())
        header->SetAdaStatus(false);
    if (bonusWordCounter)
        bonusWordCounter->SetAdaStatus(false);
    SetGroup(splashScreenGroupRoot, false);
}

void LevelController::SetAdaStatus(bool status)
{
    if (status)
        TurnOnAdaComponents();
    else
        TurnOffAdaComponents();
}

// --- small services ----------------------------------------------------------------------------------

LetterContainerController* LevelController::GetLetterContainer() const
{
    // Looked up on each call, not cached. The result is null when the object is gone or has no
    // wheel on it, so callers must check it.
    auto* object = letterContainer.Get();
    return object ? object->GetComponent<LetterContainerController>() : nullptr;
}

void LevelController::ClearUserLetters()
{
    if (auto* wheel = GetLetterContainer())
        wheel->ClearBoard();
}

void LevelController::PlaySoundEffect(LevelSounds clipName)
{
    LevelComponents::PlayListedSound(audioClips, clipName);
}

void LevelController::PlayBgMusic(ClipPtr clip)
{
    AudioController::GetInstance()->PlayBg(std::move(clip), true, 1.0f);
}

void LevelController::TrackGameStart(std::int32_t level, std::int32_t game)
{
    qor::Qor::Track("Game_Start", {{"Level", static_cast<std::int64_t>(level)}, {"Number", static_cast<std::int64_t>(game)}});
}

void LevelController::TrackGameEnd(std::int32_t level, std::int32_t game, std::int32_t hintsUsed,
                                   std::int32_t shufflesUsed, std::int32_t tokensWon)
{
    qor::Qor::TrackTargeted(qor::Qor::AllTrackers, "Game_Complete",
                            {{"Level", static_cast<std::int64_t>(level)},
                             {"Number", static_cast<std::int64_t>(game)},
                             {"HintsUsed", static_cast<std::int64_t>(hintsUsed)},
                             {"ShufflesUsed", static_cast<std::int64_t>(shufflesUsed)},
                             {"TokensWon", static_cast<std::int64_t>(tokensWon)}});
}

namespace
{

// The list is taken by value, so the coroutine has its own copy. It waits between words, and
// CleanLevel may refill _themeWords during that time.
engine::Task<void> SubmitRemainingWords(LevelController* level, std::vector<std::string> words)
{
    for (const std::string& word : words)
    {
        WordGridController* grid = level->GetWordGridController();
        // Words already on the grid are skipped without a wait, so only the missing ones take a
        // second each.
        if (grid && grid->CheckWordStatus(word))
            continue;
        engine::Log::Warning("Complete: " + word);
        // Goes the same way as a word from the wheel, so points, saving and the ending follow as
        // in normal play.
        level->CheckUserSelection(word);
        co_await engine::WaitSeconds(1.0);
    }
}

} // namespace

void LevelController::StartCompleteLevel()
{
    // Stops an earlier run first, so that two of them do not submit words in turn.
    _completeLevelTool.Stop();
    // The task is owned by this component, so it cannot outlive the pointer it holds.
    _completeLevelTool = StartTask(SubmitRemainingWords(this, _themeWords));
}

VOR_REGISTER_STATICS("Controller::LevelController", engine::StaticState::Layer::Game,
                     &LevelController::ResetStatics)

} // namespace Controller
