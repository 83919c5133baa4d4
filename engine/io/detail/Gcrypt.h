#pragma once

// Private to engine/io: the library's one-time start-up, shared by the cipher and the random source.
// Deliberately free of <gcrypt.h>.

namespace engine::detail
{

// Checks the library version and finishes its initialisation, once per process; false when the
// library is unusable (then every cipher and random call fails cleanly).
bool EnsureGcrypt();

} // namespace engine::detail
