#pragma once

#include "game/speedrounds/CrosswordGenerator.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <map>
#include <string>

namespace engine::ui
{
class AspectRatioFitter;
class RectTransform;
} // namespace engine::ui
namespace GameObjects
{
class GridLetter;
}

namespace Controller
{

// The board of the crossword round: one row per crossword row, stacked top to bottom from the lowest
// row up, with one child per column (a tile for a letter, a spacer otherwise), so that a word going
// up reads downward on screen. Tiles start hidden.
class CrosswordController final : public engine::Component
{
public:
    engine::Template<GameObjects::GridLetter> letterTemplate;
    engine::Handle<engine::ui::RectTransform> crosswordParent;
    engine::Handle<engine::ui::AspectRatioFitter> aspectRatioFitter;

    std::map<engine::Vector2, engine::Handle<GameObjects::GridLetter>, Crossword::CellLess> LetterGrid;

    void CreateCrossword(const Crossword::Crossword& crossword);
    // The slot's tiles take the characters of `word` and are revealed (with sound).
    void ShowWord(const Crossword::CrosswordWord& crosswordWord, const std::string& word);
    // Same length as the slot and the same character on every revealed tile.
    bool IsCompatibleWord(const Crossword::CrosswordWord& crosswordWord, const std::string& word) const;
    GameObjects::GridLetter* GetGridLetter(engine::Vector2 location) const;
    // The slot read aloud: revealed tiles as their letters, hidden ones as " blank ".
    std::string GetCrosswordWordAdaCopy(const Crossword::CrosswordWord& crosswordWord) const;
    // Both destroy every row of the board; the rows leave the hierarchy at the end of the frame.
    void ClearCrossword();
    void ClearCrosswordEditor();
    void ShowWords();

    // Width over height of the board: the spans between the corner cells, or the cell counts when
    // the board is a single row.
    static float AspectRatioOf(const Crossword::Crossword& crossword);
};

} // namespace Controller
