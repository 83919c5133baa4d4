/*
 * Builds prize cells in code from a size and three switches. The public functions pass a Look to
 * Make, which wraps Build in a template; Build then lays out the parts from the width and height
 * and stores them in the cell's PrizeListing. Parts that a look switches off are not created and
 * their references stay unset, so code that fills cells has to test them.
 */
#include "framework/exchange/PrizeListingLayouts.h"

#include "framework/exchange/PrizeListing.h"
#include "framework/navigation/PopupParts.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace qor
{
namespace
{

using engine::Object;
using Objects::PrizeListing;
namespace Parts = qor::PopupParts;

// Field order matters to the brace initialisers below: {{1000, 420}, true, false, true} means
// ending time, no value, ribbon.
struct Look
{
    engine::Vector2 size;
    bool endingTime;
    bool prizeValue;
    bool vipBanner;
};

// No reader component is added here; speech comes from the readers that Build stores in the cell.
engine::text::Label* Text(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    return Parts::Place(std::move(name), parent, size, at)->AddComponent<engine::text::Label>();
}

void Build(Object& root, const Look& look)
{
    const float w = look.size.x;
    const float h = look.size.y;
    auto& rect = root.TransformAs<engine::ui::RectTransform>();
    rect.SetSizeDelta(look.size);
    auto* element = root.AddComponent<engine::ui::LayoutElement>();
    // The size is given twice: as the rect's own size and as the preferred size for a parent
    // layout group.
    element->SetPreferredWidth(w);
    element->SetPreferredHeight(h);
    root.AddComponent<engine::ui::Image>();
    auto* cell = root.AddComponent<PrizeListing>();

    // What the reader says for the whole cell; the exchange writes it.
    cell->accessibleMainContentLabel = root.AddComponent<engine::access::AccessibleLabel>();

    // Widths and x offsets are fractions of the cell: at 1000 x 420 the picture is 400 x 380 at x
    // -280, and the texts sit at x 200.
    Object* picture = Parts::Place("Thumbnail", root, {w * 0.4f, h - 40}, {-w * 0.28f, 0});
    cell->thumbnail = picture->AddComponent<engine::ui::RawImage>();
    cell->imageBtn = picture->AddComponent<engine::ui::Button>();
    cell->imageBtn->SetTargetGraphic(cell->thumbnail.Get());

    const float right = w * 0.2f;
    // Heights are counted down from h / 2: a 500-high cell puts the title at 170 and the value at
    // 80.
    cell->prizeTitle = Text("Prize Title", root, {w * 0.55f, 120}, {right, h / 2 - 80});
    if (look.prizeValue)
        cell->prizeValue = Text("Prize Value", root, {w * 0.55f, 60}, {right, h / 2 - 170});
    if (look.endingTime)
        cell->endingTimeLabel = Text("Ending Time", root, {w * 0.55f, 80}, {right, 0});

    // The enter button and, over it, the banner that opens when the player may not enter yet.
    engine::ui::Button* enter =
        Parts::PlaceButton("Enter Button", root, {w * 0.5f, 150}, {right, -h / 2 + 100}, "");
    cell->enterBtn = enter;
    cell->enterBtnTransform = &enter->GetObject().TransformAs<engine::ui::RectTransform>();
    cell->accessibleBottomButton = enter->GetObject().GetComponent<engine::access::AccessibleButton>();
    cell->enterNowInfo = Text("Enter Now Info", enter->GetObject(), {w * 0.5f, 150}, {0, 0});

    // Shares the enter button's place and width but has height 0, while its label keeps a height
    // of 200.
    Object* banner = Parts::Place("Locked Banner", root, {w * 0.5f, 0}, {right, -h / 2 + 100});
    cell->lockedBanner = banner->AddComponent<engine::ui::Image>();
    cell->lockedBannerTransform = &banner->TransformAs<engine::ui::RectTransform>();
    cell->lockedBannerLabel = Text("Locked Banner Label", *banner, {w * 0.5f, 200}, {0, 0});
    auto* bannerReader = banner->AddComponent<engine::access::AccessibleLabel>();
    // The text is read from the label on request, so it follows later changes; once the label is
    // gone the handle yields an empty string.
    bannerReader->SetTextProvider([label = cell->lockedBannerLabel]
                                  { return label ? label->Text() : std::string(); });
    cell->lockedBannerAccessibleLabel = bannerReader;

    if (look.vipBanner)
    {
        Object* ribbon = Parts::Place("VIP Banner", root, {w * 0.4f, 60}, {-w * 0.28f, h / 2 - 50});
        cell->vipBanner = ribbon;
        cell->vipBannerBackground = ribbon->AddComponent<engine::ui::Image>();
        cell->vipBannerLabel = Text("VIP Banner Label", *ribbon, {w * 0.3f, 60}, {30, 0});
        cell->vipBannerLabel->SetText("RESERVED FOR VIP MEMBERS");
        Object* vipIcon = Parts::Place("VIP Icon", *ribbon, {50, 50}, {-w * 0.16f, 0});
        vipIcon->AddComponent<engine::ui::Image>();
        cell->vipBannerVipIcon = vipIcon;
        Object* eliteIcon = Parts::Place("VIP Elite Icon", *ribbon, {50, 50}, {-w * 0.16f, 0});
        eliteIcon->AddComponent<engine::ui::Image>();
        cell->vipBannerVipEliteIcon = eliteIcon;
        // Both icons share one spot, so whoever shows the ribbon must also activate the icon that
        // applies.
        vipIcon->SetActive(false);
        eliteIcon->SetActive(false);
        ribbon->SetActive(false);
    }
}

engine::Template<PrizeListing> Make(const char* name, Look look)
{
    // The look is captured by value because the builder can run after Make has returned.
    return engine::Template<PrizeListing>::WithTransform<engine::ui::RectTransform>(name, [look](Object& root)
                                                                                    { Build(root, look); });
}

} // namespace

engine::Template<Objects::PrizeListing> PrizeListingLayouts::Standard()
{
    return Make("Standard Prize", {{1000, 420}, true, false, true});
}

engine::Template<Objects::PrizeListing> PrizeListingLayouts::Featured()
{
    return Make("Featured Prize", {{1000, 700}, true, false, false});
}

engine::Template<Objects::PrizeListing> PrizeListingLayouts::Promotion()
{
    return Make("Promotion Prize", {{1000, 500}, false, true, false});
}

} // namespace qor
