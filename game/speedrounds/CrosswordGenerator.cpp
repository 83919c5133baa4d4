/*
 * Builds a crossword greedily in static working state. GenerateCrossword sorts the words, lays the
 * first one along the x axis from the origin and hands the rest to PlaceWords, which tries each
 * against the words already placed. TryCombineWords proposes a crossing, CheckLine accepts or
 * refuses it against the grid and the size limits, and AddWord then updates the grid, the corners
 * and the word list together. The result shares ownership of the grid and the list, and the next
 * generation allocates new ones, so earlier results stay unchanged.
 */
#include "game/speedrounds/CrosswordGenerator.h"

#include "game/speedrounds/SubtractiveRandom.h"

#include "engine/core/StaticState.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Crossword
{

VOR_REGISTER_STATICS("Crossword::CrosswordGenerator", engine::StaticState::Layer::Game, &CrosswordGenerator::ResetStatics)

namespace
{

using engine::Vector2;

const Vector2 kRight{1, 0};
const Vector2 kUp{0, 1};

// Splits by code point, so a letter that takes two bytes in UTF-8 still fills one cell.
std::vector<std::string> CharactersOf(const std::string& word)
{
    std::vector<std::string> characters;
    for (char32_t c : engine::text::Utf8::Decode(word))
    {
        std::string one;
        engine::text::Utf8::Append(one, c);
        characters.push_back(std::move(one));
    }
    return characters;
}

// Compares the squared distance, so points closer than 0.00001 count as equal. It is used here to
// compare directions.
bool SameCell(Vector2 a, Vector2 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
Vector2 Sub(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
Vector2 Scale(Vector2 a, float s) { return {a.x * s, a.y * s}; }

std::ptrdiff_t FirstIndexOf(const std::vector<std::string>& letters, const std::string& letter)
{
    const auto at = std::find(letters.begin(), letters.end(), letter);
    return at == letters.end() ? -1 : at - letters.begin();
}

// The value may be at most limit away from both ends, which caps how far a box can grow in either
// direction. With ends -1 and 3 and a limit of 5, the values from -2 to 4 pass.
bool Within(float value, float a, float b, float limit) { return std::fabs(value - a) <= limit && std::fabs(value - b) <= limit; }

} // namespace

// Letters is built from the member BaseWord because the parameter has already been moved from;
// BaseWord must therefore stay declared before Letters. A three-letter word starting at (2, -1)
// and going up gets the cells (2, -1), (2, 0) and (2, 1).
CrosswordWord::CrosswordWord(std::string baseWord, Vector2 startingPosition, Vector2 direction)
    : BaseWord(std::move(baseWord)), StartingPosition(startingPosition), Direction(direction),
      Letters(CharactersOf(BaseWord))
{
    for (std::size_t i = 0; i < Letters.size(); ++i)
        LetterPositions.push_back(Add(StartingPosition, Scale(Direction, static_cast<float>(i))));
}

Crossword::Crossword(std::shared_ptr<const Grid> grid, std::shared_ptr<const std::vector<CrosswordWord>> words,
                     Vector2 bottomLeft, Vector2 topRight)
    : BottomLeft(bottomLeft), TopRight(topRight), _grid(std::move(grid)), _words(std::move(words))
{
}

const Grid& Crossword::GetGrid() const
{
    // A default-constructed crossword has no grid, so callers get a reference to a shared empty
    // one instead of having to test for null.
    static const Grid kEmpty;
    return _grid ? *_grid : kEmpty;
}

const std::vector<CrosswordWord>& Crossword::Words() const
{
    static const std::vector<CrosswordWord> kEmpty;
    return _words ? *_words : kEmpty;
}

void CrosswordGenerator::ResetStatics()
{
    // Crosswords already handed out hold their own references and survive this reset.
    _grid.reset();
    _placedWords.reset();
    _sortedWords.clear();
    _bottomLeft = {};
    _topRight = {};
}

std::vector<std::size_t> CrosswordGenerator::CandidateOrder(std::size_t length)
{
    // The generator is created anew on each call, so the order depends on the length alone: two
    // words of equal length try their letter positions in the same order. One key is drawn per
    // position and the positions are sorted by key, with ties kept in index order.
    SubtractiveRandom random(SEED);
    std::vector<std::int32_t> keys(length);
    for (std::int32_t& key : keys)
        key = random.Next();
    std::vector<std::size_t> order(length);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

Crossword CrosswordGenerator::GenerateCrossword(const std::vector<std::string>& words)
{
    _grid = std::make_shared<Grid>();
    _placedWords = std::make_shared<std::vector<CrosswordWord>>();
    // Each word once (a repeated one would fill two slots with one word), longest first, equal
    // lengths in their given order.
    _sortedWords.clear();
    for (const std::string& word : words)
        if (!word.empty() && std::find(_sortedWords.begin(), _sortedWords.end(), word) == _sortedWords.end())
            _sortedWords.push_back(word);
    // Length is counted in code points, as the cells are. CAT, HORSE, DOG becomes HORSE, CAT, DOG.
    std::stable_sort(_sortedWords.begin(), _sortedWords.end(), [](const std::string& a, const std::string& b) {
        return engine::text::Utf8::Decode(a).size() > engine::text::Utf8::Decode(b).size();
    });
    _bottomLeft = _topRight = Vector2{0, 0};
    if (!_sortedWords.empty())
    {
        const std::string first = _sortedWords.front();
        _sortedWords.erase(_sortedWords.begin());
        // The first word has nothing to cross, so it goes in without CheckLine and gives the
        // others a line to attach to.
        AddWord(CrosswordWord(first, {0, 0}, kRight));
        PlaceWords();
    }
    return Crossword(_grid, _placedWords, _bottomLeft, _topRight);
}

void CrosswordGenerator::PlaceWords()
{
    // A word that fits nowhere is dropped and not tried again after later words are placed.
    for (const std::string& word : _sortedWords)
    {
        // Placed words grow while this runs: index, never iterate the list itself.
        for (std::size_t i = 0; i < _placedWords->size(); ++i)
        {
            // This is a copy because AddWord appends to the same vector, and a reallocation would
            // invalidate a reference into it.
            const CrosswordWord placed = (*_placedWords)[i];
            if (TryCombineWords(word, placed))
                break;
        }
        if (_placedWords->size() >= MAX_WORDS)
            return;
    }
}

// The new word runs at right angles to the placed one. Only the first occurrence of a letter in
// each word is used as the crossing point, so a repeated letter leads to the same candidate again.
bool CrosswordGenerator::TryCombineWords(const std::string& word, const CrosswordWord& placedWord)
{
    if (word == placedWord.BaseWord)
        return false;
    const std::vector<std::string> letters = CharactersOf(word);
    const Vector2 direction = SameCell(placedWord.Direction, kRight) ? kUp : kRight;
    for (std::size_t i : CandidateOrder(letters.size()))
    {
        const std::string& letter = letters[i];
        const std::ptrdiff_t d = FirstIndexOf(placedWord.Letters, letter);
        if (d < 0)
            continue;
        const std::ptrdiff_t c = FirstIndexOf(letters, letter);
        // Goes to the shared letter in the placed word, then back along the new word. For CORE
        // crossing HORSE at (0, 0) on the R, d = 2 and c = 2, so CORE starts at (2, 0) - (0, 2) =
        // (2, -2) and its R lands on (2, 0).
        const Vector2 start = Sub(Add(placedWord.StartingPosition, Scale(placedWord.Direction, static_cast<float>(d))),
                                  Scale(direction, static_cast<float>(c)));
        CrosswordWord candidate(word, start, direction);
        if (CheckLine(candidate))
        {
            AddWord(std::move(candidate));
            return true;
        }
    }
    return false;
}

void CrosswordGenerator::AddWord(CrosswordWord word)
{
    PlaceWordInGrid(word);
    UpdateCorners(word);
    _placedWords->push_back(std::move(word));
}

void CrosswordGenerator::PlaceWordInGrid(const CrosswordWord& word)
{
    // At a crossing the existing entry is kept; CheckLine has already made sure that both letters
    // are the same.
    for (std::size_t i = 0; i < word.Letters.size(); ++i)
        _grid->try_emplace(word.LetterPositions[i], word.Letters[i]);
}

void CrosswordGenerator::UpdateCorners(const CrosswordWord& word)
{
    if (word.LetterPositions.empty())
        return;
    // Words are straight, so their first and last cells are enough to extend the box.
    for (const Vector2 cell : {word.LetterPositions.front(), word.LetterPositions.back()})
    {
        _bottomLeft = {std::min(_bottomLeft.x, cell.x), std::min(_bottomLeft.y, cell.y)};
        _topRight = {std::max(_topRight.x, cell.x), std::max(_topRight.y, cell.y)};
    }
}

bool CrosswordGenerator::CheckLine(const CrosswordWord& word)
{
    const Vector2 direction = word.Direction;
    // A letter directly before the start would join up with this word and make a longer one; the
    // cell after the last letter is tested below for the same reason.
    if (_grid->count(Sub(word.StartingPosition, direction)))
        return false;
    const Vector2 side1{-direction.y, direction.x};
    const Vector2 side2{direction.y, -direction.x};
    for (std::size_t i = 0; i < word.Letters.size(); ++i)
    {
        const Vector2 cell = word.LetterPositions[i];
        const auto occupied = _grid->find(cell);
        if (occupied != _grid->end())
        {
            // At a crossing the letters must agree, and the side cells are not tested because the
            // crossed word occupies them. An empty cell needs both sides free, or the new letter
            // would touch a word it does not cross.
            if (occupied->second != word.Letters[i])
                return false;
        }
        else if (_grid->count(Add(cell, side1)) || _grid->count(Add(cell, side2)))
            return false;
    }
    const Vector2 end = Add(word.StartingPosition, Scale(direction, static_cast<float>(word.Letters.size())));
    if (_grid->count(end))
        return false;
    if (!Within(end.y, _bottomLeft.y, _topRight.y, HEIGHT_LIMIT))
        return false;
    return CheckSizeLimits(word);
}

bool CrosswordGenerator::CheckSizeLimits(const CrosswordWord& word)
{
    // This end lies one cell past the last letter, so the limits are measured to there. With a box
    // from x = 0 to 4, a start at x = -5 passes (9 away from 4) and one at -6 is refused.
    const Vector2 end = Add(word.StartingPosition, Scale(word.Direction, static_cast<float>(word.Letters.size())));
    for (const Vector2 cell : {word.StartingPosition, end})
        if (!Within(cell.y, _bottomLeft.y, _topRight.y, HEIGHT_LIMIT) ||
            !Within(cell.x, _bottomLeft.x, _topRight.x, WIDTH_LIMIT))
            return false;
    if (SameCell(word.Direction, kUp))
        return word.Letters.size() <= static_cast<std::size_t>(HEIGHT_LIMIT);
    return word.Letters.size() <= static_cast<std::size_t>(WIDTH_LIMIT);
}

} // namespace Crossword
