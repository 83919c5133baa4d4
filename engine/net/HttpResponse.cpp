/*
 * Turns an outcome into fixed text that callers need not free.
 */
#include "engine/net/HttpResponse.h"

namespace engine
{

const char* HttpResponse::OutcomeName(Outcome outcome)
{
    switch (outcome)
    {
    case Outcome::Success:
        return "Success";
    case Outcome::ConnectionError:
        return "ConnectionError";
    case Outcome::ProtocolError:
        return "ProtocolError";
    case Outcome::DataProcessingError:
        return "DataProcessingError";
    }
    // A value outside the enum reads as a connection error.
    return "ConnectionError";
}

} // namespace engine
