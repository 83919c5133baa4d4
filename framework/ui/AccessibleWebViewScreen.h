#pragma once

#include "engine/core/Template.h"

namespace engine::text
{
class Label;
}

namespace qor
{

class AccessibleTable;
class AccessibleWebView;

// A plain layout for the accessible web view, for hosts that bring no screen of their own: a
// full-screen panel with a close button at the top right, a vertical scroll view of the generated
// lines below it and a loading blocker over everything. Lines and cells are labels that the screen
// reader reads by their shown text (markup stripped).
class AccessibleWebViewScreen final
{
public:
    AccessibleWebViewScreen() = delete;

    static constexpr float LineFontSize = 48.0f;
    static constexpr float TopBarHeight = 200.0f;

    // The whole screen; its root holds the AccessibleWebView with every field set.
    static engine::Template<AccessibleWebView> Screen();
    // One text line (accessibleParagraph).
    static engine::Template<engine::text::Label> Paragraph();
    // One table with its row, cell and rule templates (accessibleTable).
    static engine::Template<AccessibleTable> Table();
};

} // namespace qor
