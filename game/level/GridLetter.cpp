/*
 * Animates one letter cell through three independent sequences: reveal, font colour and shine.
 * Init stores the letter without drawing it; ShowLetter later copies it to the label and runs the
 * pop that BgColorOn also uses. Each sequence is killed before it is rebuilt, so a repeated call
 * restarts its effect instead of running two tweens on the same property, and OnDestroy kills all
 * three.
 */
#include "game/level/GridLetter.h"

#include "game/widgets/ParticleEffect.h"
#include "game/shell/QorFrameworkController.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

using engine::Ease;
using engine::Tweens;
using engine::ui::UiTweens;

GridLetter* GridLetter::Init(const std::string& letter, float sideLength, const std::string& parentWord,
                             int parentWordPosition)
{
    if (letterBg)
    {
        // Cells flash and dissolve one by one: a shared material would change all of them at once.
        const auto& shared = letterBg->GetMaterial();
        letterBg->SetMaterial(shared ? shared->Clone() : std::make_shared<engine::ui::Material>());
    }
    if (frame)
        frame->SetSizeDelta({sideLength, sideLength});
    _letter = letter;
    _letterLocation = {parentWord, parentWordPosition};
    return this;
}

void GridLetter::SetLabel(const std::string& letter)
{
    if (label)
        label->SetText(letter);
}

void GridLetter::SetLetter(const std::string& letter)
{
    _letter = letter;
}

// The font changes at once and only the colour fades over `duration`.
void GridLetter::SetFont(std::shared_ptr<const engine::text::FontAsset> font, engine::Color color, float duration)
{
    if (!label)
        return;
    label->SetFont(std::move(font));
    _fontSeq.Kill();
    _fontSeq = Tweens::CreateSequence();
    _fontSeq.Append(UiTweens::ColorTo(*label, color, duration).SetEase(Ease::Linear));
}

void GridLetter::StartPop(bool playSound)
{
    _showSeq.Kill();
    _showSeq = Tweens::CreateSequence();
    // Without a frame the cell's own transform is turned and scaled instead.
    engine::Transform& cell = frame ? static_cast<engine::Transform&>(*frame) : GetTransform();
    cell.SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
    const auto* host = Controller::QorFrameworkController::GetFramework();
    // With no host the cell counts as outside the lobby, so the sound still plays.
    const bool inLobby = host && host->CurrentScene == Controller::VorbalinaScenes::Lobby;
    if (playSound && !inLobby)
        PlaySoundEffect(Controller::AudioController::LevelSounds::LetterSwirl, GetObject().Name());
    _showSeq.Append(Tweens::Scale(cell, 2.0f, 0.1f).SetEase(Ease::OutBack));
    _showSeq.Append(Tweens::Scale(cell, 1.0f, 0.1f).SetEase(Ease::OutBack));
    // The two scale steps fill 0 to 0.2 s while the turn runs from 0.05 to 0.25 s, so the cell
    // lands upright just after it is back at normal size.
    _showSeq.Insert(0.05f, Tweens::LocalRotate(cell, {0, 0, 0}, 0.2f).SetEase(Ease::Linear));
}

void GridLetter::ShowLetter(float /*flashDelay*/, bool playSoundEffect)
{
    SetLabel(_letter);
    // GridWord::GetAdaCopy reads this flag; SetLabel and BgColorOn leave it unchanged.
    _active = true;
    StartPop(playSoundEffect);
}

void GridLetter::BgColorOn(float flashDelay)
{
    if (bgActive)
        bgActive->SetActive(true);
    if (bgInactive)
        bgInactive->SetActive(false);
    // Has to come before the inserts below, because it replaces _showSeq with a new sequence.
    StartPop(true);
    if (overlay)
    {
        // With a flashDelay of 0.1 the overlay brightens from 0.35 to 0.55 s, holds for 0.1 s and
        // fades out from 0.65 to 1.15 s.
        _showSeq.Insert(flashDelay + 0.25f,
                        UiTweens::ColorTo(*overlay, engine::Color(1, 1, 1, 0.79f), 0.2f).SetEase(Ease::Linear));
        _showSeq.Insert(flashDelay + 0.55f,
                        UiTweens::ColorTo(*overlay, engine::Color(1, 1, 1, 0), 0.5f).SetEase(Ease::Linear));
    }
}

void GridLetter::BgColorOff()
{
    if (bgActive)
        bgActive->SetActive(false);
    if (bgInactive)
        bgInactive->SetActive(true);
}

void GridLetter::PlayHorizontalShineAnimation(float inDuration, float shineDuration, float outDuration)
{
    _shineSeq.Kill();
    if (!shineOverlayImage)
        return;
    engine::ui::Image* shine = shineOverlayImage;
    ParticleEffect* particles = shineParticleSystem;
    // The callbacks run later, so they hold handles and do nothing if the particles or the image
    // are gone by then.
    engine::Handle<ParticleEffect> particleHandle(particles);
    engine::Handle<engine::ui::Image> shineHandle(shine);

    shine->SetFillAmount(0);
    shine->SetFillOrigin(0);
    _shineSeq = Tweens::CreateSequence();
    _shineSeq.Append(UiTweens::FillAmount(*shine, 1, inDuration));
    _shineSeq.InsertCallback(inDuration, [particleHandle] {
        if (ParticleEffect* p = particleHandle.Get())
            p->Play(true);
    });
    // Moving the fill origin to the opposite edge while the image is full makes the shine drain in
    // the direction it filled. With durations 0.3, 0.2 and 0.3, it fills until 0.3 s, flips at 0.5
    // s and is empty at 0.8 s.
    _shineSeq.InsertCallback(inDuration + shineDuration, [shineHandle] {
        if (engine::ui::Image* s = shineHandle.Get())
            s->SetFillOrigin(1);
    });
    _shineSeq.Insert(inDuration + shineDuration, UiTweens::FillAmount(*shine, 0, outDuration));
}

void GridLetter::PlaySoundEffect(Controller::AudioController::LevelSounds clipName, const std::string& customName)
{
    const std::string& name = engine::EnumName(clipName);
    // Null entries are skipped, and a name that matches no clip plays nothing.
    for (const ClipPtr& clip : audioClips)
        if (clip && clip->Name() == name)
            Controller::AudioController::GetInstance()->PlaySoundEffect(clip, customName, false, 1.0f);
}

void GridLetter::OnDestroy()
{
    _showSeq.Kill();
    _fontSeq.Kill();
    _shineSeq.Kill();
}

} // namespace GameObjects
