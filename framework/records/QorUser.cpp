/*
 * Turns a stored user record into the run's user object, copying the plain fields as they stand
 * and translating the registration text into its enumeration value through RegLevelOf.
 */
#include "framework/records/QorUser.h"

namespace qor::Objects
{

// Members are initialised in the order the class declares them, whatever the order written here,
// so keep the two alike.
QorUser::QorUser(const Responses::LocalUserData& data)
    : Gmt(data.Gmt), Oat(data.Oat), Emh(data.Emh), FirstName(data.FirstName), LastName(data.LastName),
      Initials(data.Initials), Gender(data.Gender), City(data.City), State(data.State),
      Subscriptions(data.Subscriptions), Segments(data.Segments), Dob(data.Dob), Age(data.Age),
      RegLevel(RegLevelOf(data.RegLevel)), DoNotSell(data.DoNotSell), TestUser(data.TestUser),
      AddressId(data.AddressId)
{
}

QorEnums::UserRegLevels QorUser::RegLevelOf(std::string_view regLevel)
{
    using Levels = QorEnums::UserRegLevels;
    if (regLevel == "Full")
        return Levels::FULL_REG_GOLD;
    if (regLevel == "NoPass" || regLevel == "NoPassword")
        return Levels::FULL_REG_SILVER;
    if (regLevel == "MiniPlus")
        return Levels::MINI_REG_PLUS;
    if (regLevel == "Mini")
        return Levels::MINI_REG;
    return Levels::Guest;
}

} // namespace qor::Objects
