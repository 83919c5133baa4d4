/*
 * Builds a row of letter cells from a word and reveals them in one of three ways: staggered with
 * sound for a found word, all at once for a stored one, or singly for a hint. _active marks the
 * whole word as found and blocks further reveals, while each cell keeps its own shown state. The
 * screen reader text is assembled from those cell states.
 */
#include "game/level/GridWord.h"

#include "game/level/GridLetter.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

GridWord* GridWord::Init(const std::string& word, float wordHeight, float letterSpacing, int adaOrder)
{
    _word = word;
    if (accessibleLabel)
    {
        accessibleLabel->onHighlighted = engine::Bind(this, &GridWord::GridWordSelected);
        accessibleLabel->manualPositionOrder = adaOrder;
    }
    _active = false;
    if (frame)
        frame->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, wordHeight);
    if (auto* layout = GetObject().GetComponent<engine::ui::HorizontalLayoutGroup>())
        layout->SetSpacing(letterSpacing);

    _wordLetters.clear();
    const engine::Vector3 origin{0, 0, GetTransform().Position().z};
    std::size_t offset = 0;
    // Steps by UTF-8 character, not by byte, while `i` counts characters. For "né" the offsets are
    // 0 and 1, the second character is two bytes long, and the loop ends at offset 3 with two
    // cells.
    for (int i = 0; offset < word.size(); ++i)
    {
        std::size_t length = 1;
        engine::text::Utf8::DecodeAt(word, offset, length);
        const std::string character = word.substr(offset, length);
        offset += length;
        GridLetter* cell = gridLetter.Instantiate(&GetObject(), origin, engine::Quaternion::Identity());
        if (!cell)
            continue;
        cell->GetObject().SetName(word + " - " + std::to_string(i));
        _wordLetters.push_back(cell->Init(character, wordHeight, word, i));
    }
    return this;
}

bool GridWord::ShowWord()
{
    if (_active)
        return true;
    qor::Qor::SpeakText("Word Found " + _word);
    // Drawn above the other rows while its cells grow.
    if (engine::Object* row = GetObject().Parent())
        row->SetAsLastSibling();

    _revealSeq.Kill();
    _revealSeq = engine::Tweens::CreateSequence();
    _revealSeq.SetTarget(this);
    for (std::size_t i = 0; i < _wordLetters.size(); ++i)
    {
        // Three cells start at 0, 0.1 and 0.2 s and wordShown runs at 0.3 s, while the last cell's
        // 0.25 s pop is still finishing.
        const float at = 0.1f * static_cast<float>(i);
        engine::Handle<GridLetter> cell(_wordLetters[i]);
        _revealSeq.InsertCallback(at, [cell, at] {
            if (GridLetter* c = cell.Get())
                c->ShowLetter(at, true);
        });
    }
    // Set before any cell has turned, so a second call during the reveal returns true and does not
    // restart it.
    _active = true;
    // The callback gets its own copy, so it reports the word that was found even if _word changes
    // meanwhile.
    const std::string word = _word;
    _revealSeq.InsertCallback(0.1f * static_cast<float>(_wordLetters.size()), [this, word] {
        if (wordShown)
            wordShown(word);
    });
    return false;
}

bool GridWord::AutofillWord()
{
    if (_active)
        return true;
    for (GridLetter* cell : _wordLetters)
        cell->ShowLetter(0, false);
    _active = true;
    return false;
}

// Leaves _active false, so the word can still be found later; ShowWord then pops this cell again
// along with the others.
void GridWord::AutoFillLetter(int letterIndex)
{
    if (_active || letterIndex < 0 || letterIndex >= static_cast<int>(_wordLetters.size()))
        return;
    _wordLetters[letterIndex]->ShowLetter(0, false);
}

// For "cat" with only the middle cell shown, the result is " blank a blank ".
std::string GridWord::GetAdaCopy() const
{
    std::string copy;
    for (const GridLetter* cell : _wordLetters)
        copy += cell->IsActive() ? cell->LetterValue() : std::string(" blank ");
    return copy;
}

void GridWord::GridWordSelected(bool enable, engine::access::ScreenReader::FocusSource)
{
    // Built anew on each focus, so letters revealed since the last visit are read out; losing
    // focus empties the text.
    if (accessibleLabel)
        accessibleLabel->SetText(enable ? GetAdaCopy() : std::string());
}

} // namespace GameObjects
