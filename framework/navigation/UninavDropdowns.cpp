#include "framework/navigation/UninavDropdowns.h"

#include "engine/ui/Button.h"

namespace qor::UninavDropdowns
{

void SetOnlyHandler(const engine::Handle<engine::ui::Button>& button, Qor::Action onClick)
{
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
}

} // namespace qor::UninavDropdowns
