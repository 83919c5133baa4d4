/*
 * Builds a grid of hidden words, reveals them as they are found or hinted, and keeps a spoken
 * summary in step. Init clears the old grid and starts Build, which lays out the rows, waits a
 * frame, replays the progress held in the stored game and then switches the layout group off. Rows
 * are looked up by row number and words by lower-case text in _gridWords, whose order also fixes
 * the numbering in the summary. ShowHintFeature adds to the same stored lists that Build reads, so
 * a hinted letter comes back with the next Init.
 */
#include "game/level/WordGridController.h"

#include "game/data/DataManager.h"
#include "game/level/GridLetter.h"
#include "game/level/GridWord.h"
#include "game/level/GridWordRow.h"
#include "game/shell/UtilFunctions.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Utf8.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <sstream>

namespace Controller
{

using GameObjects::GridLetter;
using GameObjects::GridWord;
using GameObjects::GridWordRow;

namespace
{

std::string Lower(const std::string& text)
{
    return engine::Culture::Invariant().ToLower(text);
}

// Stream formatting drops trailing zeros: 112 is logged as "112", where std::to_string would give
// "112.000000".
std::string FloatText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Counts decoded characters rather than bytes, since each one takes a cell: "É" as a single
// character is two bytes in UTF-8 but widens the row by one.
int CharacterCount(const std::string& word)
{
    return static_cast<int>(engine::text::Utf8::Decode(word).size());
}

// Takes a handle because the label may be destroyed during the wait; it is resolved only
// afterwards, and a missing label ends the task quietly.
engine::Task<void> FocusAfter(engine::Handle<engine::access::AccessibleLabel> label)
{
    co_await engine::WaitSeconds(0.1);
    if (auto* l = label.Get())
        l->Select();
}

} // namespace

void WordGridController::Init(const std::vector<Objects::GridWordData>& puzzleThemeWords,
                              WordShownCallback wordShowEvent)
{
    // A build still waiting for its next frame must stop first, or it would resume and work on the
    // grid being replaced.
    _build.Stop();
    _rows.clear();
    _gridWords.clear();
    GetObject().DestroyChildren();
    // Set before Build starts, because LayOut assigns it to the words. The caller's callback is
    // optional and runs ahead of the summary; calling an empty std::function would throw.
    _wordShown = [this, show = std::move(wordShowEvent)](const std::string& word) {
        if (show)
            show(word);
        BuildGridDescriptionCopy(word);
    };
    // Build takes its list by value: the task outlives this call, so a reference to the caller's
    // vector could dangle after the first wait.
    _build = StartTask(Build(puzzleThemeWords));
}

void WordGridController::LayOut(const std::vector<Objects::GridWordData>& words)
{
    // Build disables the group when it ends, so a rebuild has to enable it again before new rows
    // can be arranged.
    if (layoutGroup)
        layoutGroup->SetEnabled(true);

    // Widest row in cells: the letters plus one blank cell between neighbouring words.
    int lastRow = 0, lastPos = 0, rowCells = 0, widest = 0;
    // Relies on words of one row standing next to each other in the list, since a change of row
    // restarts the count. "CAT" at position 0 and "DOG" at position 1 of row 0 count 3, then 3 + 1
    // + 3 = 7 cells.
    for (const auto& w : words)
    {
        if (w.row == lastRow)
        {
            if (w.pos != lastPos)
                rowCells += 1;
        }
        else
        {
            rowCells = 0;
            lastRow = w.row;
        }
        lastPos = w.pos;
        rowCells += CharacterCount(w.word);
        widest = std::max(widest, rowCells);
        engine::Log::Info(std::to_string(w.row) + " - " + std::to_string(w.pos));
    }

    int maxRow = 0;
    for (const auto& w : words)
        maxRow = std::max(maxRow, w.row);
    // Rows are numbered from 0, so even an empty list gives one row and the division by rowCount
    // below never meets zero.
    const int rowCount = maxRow + 1;

    // The spacings shrink with every row; with many rows they stop at zero rather than overlap.
    const float s = std::max(0.0f, 56.0f - 10.0f * static_cast<float>(maxRow));
    if (layoutGroup)
        layoutGroup->SetSpacing(s);
    const float H = frame ? frame->Height() : 0.0f;
    const float W = frame ? frame->Width() : 0.0f;
    // One spacing is taken off per row, not per gap. With a highest row of 2 the spacing is 36, so
    // a frame 600 high gives (600 - 36 * 3) / 3 = 164.
    _wordHeight = (H - s * static_cast<float>(rowCount)) / static_cast<float>(rowCount);
    _letterSpacing = std::max(0.0f, 64.0f - 8.0f * static_cast<float>(maxRow));
    // The width bound uses the row spacing, not the letter spacing. No words: no bound.
    if (widest > 0)
    {
        // In the same example, a width of 1000 and a widest row of 7 cells give (1000 - 36 * 6) /
        // 7 = 112, which replaces 164 because the smaller bound wins.
        const float b = (W - s * static_cast<float>(widest - 1)) / static_cast<float>(widest);
        if (_wordHeight > b)
            _wordHeight = b;
    }
    if (_wordHeight > _maxWordHeight)
        _wordHeight = _maxWordHeight;
    // A missing frame counts as 0 by 0, which can turn the results above negative; the cells then
    // get size zero.
    if (_wordHeight < 0)
        _wordHeight = 0;
    engine::Log::Info("frame.rect.height: " + FloatText(H));
    engine::Log::Info("_wordHeight: " + FloatText(_wordHeight));

    const engine::Vector3 origin{0, 0, GetTransform().Position().z};
    // Every row up to the highest is requested, even one without words, so that later rows keep
    // their place. A row that fails to instantiate stays out of the map, and its words are skipped
    // below.
    for (int r = 0; r <= maxRow; ++r)
    {
        GridWordRow* row = wordRow.Instantiate(&GetObject(), origin, engine::Quaternion::Identity());
        if (!row)
            continue;
        row->Init(_wordHeight, _letterSpacing);
        _rows[r] = row;
    }

    for (std::size_t i = 0; i < words.size(); ++i)
    {
        const auto& w = words[i];
        GridWordRow* row = Row(w.row);
        if (!row)
        {
            engine::Log::Warning("Grid word \"" + w.word + "\" skipped: row " + std::to_string(w.row) +
                                 " is not in the grid");
            continue;
        }
        const std::string key = Lower(w.word);
        // The number is the word's one-based place in the whole list, not in its row; skipped
        // words use up theirs too.
        GridWord* word = row->AddWordToRow(key, static_cast<int>(i) + 1);
        if (!word)
            continue;
        word->wordShown = _wordShown;
        auto it = std::find_if(_gridWords.begin(), _gridWords.end(), [&](const auto& e) { return e.first == key; });
        if (it != _gridWords.end())
            it->second = word; // a repeated word keeps its first place, as a keyed map would
        else
            _gridWords.emplace_back(key, word);
    }
}

engine::Task<void> WordGridController::Build(std::vector<Objects::GridWordData> words)
{
    LayOut(words);
    co_await engine::NextFrame{};

    // Settles the layout now, so that the restored words and letters are filled into cells already
    // in place.
    if (frame)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*frame);
    const auto& stored = Utils::DataManager::GetPersistentData().storedGame;
    // Both lists are copied, so the loops below stay valid even if filling a word changes the
    // stored game.
    const std::vector<std::string> themeWords = stored.themeWords;
    const auto themeLetters = stored.themeLetters;
    for (const std::string& word : themeWords)
        AutofillWord(word);
    for (const auto& entry : themeLetters)
        for (int index : entry.letterIndex)
            AutoFillLetters(entry.word, index);
    co_await engine::NextFrame{};

    if (layoutGroup)
        layoutGroup->SetEnabled(false);
    // AutofillWord and AutoFillLetters do not refresh the summary themselves, so it is built once
    // after the restore.
    BuildGridDescriptionCopy();
}

GridWordRow* WordGridController::Row(int row) const
{
    auto it = _rows.find(row);
    return it == _rows.end() ? nullptr : it->second.Get();
}

std::vector<std::string> WordGridController::Words() const
{
    std::vector<std::string> out;
    for (const auto& [key, word] : _gridWords)
        out.push_back(key);
    return out;
}

GridWord* WordGridController::Word(const std::string& lowerWord) const
{
    for (const auto& [key, word] : _gridWords)
        if (key == lowerWord)
            return word.Get();
    return nullptr;
}

bool WordGridController::ShowWord(const std::string& word)
{
    bool foundBefore = false;
    if (GridWord* w = Word(Lower(word)))
        foundBefore = w->ShowWord();
    BuildGridDescriptionCopy();
    return foundBefore;
}

// A word whose object is gone does not hold the grid back, and a grid of no words counts as
// complete.
bool WordGridController::CheckGridStatus() const
{
    for (const auto& [key, word] : _gridWords)
        if (GridWord* w = word.Get(); w && !w->GetActiveStatus())
            return false;
    return true;
}

bool WordGridController::CheckWordStatus(const std::string& word) const
{
    GridWord* w = Word(Lower(word));
    return w && w->GetActiveStatus();
}

bool WordGridController::AutofillWord(const std::string& word)
{
    GridWord* w = Word(Lower(word));
    return w ? w->AutofillWord() : false;
}

void WordGridController::AutoFillLetters(const std::string& word, int letterIndex)
{
    // Stored hint words are lower case already: looked up unchanged.
    if (GridWord* w = Word(word))
        w->AutoFillLetter(letterIndex);
}

void WordGridController::ShowHintFeature()
{
    std::vector<GridWord*> unsolved;
    for (const auto& [key, word] : _gridWords)
        if (GridWord* w = word.Get(); w && !w->GetActiveStatus())
            unsolved.push_back(w);
    if (unsolved.empty())
        return;

    // Only blank cells are candidates: drawing among them is as uniform as reshuffling until a
    // blank one comes first, and it ends when none is left.
    std::vector<GridLetter*> blanks;
    for (GridWord* w : unsolved)
        for (GridLetter* cell : w->GetWordLetters())
            if (!cell->IsActive())
                blanks.push_back(cell);
    if (blanks.empty())
        return;
    // The draw is over cells, not words, so a word with more blanks is more likely to get the
    // hint.
    GridLetter* cell = blanks[Utils::UtilFunctions::RandomIndex(static_cast<int>(blanks.size()))];

    cell->ShowLetter(0, true);
    qor::Qor::SpeakText("Letter Found " + cell->LetterValue());

    auto& record = Utils::DataManager::GetPersistentData();
    auto& game = record.storedGame;
    const auto& [cellWord, cellIndex] = cell->LetterLocation();
    const std::string cellWordLower = Lower(cellWord);
    // Letters are grouped by word: hints at index 1 and then 3 of one word leave a single entry
    // holding both.
    auto entry = std::find_if(game.themeLetters.begin(), game.themeLetters.end(),
                              [&](const PersistentData::ThemeWordLetter& e) { return Lower(e.word) == cellWordLower; });
    if (entry != game.themeLetters.end())
        entry->letterIndex.push_back(cellIndex);
    else
        game.themeLetters.push_back(PersistentData::ThemeWordLetter{cellWord, {cellIndex}});

    // A hint can reveal the last blank of a word the player never entered, so the word has to be
    // shown and recorded as found here. The lookup keeps it from being listed twice.
    for (GridWord* w : unsolved)
    {
        const auto& cells = w->GetWordLetters();
        if (!std::all_of(cells.begin(), cells.end(), [](const GridLetter* c) { return c->IsActive(); }))
            continue;
        w->ShowWord();
        if (std::find(game.themeWords.begin(), game.themeWords.end(), w->GetWordValue()) == game.themeWords.end())
            game.themeWords.push_back(w->GetWordValue());
    }
    // Saved once, after both the letter and any completed word are in the record.
    Utils::DataManager::SavePersistentData(record);
    BuildGridDescriptionCopy();
}

// The count covers found words as well as open ones. A word whose object is gone keeps its number
// but adds no text, so the numbering follows _gridWords.
void WordGridController::BuildGridDescriptionCopy(const std::string&)
{
    std::string copy = "There are " + std::to_string(_gridWords.size()) + " words to find.";
    int k = 1;
    for (const auto& [key, word] : _gridWords)
    {
        copy += " Word " + std::to_string(k++) + " ";
        if (GridWord* w = word.Get())
            copy += w->GetAdaCopy();
    }
    if (wordGridSummeryLabelAda)
        wordGridSummeryLabelAda->SetText(copy);
}

void WordGridController::SetAdaStatus(bool status)
{
    if (groupRoot)
        groupRoot->SetEnabled(status);
}

void WordGridController::SetFocus()
{
    if (groupRoot)
        groupRoot->SetEnabled(true);
    StartTask(FocusAfter(wordGridSummeryLabelAda));
}

} // namespace Controller
