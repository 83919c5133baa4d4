#pragma once

#include "engine/core/Math.h"

namespace qor::Objects::Controllers::Registration
{

// The colours of the form fields: the error text, the border in error and the normal border.
struct FieldLook
{
    static constexpr engine::Color ErrorText{1, 0, 0, 1};
    static constexpr engine::Color ErrorBorder{0.97f, 0.03f, 0.02f, 1};
    static constexpr engine::Color NormalBorder{0.77f, 0.75f, 0.75f, 1};
};

} // namespace qor::Objects::Controllers::Registration
