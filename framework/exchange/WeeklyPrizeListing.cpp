/*
 * Builds the weekly prize cell as a template: a fixed 1000 by 600 panel whose parts are created as
 * children and stored in the cell's handles. Texts and pictures are left empty for the code that
 * fills the cell.
 */
#include "framework/exchange/WeeklyPrizeListing.h"

#include "framework/navigation/PopupParts.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace qor::Objects
{

engine::Template<WeeklyPrizeListing> WeeklyPrizeListing::DefaultTemplate()
{
    namespace Parts = qor::PopupParts;
    return engine::Template<WeeklyPrizeListing>::WithTransform<engine::ui::RectTransform>(
        "Weekly Prize",
        [](engine::Object& root)
        {
            root.TransformAs<engine::ui::RectTransform>().SetSizeDelta({1000, 600});
            root.AddComponent<engine::ui::Image>();
            // Added before the parts so their handles can be stored as they are made. The title,
            // enter button and spoken label handles are inherited from PrizeListing.
            auto* cell = root.AddComponent<WeeklyPrizeListing>();
            // From the top, the header covers 300 to 220, the picture 210 to -90 and the title
            // -105 to -175.
            engine::Object* header = Parts::Place("Header", root, {1000, 80}, {0, 260});
            cell->headerImg = header->AddComponent<engine::ui::Image>();
            engine::Object* picture = Parts::Place("Image Holder", root, {600, 300}, {0, 60});
            cell->imageHolder = picture->AddComponent<engine::ui::RawImage>();
            // No ratio is set here; it depends on the picture shown.
            picture->AddComponent<engine::ui::AspectRatioFitter>();
            cell->prevImageBtn =
                Parts::PlaceButton("Prev Image Button", root, {90, 90}, {-420, 60}, "Previous picture");
            cell->nextImageBtn =
                Parts::PlaceButton("Next Image Button", root, {90, 90}, {420, 60}, "Next picture");
            cell->prizeTitle =
                Parts::Place("Prize Title", root, {900, 70}, {-0, -140})->AddComponent<engine::text::Label>();
            cell->subHeader =
                Parts::Place("Sub Header", root, {900, 50}, {0, -200})->AddComponent<engine::text::Label>();
            // Placed and turned into a button in two steps because its transform is stored too.
            engine::Object* enter = Parts::Place("Enter Button", root, {400, 90}, {0, -260});
            cell->enterBtn = Parts::MakeButton(*enter, "Enter");
            cell->enterBtnTransform = &enter->TransformAs<engine::ui::RectTransform>();
            // Spans the whole cell, so the reader treats it as one area.
            engine::Object* spoken = Parts::Place("Accessible Main Content", root, {1000, 600}, {0, 0});
            cell->accessibleMainContentLabel = spoken->AddComponent<engine::access::AccessibleLabel>();
        });
}

} // namespace qor::Objects
