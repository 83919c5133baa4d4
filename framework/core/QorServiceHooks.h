#pragma once

#include "framework/core/Qor.h"

#include <functional>
#include <string>

namespace qor
{

// The two hub entries whose services are still being written: the speech helper and the accessible
// web view. Everything else the hub reaches directly. An empty entry makes the call a no-op, so the
// hub works, quietly, in a process without these services (tests, tools).
//
// Temporary: once the speech helper and the accessible web view exist, the hub calls them directly
// and this seam goes.
struct QorServiceHooks
{
    static inline std::function<void(const std::string&)> speakText;
    // Shows the URL in the accessible web view; false when no such view exists.
    static inline std::function<bool(const std::string&)> showInAccessibleWebView;

    // Empties both entries (tests).
    static void ResetStatics()
    {
        speakText = nullptr;
        showInAccessibleWebView = nullptr;
    }
};

} // namespace qor
