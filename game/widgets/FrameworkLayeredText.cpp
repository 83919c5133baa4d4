/*
 * Keeps two stacked labels on the same string: Start copies a non-empty background text to the
 * foreground, and Init writes both layers.
 */
#include "game/widgets/FrameworkLayeredText.h"

#include "engine/text/Label.h"

namespace GameObjects
{

void FrameworkLayeredText::Start()
{
    if (background && !background->Text().empty() && foreground)
        foreground->SetText(background->Text());
}

void FrameworkLayeredText::Init(const std::string& text)
{
    if (background)
        background->SetText(text);
    if (foreground)
        foreground->SetText(text);
}

} // namespace GameObjects
