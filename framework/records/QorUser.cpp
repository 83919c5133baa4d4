#include "framework/records/QorUser.h"

#include "framework/core/QorUserService.h"

namespace qor::Objects
{

QorUser::QorUser(const Responses::LocalUserData& data)
    : Gmt(data.Gmt), Oat(data.Oat), Emh(data.Emh), FirstName(data.FirstName), LastName(data.LastName),
      Initials(data.Initials), Gender(data.Gender), City(data.City), State(data.State),
      Subscriptions(data.Subscriptions), Segments(data.Segments), Dob(data.Dob), Age(data.Age),
      RegLevel(QorUserService::GetQorUserLevel(data.RegLevel)), DoNotSell(data.DoNotSell), TestUser(data.TestUser),
      AddressId(data.AddressId)
{
}

} // namespace qor::Objects
