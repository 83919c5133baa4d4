/*
 * Checks the word grid from layout to saved progress: cell sizes, the staged reveal of a word,
 * hints, restoring, spoken text and the look of a single cell. The fixture nests three templates,
 * rows holding words and words holding cells, and the grid fills them from a list of words with
 * row and position. Stored progress must be prepared before InitGrid, because the grid reads it in
 * the frame after Init. Most results are then read through the grid's queries, the stored data and
 * the callback list in shown.
 */
#include "LevelFixture.h"

#include "game/widgets/ParticleEffect.h"
#include "tests/support/game/IdleFrameworkHost.h"

#include "engine/core/Log.h"

using namespace leveltest;
using Objects::GridWordData;
using Strings = std::vector<std::string>;

namespace
{

// Rows and words place their children without resizing them: the grid sizes the cells.
void AddRowLayout(Object& root)
{
    // Without these switches the layout group would stretch or shrink the children and override
    // the cell size the grid has computed.
    auto* layout = root.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
}

class WordGrid : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        BuildGrid({1000, 800});
    }

    void BuildGrid(Vector2 size)
    {
        RectTransform& rect = AddRect(canvasObject, "Grid", size);
        grid = rect.GetObject().AddComponent<Controller::WordGridController>();
        grid->frame = &rect;
        grid->layoutGroup = rect.GetObject().AddComponent<engine::ui::VerticalLayoutGroup>();
        // Row heights come from the grid, so the vertical group may only place the rows.
        grid->layoutGroup->SetChildControlHeight(false);
        grid->layoutGroup->SetChildForceExpandHeight(false);
        Object* ada = Object::Create<RectTransform>("GridAda", canvasObject);
        grid->groupRoot = ada->AddComponent<engine::access::AccessibleGroupRoot>();
        grid->wordGridSummeryLabelAda =
            Object::Create<RectTransform>("Summary", ada)->AddComponent<engine::access::AccessibleLabel>();
        // The cell template is copied into the word's builder and the word template into the
        // row's, so the nested templates stay usable after BuildGrid returns.
        auto cell = CellTemplate({Clip("LetterSwirl")});
        auto word = engine::Template<GameObjects::GridWord>::WithTransform<RectTransform>(
            "gridWord", [cell](Object& root) {
                auto* w = root.AddComponent<GameObjects::GridWord>();
                w->frame = &root.TransformAs<RectTransform>();
                w->gridLetter = cell;
                AddRowLayout(root);
                w->accessibleLabel =
                    Object::Create<RectTransform>("label", &root)->AddComponent<engine::access::AccessibleLabel>();
            });
        grid->wordRow = engine::Template<GameObjects::GridWordRow>::WithTransform<RectTransform>(
            "wordRow", [word](Object& root) {
                auto* row = root.AddComponent<GameObjects::GridWordRow>();
                row->frame = &root.TransformAs<RectTransform>();
                row->gridWord = word;
                AddRowLayout(root);
            });
    }

    // Init and the two frames of restoring and freezing.
    void InitGrid(const std::vector<GridWordData>& words)
    {
        // The callback lets tests tell when a reveal has finished, which is later than when the
        // word counts as found.
        grid->Init(words, [this](const std::string& w) { shown.push_back(w); });
        Frame();
        Frame();
    }

    // Shared static data, fetched anew on each call so that it stays valid after the DataManager
    // statics are reset.
    static PersistentData::LocalGameData& Stored() { return Utils::DataManager::GetPersistentData().storedGame; }
    static int SoundSources() { return Controller::AudioController::GetInstance()->SoundEffectSourceCount(); }
    std::string Summary() const { return grid->wordGridSummeryLabelAda->Text(); }
    // One flag per cell in letter order; the word must exist in the grid, since the pointer is
    // used unchecked.
    std::vector<bool> Revealed(const std::string& word) const
    {
        std::vector<bool> out;
        for (auto* c : grid->Word(word)->GetWordLetters())
            out.push_back(c->IsActive());
        return out;
    }

    Controller::WordGridController* grid = nullptr;
    Strings shown;
};

} // namespace

TEST_F(WordGrid, SizesCellsFromRowsAndTheWidestRow)
{
    // Row 0 is the widest: 3 cells for cat, 1 blank between the words and 4 for door make 8, with
    // 7 gaps of 36. That gives 748 / 8 = 93.5, far below the 230.67 the height would allow.
    InitGrid({{"CAT", 0, 0}, {"door", 0, 1}, {"dog", 1, 0}, {"bird", 2, 0}});
    // Three rows: spacing 36, height (800 - 108) / 3, capped by the 8-cell row: (1000 - 252) / 8.
    EXPECT_FLOAT_EQ(grid->layoutGroup->Spacing(), 36);
    EXPECT_FLOAT_EQ(grid->LetterSpacing(), 48);
    EXPECT_FLOAT_EQ(grid->WordHeight(), 93.5f);
    ASSERT_EQ(grid->RowCount(), 3);
    auto* row0 = grid->Row(0);
    // Words in a row are set apart by one whole cell plus the letter spacing, here 93.5 + 48 =
    // 141.5.
    EXPECT_FLOAT_EQ(row0->GetObject().GetComponent<engine::ui::HorizontalLayoutGroup>()->Spacing(), 93.5f + 48);
    EXPECT_FLOAT_EQ(row0->frame->Height(), 93.5f);
    EXPECT_EQ(grid->Words(), (Strings{"cat", "door", "dog", "bird"}));
    auto* cat = grid->Word("cat");
    ASSERT_EQ(cat->GetWordLetters().size(), 3u);
    EXPECT_EQ(cat->GetObject().Parent(), &row0->GetObject());
    EXPECT_EQ(cat->GetWordLetters()[1]->GetObject().Name(), "cat - 1");
    EXPECT_FLOAT_EQ(cat->GetWordLetters()[1]->frame->Width(), 93.5f);
    EXPECT_EQ(cat->GetWordLetters()[1]->label->Text(), ""); // blank until revealed
    // Reading order starts at 1 and runs through the words in list order across rows, so bird, the
    // fourth word, gets 4.
    EXPECT_EQ(cat->accessibleLabel->manualPositionOrder, 1);
    EXPECT_EQ(grid->Word("bird")->accessibleLabel->manualPositionOrder, 4);
    EXPECT_FALSE(grid->layoutGroup->Enabled()); // frozen after the build
}

TEST_F(WordGrid, SpacingsByRowCountNeverGoNegative)
{
    struct Case
    {
        int maxRow;
        float rowSpacing, letterSpacing;
    };
    // The expected values follow 56 - 10 * maxRow and 64 - 8 * maxRow, cut off at 0. For maxRow 7
    // that is -14, taken as 0, and 8; for maxRow 9 both would be negative.
    for (Case c : {Case{0, 56, 64}, Case{4, 16, 32}, Case{5, 6, 24}, Case{7, 0, 8}, Case{9, 0, 0}})
    {
        std::vector<GridWordData> words;
        for (int r = 0; r <= c.maxRow; ++r)
            words.push_back({"ab" + std::to_string(r), r, 0});
        // The same grid is initialised again for every case, so the row count below also shows
        // that the earlier rows no longer count.
        InitGrid(words);
        EXPECT_FLOAT_EQ(grid->layoutGroup->Spacing(), c.rowSpacing) << "maxRow " << c.maxRow;
        EXPECT_FLOAT_EQ(grid->LetterSpacing(), c.letterSpacing) << "maxRow " << c.maxRow;
        EXPECT_GT(grid->WordHeight(), 0) << "maxRow " << c.maxRow;
        EXPECT_EQ(grid->RowCount(), c.maxRow + 1);
    }
    // One row: min(H - 56, (W - 56 * (widest - 1)) / widest, 295).
    InitGrid({{"cats", 0, 0}});
    // Four cells with three gaps of 56: 832 / 4 = 208, less than both the height limit of 744 and
    // the cap of 295.
    EXPECT_FLOAT_EQ(grid->WordHeight(), (1000.0f - 56 * 3) / 4);
    InitGrid({{"cat", 0, 0}});
    // Three cells would allow (1000 - 112) / 3 = 296, so the cap just takes effect.
    EXPECT_FLOAT_EQ(grid->WordHeight(), 295);
}

TEST_F(WordGrid, TheLastPositionIsTakenFromEveryWord)
{
    // Row 1 starts at position 0 after row 0 ended at position 1; its second word, at position 1,
    // adds a blank cell: 8 + 1 + 2 = 11 cells.
    InitGrid({{"ab", 0, 0}, {"cd", 0, 1}, {"abcdefgh", 1, 0}, {"ij", 1, 1}});
    // Two rows give a spacing of 46, and 540 / 11 is about 49.1. Leaving out the blank cell would
    // give 586 / 10 = 58.6 instead.
    EXPECT_FLOAT_EQ(grid->WordHeight(), (1000.0f - 46 * 10) / 11);
}

TEST_F(WordGrid, EmptyGridZeroWidthAndOutOfRangeRowsAreHarmless)
{
    InitGrid({});
    // With no words there is nothing left to find, so an empty grid counts as complete.
    EXPECT_TRUE(grid->CheckGridStatus());
    EXPECT_EQ(Summary(), "There are 0 words to find.");
    grid->ShowHintFeature();
    EXPECT_TRUE(Stored().themeLetters.empty());
    EXPECT_TRUE(std::isfinite(grid->WordHeight()));

    // Zero cells must not end up as a division by zero; the size falls back to the cap of 295.
    InitGrid({{"", 0, 0}}); // the widest row has no cells
    EXPECT_TRUE(std::isfinite(grid->WordHeight()));
    EXPECT_FLOAT_EQ(grid->WordHeight(), 295);

    engine::LogCapture log;
    // A word with a negative row is left out of the grid, and later questions about it get false.
    // Its row and position are still logged, as the checks for "-1 - 0" show.
    InitGrid({{"cat", 0, 0}, {"dog", -1, 0}});
    EXPECT_EQ(grid->Words(), (Strings{"cat"}));
    EXPECT_FALSE(grid->CheckWordStatus("dog"));
    EXPECT_FALSE(grid->ShowWord("dog"));
    EXPECT_TRUE(log.Contains("0 - 0"));
    EXPECT_TRUE(log.Contains("-1 - 0"));
    EXPECT_TRUE(log.Contains("_wordHeight: "));
}

TEST_F(WordGrid, ShowWordRevealsCellByCellAndReportsOnce)
{
    InitGrid({{"cat", 0, 0}, {"dog", 1, 0}});
    EXPECT_EQ(Summary(), "There are 2 words to find. Word 1  blank  blank  blank  Word 2  blank  blank  blank ");
    // The return value tells whether the word had been found before: false now, true for the
    // repeat further down. An unknown word gives false too, so false alone does not prove a
    // reveal. Letter case is ignored.
    EXPECT_FALSE(grid->ShowWord("CAT"));
    EXPECT_EQ(spoken, (Strings{"Word Found cat"}));
    // The word counts as found at once, while its cells are still blank; only the reveal is spread
    // over time.
    EXPECT_TRUE(grid->CheckWordStatus("cat"));
    // The row becomes the last child of the grid, so it is drawn over the other rows while its
    // letters animate.
    EXPECT_EQ(grid->Row(0)->GetObject().GetSiblingIndex(), grid->GetObject().ChildCount() - 1);
    Frame();
    EXPECT_EQ(Revealed("cat"), (std::vector<bool>{true, false, false}));
    // One frame plus 0.12 s is about 0.14 s: the second cell has turned by then, the third has
    // not. The callback waits for the last cell.
    RunFor(0.12);
    EXPECT_EQ(Revealed("cat"), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(shown.empty());
    RunFor(0.2);
    EXPECT_EQ(Revealed("cat"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(shown, (Strings{"cat"}));
    EXPECT_EQ(grid->Word("cat")->GetWordLetters()[2]->label->Text(), "t");
    // Sound sources are looked up by the cell's object name, the word followed by the letter
    // index.
    EXPECT_NE(Controller::AudioController::GetInstance()->SoundEffectSource("cat - 2"), nullptr);
    // The summary: a space between the word number and the word.
    EXPECT_EQ(Summary(), "There are 2 words to find. Word 1 cat Word 2  blank  blank  blank ");

    // A repeat for a found word starts no second reveal, so shown keeps its single entry.
    EXPECT_TRUE(grid->ShowWord("cat"));
    RunFor(0.5);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(grid->CheckGridStatus());
    grid->ShowWord("dog");
    // The grid is complete as soon as the last word is marked found, without waiting for its
    // cells.
    EXPECT_TRUE(grid->CheckGridStatus());
}

TEST_F(WordGrid, StoredProgressIsRestoredSilentlyOneFrameLater)
{
    Stored().themeWords = {"dog"};
    // Only the first entry has an effect. The others name a word that is not in the grid, an index
    // beyond cat's last cell, 2, and no index at all; they must be skipped without harm.
    Stored().themeLetters = {{"cat", {1}}, {"zzz", {0}}, {"cat", {9}}, {"cat", {}}};
    grid->Init({{"cat", 0, 0}, {"dog", 1, 0}}, [this](const std::string& w) { shown.push_back(w); });
    // Nothing is restored during Init itself; the stored words and letters are applied in the next
    // frame.
    EXPECT_FALSE(grid->CheckWordStatus("dog"));
    EXPECT_TRUE(grid->layoutGroup->Enabled());
    Frame();
    EXPECT_TRUE(grid->CheckWordStatus("dog"));
    EXPECT_EQ(Revealed("dog"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Revealed("cat"), (std::vector<bool>{false, true, false}));
    // The layout stays on through the restoring frame and is switched off one frame later.
    EXPECT_TRUE(grid->layoutGroup->Enabled());
    Frame();
    EXPECT_FALSE(grid->layoutGroup->Enabled());
    RunFor(0.5);
    // Restored words are old news to the owner: neither the callback nor a sound may follow, even
    // after the time a normal reveal needs.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(SoundSources(), 0);
    EXPECT_EQ(Summary(), "There are 2 words to find. Word 1  blank a blank  Word 2 dog");
    EXPECT_TRUE(grid->AutofillWord("dog"));
    EXPECT_FALSE(grid->AutofillWord("nope"));
}

TEST_F(WordGrid, HintThatFillsTheLastBlankFindsTheWord)
{
    Stored().themeLetters = {{"cat", {0, 2}}};
    InitGrid({{"cat", 0, 0}, {"dog", 1, 0}});
    // Only "a" of cat and dog's three cells are blank; find a draw that picks cat's.
    for (std::uint64_t run = 1;; ++run)
    {
        engine::Runtime::Current().Random().Restart(run);
        // Blank cells are numbered in word order, so index 0 of the four is cat's "a". Drawing
        // uses up the generator's state, which is why the seed is set again before leaving the
        // loop.
        if (Utils::UtilFunctions::RandomIndex(4) == 0)
        {
            engine::Runtime::Current().Random().Restart(run);
            break;
        }
    }
    grid->ShowHintFeature();
    EXPECT_EQ(Revealed("cat"), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(grid->CheckWordStatus("cat"));
    // Completing a word by hint speaks twice, first the letter, then the word, as if the player
    // had entered it.
    EXPECT_EQ(spoken, (Strings{"Letter Found a", "Word Found cat"}));
    RunFor(0.5);
    EXPECT_EQ(shown, (Strings{"cat"}));
    ASSERT_EQ(Stored().themeLetters.size(), 1u);
    // The new index is appended to the stored ones, not sorted in, hence 0, 2, 1.
    EXPECT_EQ(Stored().themeLetters[0].letterIndex, (std::vector<std::int32_t>{0, 2, 1}));
    EXPECT_EQ(Stored().themeWords, (Strings{"cat"}));
    // Saved: a fresh run reads the same.
    Utils::DataManager::ResetStatics();
    EXPECT_EQ(Stored().themeWords, (Strings{"cat"}));
}

TEST_F(WordGrid, HintsPickOnlyBlankCellsAndStoreThemIgnoringCase)
{
    // The stored entry differs from the grid's word in case and holds no letters yet; hints for
    // dog must extend it rather than add a second entry.
    Stored().themeLetters = {{"Dog", {}}};
    InitGrid({{"cat", 0, 0}, {"dog", 1, 0}});
    // Two words of three letters have six blanks, so six hints finish the grid whichever cells are
    // drawn. A cell drawn twice would leave one blank and fail the checks below.
    for (int hint = 0; hint < 6; ++hint)
        grid->ShowHintFeature();
    RunFor(0.5);
    EXPECT_TRUE(grid->CheckGridStatus());
    EXPECT_EQ(shown.size(), 2u);
    // Six hints for six blanks: each revealed exactly once.
    std::size_t stored = 0;
    for (const auto& e : Stored().themeLetters)
        stored += e.letterIndex.size();
    EXPECT_EQ(stored, 6u);
    ASSERT_EQ(Stored().themeLetters.size(), 2u);
    EXPECT_EQ(Stored().themeLetters[0].word, "Dog");
    EXPECT_EQ(Stored().themeLetters[0].letterIndex.size(), 3u);
    EXPECT_EQ(Stored().themeLetters[1].word, "cat");
    // Nothing left: further hints do nothing.
    grid->ShowHintFeature();
    EXPECT_EQ(Stored().themeLetters[1].letterIndex.size(), 3u);
}

TEST_F(WordGrid, HintWithEveryCellRevealedButTheWordNotFoundEndsDoingNothing)
{
    // Revealed letters alone do not make a word found: cat is missing from themeWords, so it stays
    // open although no cell is blank.
    Stored().themeLetters = {{"cat", {0, 1, 2}}};
    InitGrid({{"cat", 0, 0}});
    EXPECT_FALSE(grid->CheckWordStatus("cat"));
    // Clears whatever was said while the grid was built, so that the check covers the hint alone.
    spoken.clear();
    grid->ShowHintFeature();
    EXPECT_TRUE(spoken.empty());
    EXPECT_FALSE(grid->CheckWordStatus("cat"));
    EXPECT_EQ(Stored().themeLetters[0].letterIndex.size(), 3u);
}

TEST_F(WordGrid, RevealsInTheLobbyAreSilent)
{
    // The real host, kept disabled so that it does not boot the framework, with the lobby on show.
    auto* host = game::testsupport::AddIdleFrameworkHost();
    // The current scene decides whether reveals are heard; the cells must still turn in the lobby,
    // just without a sound source.
    host->CurrentScene = Controller::VorbalinaScenes::Lobby;
    InitGrid({{"cat", 0, 0}});
    grid->ShowWord("cat");
    RunFor(0.5);
    EXPECT_EQ(SoundSources(), 0);
    EXPECT_EQ(Revealed("cat"), (std::vector<bool>{true, true, true}));
}

TEST_F(WordGrid, SpokenWordLabelAndFocus)
{
    InitGrid({{"cat", 0, 0}});
    grid->AutoFillLetters("cat", 1);
    auto* label = grid->Word("cat")->accessibleLabel;
    // The label's text is put together when the reader highlights it and emptied when it leaves,
    // so it reflects the letters revealed at that moment.
    label->onHighlighted(true, engine::access::ScreenReader::FocusSource::Swipe);
    EXPECT_EQ(label->Text(), " blank a blank ");
    label->onHighlighted(false, engine::access::ScreenReader::FocusSource::Swipe);
    EXPECT_EQ(label->Text(), "");

    engine::access::ScreenReader::Instance().SetEnabled(true);
    grid->SetAdaStatus(false);
    EXPECT_FALSE(grid->groupRoot->Enabled());
    grid->SetFocus();
    EXPECT_TRUE(grid->groupRoot->Enabled());
    // Focus is moved with a short delay, so the group root is on at once while the summary gets
    // focus only after some frames.
    RunFor(0.15);
    EXPECT_EQ(engine::access::ScreenReader::Instance().CurrentFocus(), grid->wordGridSummeryLabelAda);
}

TEST_F(WordGrid, CellLooksAndShine)
{
    auto cellTemplate = CellTemplate({Clip("LetterSwirl")});
    auto* cell = cellTemplate.Instantiate(canvasObject);
    // The shared cell template has no shine parts, so this test attaches them by hand before Init.
    auto& shineRect = AddStretched(&cell->GetObject(), "shine");
    cell->shineOverlayImage = shineRect.GetObject().AddComponent<engine::ui::Image>();
    cell->shineParticleSystem = shineRect.GetObject().AddComponent<GameObjects::ParticleEffect>();
    auto material = std::make_shared<engine::ui::Material>("cell");
    cell->letterBg->SetMaterial(material);
    cell->Init("q", 80, "quiz", 0);
    // Init gives the cell a material of its own; otherwise a change to one cell would show on
    // others using the same material.
    EXPECT_NE(cell->letterBg->GetMaterial(), material);
    EXPECT_FLOAT_EQ(cell->frame->Width(), 80);
    EXPECT_EQ(cell->label->Text(), "");
    // Changing the shown text neither activates the cell nor alters its letter value, which stays
    // the lower-case "q".
    cell->SetLabel("Q");
    EXPECT_EQ(cell->label->Text(), "Q");
    EXPECT_FALSE(cell->IsActive());
    EXPECT_EQ(cell->LetterValue(), "q");

    // This lights the cell without revealing it: the overlay reaches 0.79 after half a second and
    // has faded by 1.1 s, while IsActive stays false.
    cell->BgColorOn(0);
    EXPECT_TRUE(cell->bgActive->ActiveSelf());
    EXPECT_FALSE(cell->bgInactive->ActiveSelf());
    RunFor(0.5);
    EXPECT_NEAR(cell->overlay->Alpha(), 0.79f, 1e-3);
    RunFor(0.6);
    EXPECT_NEAR(cell->overlay->Alpha(), 0, 1e-3);
    EXPECT_FALSE(cell->IsActive());
    cell->BgColorOff();
    EXPECT_FALSE(cell->bgActive->ActiveSelf());

    // The three durations add up to 0.7 s. At 0.25 s the first 0.2 s are over and the image is
    // full; at 0.75 s it is empty again, with the fill origin switched from 0 to 1 so that it
    // empties towards the other side.
    cell->PlayHorizontalShineAnimation(0.2f, 0.3f, 0.2f);
    EXPECT_EQ(cell->shineOverlayImage->FillAmount(), 0);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(cell->shineOverlayImage->FillAmount(), 1);
    EXPECT_EQ(cell->shineParticleSystem->PlayCount(), 1);
    EXPECT_EQ(cell->shineOverlayImage->GetFillOrigin(), 0);
    RunFor(0.5);
    EXPECT_EQ(cell->shineOverlayImage->GetFillOrigin(), 1);
    EXPECT_FLOAT_EQ(cell->shineOverlayImage->FillAmount(), 0);

    // A null font is accepted together with a colour; after 0.2 s the change lasting 0.1 s has
    // reached its end value.
    cell->SetFont(nullptr, engine::Color(1, 0, 0, 1), 0.1f);
    RunFor(0.2);
    EXPECT_EQ(cell->label->GetColor(), engine::Color(1, 0, 0, 1));
}
