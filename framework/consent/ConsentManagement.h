#pragma once

#include "engine/core/Component.h"

namespace qor
{

// Do-not-sell consent: the consent check after every user load and the do-not-sell page. It lives on
// the account flow's object. (The consent platform's calls and the page come with their own code;
// until then both do nothing.)
class ConsentManagement final : public engine::Component
{
public:
    static inline ConsentManagement* Instance = nullptr;

    // Checks the user's consent with the consent platform (after each user load).
    void CheckConsent();
    // Opens the do-not-sell page.
    static void OpenWebView();

    static void ResetStatics() { Instance = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace qor
