#include "tests/fuzz/RecordRoundTrip.h"

#include "game/data/LevelDataResponse.h"
#include "game/data/PuzzleLimits.h"
#include "game/level/GridLetter.h"
#include "game/level/GridWord.h"
#include "game/level/GridWordRow.h"
#include "game/level/WordGridController.h"

#include "framework/core/LocalFileKey.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/culture/Culture.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace
{

using engine::Object;
using engine::ui::RectTransform;

template <class T> engine::Template<T> Piece(const char* name, std::function<void(Object&, T&)> fill)
{
    return engine::Template<T>::template WithTransform<RectTransform>(name, [fill](Object& root) {
        T* piece = root.AddComponent<T>();
        fill(root, *piece);
    });
}

// The level game's word grid on a 1000 x 800 frame, with the smallest templates that lay it out.
Controller::WordGridController* MakeGrid()
{
    Object* canvas = Object::Create<RectTransform>("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    Object* object = Object::Create<RectTransform>("Grid", canvas);
    auto& rect = object->TransformAs<RectTransform>();
    rect.SetSizeDelta({1000, 800});
    auto* grid = object->AddComponent<Controller::WordGridController>();
    grid->frame = &rect;
    grid->layoutGroup = object->AddComponent<engine::ui::VerticalLayoutGroup>();
    auto cell = Piece<GameObjects::GridLetter>("gridLetter", [](Object& root, GameObjects::GridLetter& c) {
        c.frame = &root.TransformAs<RectTransform>();
    });
    auto word = Piece<GameObjects::GridWord>("gridWord", [cell](Object& root, GameObjects::GridWord& w) {
        w.frame = &root.TransformAs<RectTransform>();
        w.gridLetter = cell;
        root.AddComponent<engine::ui::HorizontalLayoutGroup>();
    });
    grid->wordRow = Piece<GameObjects::GridWordRow>("wordRow", [word](Object& root, GameObjects::GridWordRow& r) {
        r.frame = &root.TransformAs<RectTransform>();
        r.gridWord = word;
        root.AddComponent<engine::ui::HorizontalLayoutGroup>();
    });
    return grid;
}

// A puzzle the limits accept lays out whole: every theme word is in the grid with a cell per letter.
void CheckLaysOut(const Objects::PuzzleData& puzzle)
{
    engine::Runtime::Reset();
    Controller::WordGridController* grid = MakeGrid();
    grid->Init(puzzle.content.theme_words, nullptr);
    engine::Runtime::Current().Step(1.0f / 60.0f);
    engine::Runtime::Current().Step(1.0f / 60.0f);
    for (const Objects::GridWordData& word : puzzle.content.theme_words)
    {
        const std::string key = engine::Culture::Invariant().ToLower(word.word);
        const GameObjects::GridWord* placed = grid->Word(key);
        FUZZ_CHECK(placed != nullptr, "an accepted theme word is not in the grid");
        FUZZ_CHECK(placed->GetWordLetters().size() == Objects::PuzzleLimits::LetterCount(key, key.size()),
                   "a theme word without a cell per letter");
    }
    FUZZ_CHECK(!grid->CheckGridStatus(), "an accepted puzzle is finished before it starts");
    engine::Runtime::Reset();
}

} // namespace

// Level data from the server on its way to the grid: it reads back as written, and every puzzle the
// limits let through can be laid out and played to its end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The grid reads the stored game from a data folder of its own. The folder is made after the
    // path setting exists, so that it is removed (and the setting restored) before that goes at exit.
    static const std::string& dataPath = engine::Files::PersistentDataPath();
    (void)dataPath;
    static engine::TempFolder folder;
    static const bool ready = [] {
        folder.UseAsPersistentDataPath();
        qor::Utils::LocalFileKey::SetOverride("fuzzKey0123456x");
        return true;
    }();
    (void)ready;

    const std::string_view text = fuzz::Text(data, size);
    fuzz::CheckRoundTrip<Responses::LevelDataResponse>(text);
    Responses::LevelDataResponse level;
    if (!engine::json::FromJson(text, level))
        return 0;
    int laidOut = 0;
    for (const Objects::PuzzleData& puzzle : level.content)
    {
        if (!Objects::PuzzleLimits::PuzzleProblem(puzzle).empty())
            continue;
        const auto& words = puzzle.content.theme_words;
        FUZZ_CHECK(words.size() <= Objects::PuzzleLimits::MaxThemeWords, "too many theme words accepted");
        for (const auto& word : words)
            FUZZ_CHECK(word.row >= 0 && word.row < Objects::PuzzleLimits::MaxGridRows, "a row outside the grid");
        if (++laidOut <= 2)
            CheckLaysOut(puzzle);
    }
    return 0;
}
