#include "tests/fuzz/RecordRoundTrip.h"

#include "game/data/StoredPersistentData.h"

#include "framework/core/LocalFileCodec.h"
#include "framework/records/LocalAppId.h"
#include "framework/records/LocalStoredData.h"
#include "framework/records/LocalUserData.h"

namespace
{

template <class R> void CheckStored(std::string_view text)
{
    // Read as the store reads a deciphered file: zero fill and trailing bytes ignored, ill-formed
    // UTF-8 replaced.
    R record;
    if (!qor::Utils::LocalFileCodec::Parse(text, record))
        return;
    fuzz::CheckRoundTrip<R>(engine::json::ToJson(record));
}

} // namespace

// The deciphered text of each enciphered local file: the game's stored record and the framework's
// user record, install record and stored properties.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    CheckStored<PersistentData::StoredPersistentData>(text);
    CheckStored<qor::Responses::LocalUserData>(text);
    CheckStored<qor::Responses::LocalAppId>(text);
    CheckStored<qor::Responses::LocalStoredData>(text);
    return 0;
}
