#pragma once

namespace engine
{
class Object;
}

namespace qor
{

class RedemptionCenter;

// The plain layouts of the exchange's prize detail (with its not-enough-tokens panel over the
// detail's dimmer) and purchase confirmation, and the exchange's screen-reader groups. The exchange's
// screen calls these with the views' objects it has made.
class PrizeViewsScreen final
{
public:
    PrizeViewsScreen() = delete;

    // The detail inside `content` (the detail view's scrolled content); `dimmer` is the view's
    // blocker behind the panel, `view` the detail view itself.
    static void BuildDetail(RedemptionCenter& exchange, engine::Object& view, engine::Object& content,
                            engine::Object& dimmer);
    static void BuildConfirmation(RedemptionCenter& exchange, engine::Object& view);
    // The groups switched as the views change: the list, the footer and the token tray, the detail,
    // the panel and the confirmation. Call after both views are built.
    static void BuildAccessibility(RedemptionCenter& exchange, engine::Object& root, engine::Object& list,
                                   engine::Object& footer, engine::Object& tray);
};

} // namespace qor
