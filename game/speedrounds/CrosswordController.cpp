/*
 * Turns a generated crossword into rows of tiles and answers questions about what those tiles
 * show. CreateCrossword must run first: it fills LetterGrid, keyed by the same cell coordinates
 * that the generator puts in LetterPositions, and the other methods find their tiles there.
 * Whether a tile is active decides what counts as revealed, both for matching a word against a
 * slot and for the spoken description. Clearing the board destroys the rows and empties the grid
 * together.
 */
#include "game/speedrounds/CrosswordController.h"

#include "game/level/GridLetter.h"
#include "game/speedrounds/SpeedRound.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Controller
{

// Corners (0, 0) and (4, 2) give 4 / 2 = 2. A single row from (0, 0) to (4, 0) has no height to
// divide by and gives (4 + 1) / (0 + 1) = 5.
float CrosswordController::AspectRatioOf(const Crossword::Crossword& crossword)
{
    const float width = std::fabs(crossword.BottomLeft.x - crossword.TopRight.x);
    const float height = std::fabs(crossword.BottomLeft.y - crossword.TopRight.y);
    if (height > 0)
        return width / height;
    // One row (or one letter): columns over rows.
    return (width + 1) / (height + 1);
}

void CrosswordController::CreateCrossword(const Crossword::Crossword& crossword)
{
    ClearCrosswordEditor();
    LetterGrid.clear();
    if (auto* fitter = aspectRatioFitter.Get())
        fitter->SetAspectRatio(AspectRatioOf(crossword));
    auto* parent = crosswordParent.Get();
    // An empty crossword still gets this far, so the old board is gone and the ratio is set to 1 /
    // 1.
    if (!parent || crossword.Words().empty())
        return;
    const Crossword::Grid& grid = crossword.GetGrid();
    for (float y = crossword.BottomLeft.y; y <= crossword.TopRight.y; ++y)
    {
        engine::Object* row = engine::Object::Create<engine::ui::RectTransform>("Row", &parent->GetObject());
        auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(true);
        for (float x = crossword.BottomLeft.x; x <= crossword.TopRight.x; ++x)
        {
            const auto cell = grid.find({x, y});
            if (cell == grid.end())
            {
                // The spacer takes the place of a missing letter, so every row has the same number
                // of children and the columns line up.
                engine::Object::Create<engine::ui::RectTransform>("Spacer", row);
                continue;
            }
            GameObjects::GridLetter* tile = letterTemplate ? letterTemplate.Instantiate(row) : nullptr;
            if (!tile)
            {
                engine::Object::Create<engine::ui::RectTransform>("Spacer", row);
                continue;
            }
            tile->Init(cell->second, 100, cell->second, 0);
            LetterGrid[{x, y}] = tile;
        }
    }
}

void CrosswordController::ShowWord(const Crossword::CrosswordWord& crosswordWord, const std::string& word)
{
    const std::vector<std::string> characters = SpeedRounds::SpeedRound::Characters(word);
    // The tiles were created with the slot's own letters, so they are overwritten here: if CAR
    // fills the slot of CAT, the last tile changes from T to R. Cells without a tile are skipped.
    for (std::size_t i = 0; i < crosswordWord.LetterPositions.size() && i < characters.size(); ++i)
        if (GameObjects::GridLetter* tile = GetGridLetter(crosswordWord.LetterPositions[i]))
        {
            tile->SetLetter(characters[i]);
            tile->ShowLetter(0, true);
        }
}

bool CrosswordController::IsCompatibleWord(const Crossword::CrosswordWord& crosswordWord, const std::string& word) const
{
    const std::vector<std::string> characters = SpeedRounds::SpeedRound::Characters(word);
    if (characters.size() != crosswordWord.Letters.size())
        return false;
    for (std::size_t i = 0; i < characters.size(); ++i)
    {
        const GameObjects::GridLetter* tile = GetGridLetter(crosswordWord.LetterPositions[i]);
        // Hidden or missing tiles set no condition. With only the A of CAT revealed, CAR fits and
        // COT does not.
        if (tile && tile->IsActive() && tile->LetterValue() != characters[i])
            return false;
    }
    return true;
}

GameObjects::GridLetter* CrosswordController::GetGridLetter(engine::Vector2 location) const
{
    // Gives null both for a cell without a letter and for a tile whose handle no longer resolves.
    const auto found = LetterGrid.find(location);
    return found == LetterGrid.end() ? nullptr : found->second.Get();
}

std::string CrosswordController::GetCrosswordWordAdaCopy(const Crossword::CrosswordWord& crosswordWord) const
{
    std::string copy;
    for (const engine::Vector2 cell : crosswordWord.LetterPositions)
    {
        const GameObjects::GridLetter* tile = GetGridLetter(cell);
        copy += tile && tile->IsActive() ? tile->LetterValue() : std::string(" blank ");
    }
    return copy;
}

void CrosswordController::ClearCrossword()
{
    if (auto* parent = crosswordParent.Get())
        for (engine::Object* row : parent->GetObject().Children())
            row->Destroy();
    // The grid is emptied along with the rows, so no lookup returns a tile that is about to be
    // destroyed.
    LetterGrid.clear();
}

void CrosswordController::ClearCrosswordEditor()
{
    if (auto* parent = crosswordParent.Get())
        for (engine::Object* row : parent->GetObject().Children())
            row->Destroy();
    LetterGrid.clear();
}

void CrosswordController::ShowWords()
{
    // Writes the letters straight into the labels without calling ShowLetter.
    for (auto& [cell, tile] : LetterGrid)
        if (auto* t = tile.Get(); t && t->label)
            t->label->SetText(t->LetterValue());
}

} // namespace Controller
