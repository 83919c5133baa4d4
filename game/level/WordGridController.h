#pragma once

#include "game/data/PuzzleData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
}
namespace engine::ui
{
class RectTransform;
class VerticalLayoutGroup;
}
namespace GameObjects
{
class GridWord;
class GridWordRow;
}

namespace Controller
{

// The grid of a puzzle's theme words: rows of blank cells that fill in as words are found or hints
// bought. Sizes itself to its frame from the number of rows and the widest row, restores the stored
// progress silently, and keeps a spoken summary for screen-reader users.
class WordGridController final : public engine::Component
{
public:
    using WordShownCallback = std::function<void(const std::string&)>;

    // --- set in the scene ---------------------------------------------------------------------
    engine::ui::RectTransform* frame = nullptr;
    engine::Template<GameObjects::GridWordRow> wordRow;
    engine::ui::VerticalLayoutGroup* layoutGroup = nullptr;
    engine::access::AccessibleGroupRoot* groupRoot = nullptr;
    engine::access::AccessibleLabel* wordGridSummeryLabelAda = nullptr;

    // Rebuilds the grid (three frames: layout, restore, freeze). wordShowEvent runs with each found
    // word once it has finished revealing.
    void Init(const std::vector<Objects::GridWordData>& puzzleThemeWords, WordShownCallback wordShowEvent);
    // True only when the word was found already; false when newly revealed or not in the grid.
    bool ShowWord(const std::string& word);
    bool CheckGridStatus() const;
    bool CheckWordStatus(const std::string& word) const;
    // Reveals one random unrevealed letter of an unsolved word and stores it; nothing when no
    // unrevealed letter is left.
    void ShowHintFeature();
    bool AutofillWord(const std::string& word);
    void AutoFillLetters(const std::string& word, int letterIndex);
    // The argument is ignored.
    void BuildGridDescriptionCopy(const std::string& s = {});
    void SetAdaStatus(bool status);
    void SetFocus();

    // --- state ------------------------------------------------------------------------------------
    float WordHeight() const { return _wordHeight; }
    float LetterSpacing() const { return _letterSpacing; }
    float MaxWordHeight() const { return _maxWordHeight; }
    int RowCount() const { return static_cast<int>(_rows.size()); }
    GameObjects::GridWordRow* Row(int row) const;
    // The grid's words (lower case) in insertion order.
    std::vector<std::string> Words() const;
    GameObjects::GridWord* Word(const std::string& lowerWord) const;
    bool Building() const { return _build.IsRunning(); }

private:
    engine::Task<void> Build(std::vector<Objects::GridWordData> words);
    void LayOut(const std::vector<Objects::GridWordData>& words);

    float _maxWordHeight = 295;
    float _wordHeight = 140;
    float _letterSpacing = 140;
    std::map<int, engine::Handle<GameObjects::GridWordRow>> _rows;
    // Insertion order matters (summary, hints): a list of pairs rather than an ordered map.
    std::vector<std::pair<std::string, engine::Handle<GameObjects::GridWord>>> _gridWords;
    WordShownCallback _wordShown;
    engine::TaskHandle _build;
};

} // namespace Controller
