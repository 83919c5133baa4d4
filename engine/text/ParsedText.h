#pragma once

#include "engine/text/CharacterStyle.h"

#include <string>
#include <vector>

namespace engine::text
{

// One element of parsed rich text: a character, or an inline sprite (<sprite ...>).
struct ParsedCharacter
{
    enum class ElementType
    {
        Character,
        Sprite,
    };

    char32_t codePoint = 0;           // U+FFFC for sprites
    ElementType elementType = ElementType::Character;
    int sourceIndex = 0;              // byte offset of the element in the source text (the tag for sprites)
    int sourceLength = 0;             // bytes it took in the source text
    int spriteIndex = -1;             // sprites: the index given, or resolved from the name (-1: none)
    std::string spriteName;           // sprites: the name="..." attribute, if any
    CharacterStyle style;
};

struct ParsedLink
{
    std::string id;
    std::string text; // the link's characters without tags (UTF-8)
    int firstCharacterIndex = 0;
    int length = 0; // in elements
};

// A maximal stretch of consecutive elements with the same style.
struct TextRun
{
    int firstCharacterIndex = 0;
    int length = 0;
    CharacterStyle style;
};

struct ParsedText
{
    std::vector<ParsedCharacter> characters;
    std::vector<ParsedLink> links;
    std::vector<TextRun> runs;
    // The text without tags (UTF-8); sprites add nothing to it.
    std::string plainText;
};

} // namespace engine::text
