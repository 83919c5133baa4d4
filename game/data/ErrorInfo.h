/*
 * Holds the fixed English texts of the error screen in four sets of header, message and button
 * label: a general failure, a lost connection, a required update and a blocked region. The strings
 * are inline constants, so the files that include this header share one copy of each, and the
 * class cannot be instantiated.
 */
#pragma once

#include <string>

namespace PersistentData
{

// Texts of the error screen, one set per error type.
class ErrorInfo final
{
public:
    ErrorInfo() = delete;

    static inline const std::string ErrorHeader = "OOPS!";
    static inline const std::string ErrorMessage =
        "We are experiencing technical difficulties. Check back soon!";
    static inline const std::string ErrorButtonLabel = "CLOSE";

    static inline const std::string InternetDownHeader = "OOPS!";
    static inline const std::string InternetDownMessage =
        "Please check your internet connection and try again.";
    static inline const std::string InternetDownButtonLabel = "CLOSE";

    // Unlike the other three sets, whose button says CLOSE, this message tells the player to tap
    // the button.
    static inline const std::string UpdateHeader = "Update Required!";
    static inline const std::string UpdateMessage =
        "Please tap below to download the new and improved version of QOR Vorbalina!";
    static inline const std::string UpdateButtonLabel = "UPDATE";

    static inline const std::string GeoBlockedHeader = "OOPS!";
    static inline const std::string GeoBlockedMessage =
        "This app is currently not available in your country or region.";
    static inline const std::string GeoBlockedButtonLabel = "CLOSE";
};

} // namespace PersistentData
