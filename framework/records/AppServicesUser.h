#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <string>

namespace qor::Objects
{

// The user block of the token, guest, sign-in and registration answers; merged into the stored
// user record by qor::Utils::QorDataManager::SaveUserData.
struct AppServicesUser
{
    std::string reg_level; // "Full", "NoPass", "NoPassword", "MiniPlus", "Mini"; anything else: guest
    std::string first_name;
    std::string last_name;
    std::string oat;
    std::string gmt;
    std::string emh;
    bool dns = false;
    std::string dob; // "MM/dd/yyyy"
    std::int32_t age = 0;
    std::string title; // form of address; not copied
    std::string gender;
    std::string city;
    std::string state;
    std::string subscriptions;
    std::string segments; // comma-separated
    bool is_test = false;
    std::string address_id;
    std::string token; // not used
    // Not part of the wire form; never filled.
    engine::DateTime tokenExpiresAt;
    std::string experience;

    template <class V> void Fields(V& v)
    {
        v("reg_level", reg_level);
        v("first_name", first_name);
        v("last_name", last_name);
        v("oat", oat);
        v("gmt", gmt);
        v("emh", emh);
        v("dns", dns);
        v("dob", dob);
        v("age", age);
        v("title", title);
        v("gender", gender);
        v("city", city);
        v("state", state);
        v("subscriptions", subscriptions);
        v("segments", segments);
        v("is_test", is_test);
        v("address_id", address_id);
        v("token", token);
        v("experience", experience);
    }
};

} // namespace qor::Objects
