// The account forms' validation: one text change on the full-registration form (every field
// re-validated through the form's status check) and the e-mail rule on an adversarial address,
// which must end at its match limit.
#include "framework/account/DropdownController.h"
#include "framework/account/FormController.h"
#include "framework/account/InputFieldController.h"
#include "framework/account/RegistrationDropdowns.h"
#include "framework/account/UserFlow.h"
#include "framework/account/UserFlowScene.h"
#include "framework/core/Controller.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using Code = qor::UserFlow::FieldCodeTypes;
using qor::Objects::Controllers::Registration::InputFieldController;

// Builds the form and fills it before the timed loop, so that only the text change is measured, on
// a form whose other fields already hold values.
void BM_FullRegTextChange(benchmark::State& state)
{
    qor::testsupport::FrameworkTestScope scope;
    qor::Controller::GetInstance();
    engine::Object* canvas = engine::Object::Create<engine::ui::RectTransform>("Framework Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* flow = qor::UserFlowScene::UserFlowTemplate().Instantiate(canvas)->GetComponent<qor::UserFlow>();
    engine::Runtime::Current().RunFrames(1, 1.0f / 60);
    // The form is opened as a task, and frames are run before it is fetched from the flow.
    qor::Controller::GetInstance()->StartTask(flow->PopRegForm(qor::UserFlow::RegForms::FullReg, {}, {}));
    engine::Runtime::Current().RunFrames(2, 1.0f / 60);
    auto* form = flow->Form();
    using Lists = qor::Utils::RegistrationDropdowns;
    // Init comes before the lists are used as options below.
    Lists::Init();
    const std::pair<Code, const std::vector<std::string>*> lists[] = {
        {Code::Title, &Lists::Titles}, {Code::State, &Lists::States}, {Code::Day, &Lists::Days},
        {Code::Month, &Lists::Months}, {Code::Year, &Lists::Years}};
    for (const auto& [code, options] : lists)
    {
        form->GetDropdownByFieldCode(code)->AddOptions(*options);
        // The value is set after the options are added, since it selects among them; the year
        // takes 30 and the other lists 3.
        form->GetDropdownByFieldCode(code)->dropdown->SetValue(code == Code::Year ? 30 : 3);
    }
    const std::pair<Code, const char*> texts[] = {
        {Code::FirstName, "Ann"},       {Code::LastName, "Lee"},     {Code::AddressLine1, "12 Main St"},
        {Code::City, "Springfield"},    {Code::ZipCode, "62701"},    {Code::Email, "ann.lee@example.com"},
        {Code::Password, "secret123"}};
    for (const auto& [code, text] : texts)
        form->GetInputByFieldCode(code)->inputField->SetText(text);
    // Looked up once, so that finding the field is not part of the measured time.
    engine::ui::InputField* city = form->GetInputByFieldCode(Code::City)->inputField.Get();
    bool flip = false;
    for (auto _ : state)
    {
        // The text alternates so that each iteration is a real change. The field starts with
        // "Springfield", so the first pass sets "Springfields" and the next one sets it back.
        city->SetText(flip ? "Springfield" : "Springfields");
        flip = !flip;
    }
}
BENCHMARK(BM_FullRegTextChange)->Unit(benchmark::kMicrosecond);

// The address is "a@", fourteen labels of ten letters each followed by a dot, and a last label of
// 30 letters: 2 + 14 * 11 + 30 = 186 characters. The many similar labels give a pattern matcher
// many ways to divide the text. It is built before the loop, so only the check is timed.
void BM_AdversarialEmail(benchmark::State& state)
{
    std::string email = "a@";
    for (int i = 0; i < 14; ++i)
        email += "aaaaaaaaaa.";
    email += std::string(30, 'a');
    // DoNotOptimize keeps the unused result alive, so the compiler cannot drop the call.
    for (auto _ : state)
        benchmark::DoNotOptimize(InputFieldController::IsValidEmail(email));
}
BENCHMARK(BM_AdversarialEmail)->Unit(benchmark::kMicrosecond);

} // namespace
