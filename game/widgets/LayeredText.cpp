/*
 * Keeps a background and a foreground label on one string and adjusts their layout. The background
 * is the leading layer: Start copies from it, GetStringValue reads it, and SetRectBorders changes
 * its rect alone. Init and SetFontSize write to both layers, each skipped if absent.
 */
#include "game/widgets/LayeredText.h"

#include "engine/core/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <charconv>

namespace GameObjects
{

namespace
{
// Shortest text that reads back to the same float ("10", "-2.5").
std::string FloatText(float value)
{
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc())
        return "0";
    // to_chars writes no terminating zero, so the end pointer sets the string's length.
    return std::string(buffer.data(), end);
}
} // namespace

void LayeredText::Start()
{
    if (background && !background->Text().empty() && foreground)
        foreground->SetText(background->Text());
}

void LayeredText::Init(const std::string& text)
{
    if (background)
        background->SetText(text);
    if (foreground)
        foreground->SetText(text);
}

std::string LayeredText::GetStringValue() const
{
    return background ? background->Text() : std::string();
}

void LayeredText::SetRectBorders(float xOffset, float yOffset)
{
    engine::ui::RectTransform* rect = background ? background->GetRectTransform() : nullptr;
    if (!rect)
        return;
    engine::Vector2 offsetMin = rect->OffsetMin();
    engine::Vector2 offsetMax = rect->OffsetMax();
    // An exact comparison with the marker, so 123 itself can't be set as an offset on either axis.
    if (xOffset != KeepOffsets)
    {
        offsetMin.x = xOffset;
        offsetMax.x = xOffset;
    }
    // Logged as given, before the bottom value is negated.
    float bottom = offsetMin.y;
    float top = offsetMax.y;
    if (yOffset != KeepOffsets)
    {
        bottom = yOffset;
        top = yOffset;
        // A yOffset of 10 gives a bottom offset of -10 and a top offset of 10, while the log shows
        // "10 - 10".
        offsetMin.y = -yOffset;
        offsetMax.y = yOffset;
    }
    engine::Log::Info("Setting ys to: " + FloatText(bottom) + " - " + FloatText(top));
    rect->SetOffsets(offsetMin, offsetMax);
}

void LayeredText::SetFontSize(float size)
{
    if (background)
        background->SetFontSizeMax(size);
    if (foreground)
        foreground->SetFontSizeMax(size);
}

} // namespace GameObjects
