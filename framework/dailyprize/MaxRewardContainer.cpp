/*
 * Dresses a reward tile from a skin and shows its multiplier in one of several text forms. The
 * skin comes from the configured container skin by index, or else from the default, and Reskin
 * turns its flags into a choice of copy, slant and straight or curved labels. Straight and curved
 * labels exist side by side as foreground and background pairs, and the forms work by switching or
 * reshaping those objects. Values and fonts go to both sets, so changing form needs no new value.
 */
#include "framework/dailyprize/MaxRewardContainer.h"

#include "framework/core/QorSettings.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/ui/DailyRewardsContainerData.h"
#include "framework/ui/MaxRewardContainerData.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <string>

namespace qor
{
namespace
{

using Art = Objects::Controllers::DailyPrize::PrizeArt;

// Rotations of the slanted forms.
constexpr engine::Quaternion SlantedUpRotation{-0.22726807f, -0.15939632f, 0.011330213f, 0.96063197f};
constexpr engine::Quaternion SlantedDownRotation{0.21934421f, -0.18620165f, -0.03193562f, 0.95718193f};
// Slanted text is drawn 15% taller at unchanged width.
constexpr engine::Vector3 SlantedScale{1.0f, 1.15f, 1.0f};

void SetActive(const engine::Handle<engine::text::Label>& label, bool active)
{
    if (engine::text::Label* text = label.Get())
        text->GetObject().SetActive(active);
}

void Shape(const engine::Handle<engine::text::Label>& label, engine::Quaternion rotation, engine::Vector3 scale)
{
    if (engine::text::Label* text = label.Get())
    {
        text->GetTransform().SetLocalRotation(rotation);
        text->GetTransform().SetLocalScale(scale);
    }
}

} // namespace

// Falls back to the default skin when no container skin is named, when the name doesn't resolve or
// when the index is outside its list. With three entries, indices 0 to 2 pick one, while -1 and 3
// give the default. The sign is tested before the cast, since a negative index would turn into a
// huge unsigned one.
std::shared_ptr<const Skins::MaxRewardContainerData> MaxRewardContainer::SkinFor(int index)
{
    const std::string& containerSkin = QorSettings::Instance().dailyRewardsContainerSkin;
    if (!containerSkin.empty())
        if (auto container = Skins::DailyRewardsContainerData::Resolve(containerSkin))
            if (index >= 0 && static_cast<std::size_t>(index) < container->maxRewardContainerSkins.size())
                // The entry lives as long as the container skin it belongs to.
                return std::shared_ptr<const Skins::MaxRewardContainerData>(
                    container, &container->maxRewardContainerSkins[static_cast<std::size_t>(index)]);
    return Skins::MaxRewardContainerData::DefaultSkin();
}

void MaxRewardContainer::Start()
{
    Reskin();
}

// Writes to the hidden labels as well, so the right number is there when ToggleCurvedText swaps
// them. A value of 5 reads "×5".
void MaxRewardContainer::SetValue(int val)
{
    const std::string text = "\xC3\x97" + std::to_string(val); // "×" and the value
    for (const auto* label : {&entriesValueFg, &entriesValueBg, &curvedEntriesValueFg, &curvedEntriesValueBg})
        if (engine::text::Label* value = label->Get())
            value->SetText(text);
}

void MaxRewardContainer::Reskin()
{
    const auto skin = SkinFor(skinIndex);
    if (!skin)
        return;
    Art::ApplySprite(background.Get(), skin->background);
    if (engine::ui::Image* image = foreground.Get())
    {
        Art::ApplySprite(image, skin->foreground);
        // A skin that names no foreground turns the image off, and a later one that does turns it
        // back on.
        image->SetEnabled(!skin->foreground.empty());
    }
    Art::ApplyFont(entriesValueFg.Get(), skin->entriesValueFontFg);
    Art::ApplyFont(curvedEntriesValueFg.Get(), skin->entriesValueFontFg);
    Art::ApplyFont(entriesValueBg.Get(), skin->entriesValueFontBg);
    Art::ApplyFont(curvedEntriesValueBg.Get(), skin->entriesValueFontBg);
    Art::ApplyFont(entriesLabelFg.Get(), skin->entriesLabelFontFg);
    Art::ApplyFont(curvedEntriesLabelFg.Get(), skin->entriesLabelFontFg);
    Art::ApplyFont(entriesLabelBg.Get(), skin->entriesLabelFontBg);
    Art::ApplyFont(curvedEntriesLabelBg.Get(), skin->entriesLabelFontBg);

    ToggleStretchedEntryLabel(skin->enableStretchedEntryLabel);
    // The slants exclude each other, and down wins if a skin sets both flags. The last branch
    // matters when reskinning: it straightens text slanted by the previous skin.
    if (skin->enableSlantedDownText)
        ToggleSlantedDownText(true);
    else if (skin->enableSlantedUpText)
        ToggleSlantedUpText(true);
    else
        SetSlant(false, false);
    ToggleCurvedText(skin->enableCurvedEntryLabel, skin->enableCurvedEntryValue);

    if (!skin->enableCurvedEntryValue && !skin->enableCurvedEntryLabel && !skin->enableStretchedEntryLabel &&
        !skin->enableSlantedUpText && !skin->enableSlantedDownText)
        ResetText();
}

// The copy goes to the labels found under the background label's object rather than to named
// fields. Without entriesLabelBg no text changes.
void MaxRewardContainer::SetLabelText(const char* text)
{
    if (engine::text::Label* label = entriesLabelBg.Get())
        for (engine::text::Label* each : label->GetObject().GetComponentsInChildren<engine::text::Label>(true))
            each->SetText(text);
}

void MaxRewardContainer::ToggleStretchedEntryLabel(bool enable)
{
    SetLabelText(enable ? StretchedEntriesCopy : EntriesCopy);
}

// Sets rotation and scale outright rather than adding to them, so calls don't accumulate and
// (false, false) restores the upright form. It reshapes only the straight background labels; the
// curved ones are not addressed, so a slant doesn't show on a part that is displayed curved.
void MaxRewardContainer::SetSlant(bool up, bool down)
{
    const engine::Quaternion rotation =
        down ? SlantedDownRotation : (up ? SlantedUpRotation : engine::Quaternion::Identity());
    const engine::Vector3 scale = (up || down) ? SlantedScale : engine::Vector3{1, 1, 1};
    Shape(entriesLabelBg, rotation, scale);
    Shape(entriesValueBg, rotation, scale);
}

// Passing false clears either slant, not just the upward one, because both directions go through
// SetSlant together. ToggleSlantedDownText behaves the same way.
void MaxRewardContainer::ToggleSlantedUpText(bool enable)
{
    SetSlant(enable, false);
}

void MaxRewardContainer::ToggleSlantedDownText(bool enable)
{
    SetSlant(false, enable);
}

// Label and value are chosen separately, and within each the straight and curved pairs are
// opposites, so one form is active at a time. With (true, false) a curved label stands beside a
// straight value.
void MaxRewardContainer::ToggleCurvedText(bool enableLabel, bool enableValue)
{
    SetActive(curvedEntriesLabelFg, enableLabel);
    SetActive(curvedEntriesLabelBg, enableLabel);
    SetActive(entriesLabelFg, !enableLabel);
    SetActive(entriesLabelBg, !enableLabel);
    SetActive(curvedEntriesValueFg, enableValue);
    SetActive(curvedEntriesValueBg, enableValue);
    SetActive(entriesValueFg, !enableValue);
    SetActive(entriesValueBg, !enableValue);
}

// Restores the plain form in full: upright, uncurved and with the standard copy. Reskin ends with
// it when the skin enables none of the special forms.
void MaxRewardContainer::ResetText()
{
    SetSlant(false, false);
    ToggleCurvedText(false, false);
    SetLabelText(EntriesCopy);
}

} // namespace qor
