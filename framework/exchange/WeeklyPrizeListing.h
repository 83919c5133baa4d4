#pragma once

#include "framework/exchange/PrizeListing.h"

#include "engine/core/Template.h"

namespace engine::ui
{
class Image;
class RawImage;
} // namespace engine::ui

namespace qor::Objects
{

// The weekly grand prize cell at the top of the exchange's first page: a prize cell with a sub-header
// and a carousel of the prize's featured pictures. The picture area keeps the picture's proportions
// through an aspect-ratio fitter on the same object.
class WeeklyPrizeListing final : public PrizeListing
{
public:
    engine::Handle<engine::text::Label> subHeader;
    engine::Handle<engine::ui::Image> headerImg;
    engine::Handle<engine::ui::RawImage> imageHolder;
    engine::Handle<engine::ui::Button> prevImageBtn;
    engine::Handle<engine::ui::Button> nextImageBtn;

    // A plain cell: the header, the picture area with its two arrows, the title, the sub-header and
    // the enter button.
    static engine::Template<WeeklyPrizeListing> DefaultTemplate();
};

} // namespace qor::Objects
