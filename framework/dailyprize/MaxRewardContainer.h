#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Image;
}
namespace qor::Skins
{
struct MaxRewardContainerData;
}

namespace qor
{

// One variant of the badge that marks a day of the rewards streak whose reward is the maximum value:
// its look comes from one of the badge skins of the streak container's skin, and its "ENTRIES" label
// and value are stretched, slanted or laid on an arc as that skin says.
class MaxRewardContainer final : public engine::Component
{
public:
    // Which entry of the container skin's badge skins this variant takes.
    int skinIndex = 0;

    engine::Handle<engine::ui::Image> background;
    engine::Handle<engine::ui::Image> foreground;

    // Straight texts (foreground over a background copy) ...
    engine::Handle<engine::text::Label> entriesValueFg;
    engine::Handle<engine::text::Label> entriesValueBg;
    engine::Handle<engine::text::Label> entriesLabelFg;
    engine::Handle<engine::text::Label> entriesLabelBg;
    // ... and the curved ones, laid on an arc by their own components.
    engine::Handle<engine::text::Label> curvedEntriesValueFg;
    engine::Handle<engine::text::Label> curvedEntriesValueBg;
    engine::Handle<engine::text::Label> curvedEntriesLabelFg;
    engine::Handle<engine::text::Label> curvedEntriesLabelBg;

    static constexpr const char* StretchedEntriesCopy =
        "E<size=+8>N</size><size=+15>T</size><size=+15>R</size><size=+10>I</size><size=+5>E</size>S";
    static constexpr const char* EntriesCopy = "ENTRIES";

    // "×" and the value in all four value texts.
    void SetValue(int val);

    void Reskin();
    void ToggleStretchedEntryLabel(bool enable);
    void ToggleSlantedUpText(bool enable);
    void ToggleSlantedDownText(bool enable);
    void ToggleCurvedText(bool enableLabel, bool enableValue);
    void ResetText();

    // The badge skin for `index`: that entry of the settings' container skin, else the built-in one.
    static std::shared_ptr<const Skins::MaxRewardContainerData> SkinFor(int index);

protected:
    void Start() override;

private:
    void SetSlant(bool up, bool down);
    void SetLabelText(const char* text);
};

} // namespace qor
