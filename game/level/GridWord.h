#pragma once

#include "engine/access/ScreenReader.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleLabel;
}
namespace engine::ui
{
class RectTransform;
}

namespace GameObjects
{

class GridLetter;

// One theme word of the grid: a horizontal row of letter cells, blank until found or hinted.
class GridWord final : public engine::Component
{
public:
    // --- set in the scene (the template) -------------------------------------------------------
    engine::ui::RectTransform* frame = nullptr;
    engine::Template<GridLetter> gridLetter;
    engine::access::AccessibleLabel* accessibleLabel = nullptr;
    // Runs with the word once a found word has finished revealing (set by the grid).
    std::function<void(const std::string&)> wordShown;

    // `word` is lower case; adaOrder is its 1-based place in the puzzle's list.
    GridWord* Init(const std::string& word, float wordHeight, float letterSpacing, int adaOrder);
    // Reveals the found word cell by cell (0.1 s apart, with sound) and reports it through
    // wordShown; true, doing nothing, when it was found already.
    bool ShowWord();
    // Fills a stored word silently; true when it was found already. No wordShown.
    bool AutofillWord();
    // Reveals one stored hint letter silently (ignored once found or out of range).
    void AutoFillLetter(int letterIndex);
    // The cells in order, an unrevealed one as " blank ".
    std::string GetAdaCopy() const;
    void GridWordSelected(bool enable, engine::access::ScreenReader::FocusSource selectionSource);

    bool GetActiveStatus() const { return _active; }
    const std::vector<GridLetter*>& GetWordLetters() const { return _wordLetters; }
    const std::string& GetWordValue() const { return _word; }

private:
    std::string _word;
    std::vector<GridLetter*> _wordLetters;
    bool _active = false;
    engine::Sequence _revealSeq;
};

} // namespace GameObjects
