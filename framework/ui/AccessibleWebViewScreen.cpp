/*
 * Builds the web view's object trees in code: each template holds a lambda that adds components to
 * a fresh root and connects them. Screen nests the templates from Paragraph and Table in the
 * fields of its view, which makes its lines and tables from them. Lines and table cells both come
 * from ReadableLabel, so they look alike and are read out by the same rule. Screen creates its
 * children from back to front, with the blocker last, and fills in the view's fields once those
 * children exist.
 */
#include "framework/ui/AccessibleWebViewScreen.h"

#include "framework/ui/AccessibleScrollView.h"
#include "framework/ui/AccessibleTable.h"
#include "framework/ui/AccessibleWebView.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace qor
{
namespace
{

using engine::Object;
using engine::Vector2;
using engine::ui::RectTransform;

// Callers pass objects created with a RectTransform, either by Child or by one of the
// WithTransform templates below.
RectTransform& Rect(Object& object)
{
    return object.TransformAs<RectTransform>();
}

Object* Child(const char* name, Object& parent)
{
    return Object::Create<RectTransform>(name, &parent);
}

// Fills the parent except for a strip of height `top` at its upper edge. With the anchors on the
// parent's corners the offsets act as insets, so the upper one is negative to move the edge down:
// 200 leaves 200 units free.
void Stretch(Object& object, float top = 0)
{
    RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, -top});
}

// The shown text of a line. A text layer without indentation support leaves the bullet's
// "<indent=...>" in the parsed text; it is layout, not words, so it is never read out.
std::string SpokenText(const engine::text::Label& label)
{
    std::string text = label.GetParsedText();
    // Searching backwards from position 0 can match only at the very start, so the same characters
    // later in a line are kept as words.
    if (text.rfind("<indent=", 0) == 0)
    {
        // Only the tag goes and the dash stays: "<indent=5%> - Milk" becomes " - Milk". Without a
        // closing bracket the text is returned whole.
        const std::size_t end = text.find('>');
        if (end != std::string::npos)
            text.erase(0, end + 1);
    }
    return text;
}

// A label the reader reads by what it shows: the markup-free text, so "<indent=5%> - " and the
// protecting <noparse> tags are never spoken.
engine::text::Label* ReadableLabel(Object& object)
{
    auto* label = object.AddComponent<engine::text::Label>();
    label->SetFontSize(AccessibleWebViewScreen::LineFontSize);
    // The view's lines carry markup, such as the bullet's indent, which would show as plain
    // characters if this were off.
    label->SetRichText(true);
    label->SetEnableWordWrapping(true);
    label->SetAlignment(engine::text::Label::HorizontalAlignment::Left,
                        engine::text::Label::VerticalAlignment::Top);
    auto* reader = object.AddComponent<engine::access::AccessibleLabel>();
    engine::Handle<engine::text::Label> source(label);
    // The text is taken from the label at each call, so a line filled or changed after this point
    // needs no second update here. The captured handle turns empty once the label is destroyed,
    // and the provider then gives an empty string instead of touching a dead object.
    reader->SetTextProvider([source] { return source ? SpokenText(*source) : std::string(); });
    return label;
}

} // namespace

engine::Template<engine::text::Label> AccessibleWebViewScreen::Paragraph()
{
    return engine::Template<engine::text::Label>::WithTransform<RectTransform>(
        "AccessibleParagraph", [](Object& root) { ReadableLabel(root); });
}

engine::Template<AccessibleTable> AccessibleWebViewScreen::Table()
{
    return engine::Template<AccessibleTable>::WithTransform<RectTransform>(
        "AccessibleTable",
        [](Object& root)
        {
            auto* layout = root.AddComponent<engine::ui::VerticalLayoutGroup>();
            layout->SetChildControlWidth(true);
            layout->SetChildControlHeight(true);
            // Rows and rules keep their own height; spare height in the table is not shared out
            // among them.
            layout->SetChildForceExpandHeight(false);
            auto* table = root.AddComponent<AccessibleTable>();

            table->accessibleRow =
                engine::Template<engine::ui::GridLayoutGroup>::WithTransform<RectTransform>(
                    "AccessibleRow",
                    [](Object& row)
                    {
                        auto* grid = row.AddComponent<engine::ui::GridLayoutGroup>();
                        // With the row count fixed at one, further cells add columns, so a row can
                        // hold any number of cells without wrapping.
                        grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedRowCount);
                        grid->SetConstraintCount(1);
                    });
            table->accessibleTableElement =
                engine::Template<engine::text::Label>::WithTransform<RectTransform>(
                    "AccessibleTableElement", [](Object& cell) { ReadableLabel(cell); });
            table->horizontalRule = engine::Template<>::WithTransform<RectTransform>(
                "HorizontalRule",
                [](Object& rule)
                {
                    rule.AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
                    // The rule has no text to give it a height, so the layout takes the 4 units
                    // from here.
                    rule.AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(4);
                });
        });
}

engine::Template<AccessibleWebView> AccessibleWebViewScreen::Screen()
{
    return engine::Template<AccessibleWebView>::WithTransform<RectTransform>(
        "AccessibleWebView",
        [](Object& root)
        {
            Stretch(root);
            // The panel swallows taps meant for the game below it.
            root.AddComponent<engine::ui::Image>();
            auto* group = root.AddComponent<engine::access::AccessibleGroupRoot>();
            group->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
            group->traversalPriority = 100;
            auto* view = root.AddComponent<AccessibleWebView>();

            Object* close = Child("CloseButton", root);
            // Anchors and pivot all sit on the top right corner, so the 200 by 200 square extends
            // left and down from it and stays in place at any screen size.
            Rect(*close).SetAnchors({1, 1}, {1, 1});
            Rect(*close).SetPivot({1, 1});
            Rect(*close).SetSizeDelta({TopBarHeight, TopBarHeight});
            auto* closeImage = close->AddComponent<engine::ui::Image>();
            auto* button = close->AddComponent<engine::ui::Button>();
            button->SetTargetGraphic(closeImage);
            auto* closeReader = close->AddComponent<engine::access::AccessibleButton>();
            closeReader->SetText("Close");
            engine::Handle<engine::ui::Button> buttonHandle(button);
            // Activation by the reader goes through the button's own Press, so a listener added to
            // the button serves both ways of closing.
            closeReader->onClick += [buttonHandle]
            {
                if (buttonHandle)
                    buttonHandle->Press();
            };
            closeReader->manualPositionOrder = 1; // after the page's lines

            Object* scrollObject = Child("ScrollView", root);
            // Keeps the page's lines below the close button, which is exactly as tall as this
            // strip.
            Stretch(*scrollObject, TopBarHeight);
            auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
            scroll->SetHorizontal(false);
            scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
            auto* scrollHelper = scrollObject->AddComponent<Utils::AccessibleScrollView>();

            Object* viewport = Child("Viewport", *scrollObject);
            Stretch(*viewport);
            // Cuts off lines that are scrolled beyond the viewport, which would otherwise be drawn
            // over the top bar.
            viewport->AddComponent<engine::ui::RectMask2D>();
            scroll->SetViewport(&Rect(*viewport));

            Object* content = Child("Content", *viewport);
            RectTransform& contentRect = Rect(*content);
            // The content spans the viewport's width and hangs from its top edge. With the pivot
            // at the top as well, added lines extend it downwards and the first line stays where
            // it is.
            contentRect.SetAnchors({0, 1}, {1, 1});
            contentRect.SetPivot({0.5f, 1});
            contentRect.SetSizeDelta({0, 0});
            auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
            layout->SetPadding({40, 40, 20, 20});
            layout->SetSpacing(20);
            layout->SetChildControlWidth(true);
            layout->SetChildControlHeight(true);
            layout->SetChildForceExpandHeight(false);
            // Makes the content as tall as its lines together, which gives the scroll view its
            // range. The size delta set above leaves the height at zero until this fitter has run.
            content->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
                engine::ui::ContentSizeFitter::FitMode::PreferredSize);
            scroll->SetContent(&contentRect);

            // Created last, so it lies over the close button as well as the page. It starts
            // inactive and covers the screen only while the view shows it.
            Object* blocker = Child("LoadingBlocker", root);
            Stretch(*blocker);
            blocker->AddComponent<engine::ui::Image>();
            blocker->SetActive(false);

            // The view's httpClient is not set here and stays null, which selects the shared
            // client.
            view->accessibleParagraph = Paragraph();
            view->accessibleTable = Table();
            view->verticalLayoutGroup = layout;
            view->accessibleScrollView = scrollHelper;
            view->loadingBlocker = blocker;
            view->closeBtn = button;
        });
}

} // namespace qor
