#include "engine/io/detail/Gcrypt.h"

#include <gcrypt.h>

namespace engine::detail
{

bool EnsureGcrypt()
{
    static const bool ready = []
    {
        // Another library in the process may have set it up already; initialising twice is an error.
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P))
            return true;
        if (!gcry_check_version(GCRYPT_VERSION))
            return false;
        // Secure memory only matters for long-lived secrets held by the library; the keys here live
        // in ordinary memory anyway, and the pool would need privileges to lock.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

} // namespace engine::detail
