#pragma once

// A fresh framework with the account flow built from its scene, for the account flow's tests: the
// flow under a canvas, a user of a chosen level and helpers to reach the fields of the open form.

#include "tests/support/framework/FrameworkTestScope.h"

#include "framework/account/ContinueButtonController.h"
#include "framework/account/DropdownController.h"
#include "framework/account/FormController.h"
#include "framework/account/InputFieldController.h"
#include "framework/account/RegistrationDropdowns.h"
#include "framework/account/UserFlow.h"
#include "framework/account/UserFlowScene.h"
#include "framework/core/Controller.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/records/QorUser.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/sdk/Value.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class AccountFixture : public ::testing::Test
{
protected:
    using Forms = qor::UserFlow::RegForms;
    using Code = qor::UserFlow::FieldCodeTypes;
    using Levels = qor::Qor::UserRegLevels;
    using FormController = qor::Objects::Controllers::Registration::FormController;
    using InputFieldController = qor::Objects::Controllers::Registration::InputFieldController;
    using DropdownController = qor::Objects::Controllers::Registration::DropdownController;

    void SetUp() override
    {
        qor::Controller::GetInstance(); // the framework host runs the queue
        engine::Object* canvas = engine::Object::Create<engine::ui::RectTransform>("Framework Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        flow = qor::UserFlowScene::UserFlowTemplate().Instantiate(canvas)->GetComponent<qor::UserFlow>();
        Frames(1);
    }

    static void Frames(int n, float dt = 1.0f / 60.0f) { engine::Runtime::Current().RunFrames(n, dt); }

    static void SetUser(Levels level)
    {
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->RegLevel = level;
        qor::QorUserService::User = user;
    }

    // Opens a form directly and lets it start.
    FormController* Open(Forms form)
    {
        qor::Controller::GetInstance()->StartTask(flow->PopRegForm(form, {}, {}));
        Frames(2);
        return flow->Form();
    }

    // What the full-registration forms do when they start: the option lists into their dropdowns.
    void FillDropdowns() const
    {
        using Lists = qor::Utils::RegistrationDropdowns;
        Lists::Init();
        const std::pair<Code, const std::vector<std::string>*> lists[] = {
            {Code::Title, &Lists::Titles}, {Code::State, &Lists::States}, {Code::Day, &Lists::Days},
            {Code::Month, &Lists::Months}, {Code::Year, &Lists::Years}};
        for (const auto& [code, options] : lists)
            if (DropdownController* dropdown = List(code))
                dropdown->AddOptions(*options);
    }

    InputFieldController* Field(Code code) const { return flow->Form()->GetInputByFieldCode(code); }
    DropdownController* List(Code code) const { return flow->Form()->GetDropdownByFieldCode(code); }
    void Type(Code code, const std::string& text) const { Field(code)->inputField->SetText(text); }
    void EndEdit(Code code) const { Field(code)->inputField->onEndEdit.Invoke(Field(code)->inputField->Text()); }
    void Pick(Code code, int index) const { List(code)->dropdown->SetValue(index); }
    bool ContinueOn() const { return flow->Form()->continueBtn->IsOn(); }

    // The events queued for the analytics facade (it has not started in these tests), by name.
    static std::vector<const qor::Tracker::TrackingCall*> Events(const std::string& name)
    {
        std::vector<const qor::Tracker::TrackingCall*> found;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == name)
                found.push_back(&call);
        return found;
    }
    static std::string Property(const qor::Tracker::TrackingCall& call, const std::string& key)
    {
        const auto* value = call.Parameters ? engine::sdk::FindValue(*call.Parameters, key) : nullptr;
        return value ? engine::sdk::ValueText(*value) : std::string("<none>");
    }

    // The events of that name sent to product analytics or still queued, oldest first, by their
    // properties.
    static std::vector<engine::sdk::Properties> Tracked(const std::string& name)
    {
        std::vector<engine::sdk::Properties> found;
        for (const auto& event : engine::sdk::LocalProductAnalytics::Instance().TrackedEvents())
            if (event.name == name)
                found.push_back(event.properties);
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == name)
                found.push_back(call.Parameters.value_or(engine::sdk::Properties{}));
        return found;
    }
    static std::string Property(const engine::sdk::Properties& properties, const std::string& key)
    {
        const auto* value = engine::sdk::FindValue(properties, key);
        return value ? engine::sdk::ValueText(*value) : std::string("<none>");
    }

    qor::testsupport::FrameworkTestScope scope;
    qor::UserFlow* flow = nullptr;
};
