/*
 * Pins down how account payloads are written as JSON and how the service's answers are read into
 * records. Payloads are compared as whole texts, so a renamed key, a changed order or a new
 * default breaks a test. Answers go the other way: nested objects and lists are optional and stay
 * absent when their key is missing, so each level is asserted before it is dereferenced. The last
 * test settles which texts count as a record at all.
 */
#include "framework/records/AccountPayloads.h"
#include "framework/records/LoginErrorResponse.h"
#include "framework/records/LoginResponse.h"

#include "engine/json/Record.h"

#include <gtest/gtest.h>

namespace qor
{
namespace
{

using engine::json::FromJson;
using engine::json::ToJson;

// Twelve of the sixteen keys are set. The other four are still written with their defaults:
// address_line2, subscription_codes and tracking_token as empty texts, country as USA.
TEST(AccountPayloadsTest, FullRegistrationWithoutSecondAddressLine)
{
    Payloads::FullRegPayload payload;
    payload.title = "Ms";
    payload.first_name = "Ada";
    payload.last_name = "Byron";
    payload.dob = "12/10/1990";
    payload.address_line1 = "1 Main St";
    payload.city = "Springfield";
    payload.state = "IL";
    payload.zip_code = "62701";
    payload.email = "ada@example.test";
    payload.confirm_email = "ada@example.test";
    payload.password = "pw";
    payload.confirm_password = "pw";
    EXPECT_EQ(ToJson(payload),
              R"({"title":"Ms","first_name":"Ada","last_name":"Byron","dob":"12/10/1990","address_line1":"1 Main St",)"
              R"("address_line2":"","city":"Springfield","state":"IL","zip_code":"62701","country":"USA",)"
              R"("email":"ada@example.test","confirm_email":"ada@example.test","password":"pw",)"
              R"("confirm_password":"pw","subscription_codes":"","tracking_token":""})");
}

// Default-built payloads show that no key is dropped for being empty. Login and mini registration
// write the same text, while the two upgrade payloads start with auth_ticket and carry no e-mail
// or password.
TEST(AccountPayloadsTest, EveryPayloadWritesItsKeysInOrderWithDefaults)
{
    EXPECT_EQ(ToJson(Payloads::LoginPayload{}), R"({"email":"","password":"","tracking_token":""})");
    EXPECT_EQ(ToJson(Payloads::MiniRegPayload{}), R"({"email":"","password":"","tracking_token":""})");
    EXPECT_EQ(ToJson(Payloads::MiniRegPlusPayload{}),
              R"({"email":"","password":"","first_name":"","last_name":"","tracking_token":""})");
    EXPECT_EQ(ToJson(Payloads::MiniToMiniPlusPayload{}),
              R"({"auth_ticket":"","first_name":"","last_name":"","tracking_token":""})");
    EXPECT_EQ(ToJson(Payloads::MiniPlusToFullPayload{}),
              R"({"auth_ticket":"","title":"","first_name":"","last_name":"","dob":"","address_line1":"",)"
              R"("address_line2":"","city":"","state":"","zip_code":"","country":"USA","subscription_codes":"",)"
              R"("tracking_token":""})");
    EXPECT_EQ(ToJson(Payloads::AddPasswordPayload{}), R"({"password":"","tracking_token":""})");
    EXPECT_EQ(ToJson(Payloads::ResetPasswordPayload{}), R"({"email":"","tracking_token":""})");
    EXPECT_EQ(ToJson(Payloads::VerifyEmailPayload{"ref-9"}), R"({"ref_code":"ref-9"})");

    // Filled by position, so reordering the struct's fields would put these values under other
    // keys. The password is the three characters p"w, and the quote has to come out escaped; the
    // backslash in the raw literal below is a real character of the JSON.
    Payloads::LoginPayload login{"a@b.test", "p\"w", "tok"};
    EXPECT_EQ(ToJson(login), R"({"email":"a@b.test","password":"p\"w","tracking_token":"tok"})");
}

// The answer also holds the key "extra", which must not make the reading fail.
TEST(LoginResponseTest, ParsesAuthTicketAndUser)
{
    Responses::LoginResponse response;
    ASSERT_TRUE(FromJson(R"({"auth":{"type":"Bearer","token":"t-1","expires_at":"2030-01-01T00:00:00Z"},)"
                         R"("rf":{"ticket":"rf-7","expires_at":"2030-02-01"},)"
                         R"("user":{"reg_level":"Mini","gmt":"g-1","dns":true,"age":31},"extra":[1]})",
                         response));
    // Guards the dereferences below: a failed ASSERT leaves the test before an absent part is
    // touched.
    ASSERT_TRUE(response.auth && response.rf && response.user);
    EXPECT_EQ(response.auth->token, "t-1");
    EXPECT_EQ(response.rf->ticket, "rf-7");
    // Dates stay plain text, exactly as sent, here without a time part.
    EXPECT_EQ(response.rf->expires_at, "2030-02-01");
    EXPECT_EQ(response.user->reg_level, "Mini");
    EXPECT_TRUE(response.user->dns);
    EXPECT_EQ(response.user->age, 31);

    // Reading and writing are not mirror images: an empty object reads as three absent parts, but
    // those are written back as explicit nulls instead of being left out.
    Responses::LoginResponse empty;
    ASSERT_TRUE(FromJson("{}", empty));
    EXPECT_FALSE(empty.auth || empty.rf || empty.user);
    EXPECT_EQ(ToJson(empty), R"({"auth":null,"rf":null,"user":null})");
}

// Follows one error answer down through all its levels. Key spelling changes on the way: the outer
// object uses code, the inner ones Code.
TEST(LoginErrorResponseTest, ReadsTheNestedValidationAnswer)
{
    const char* body = R"({"code":400,"title":"Bad","pstsup":"","pstip":"",
        "detail":{"expires_at":"x","MemberDetailStatusResponse":{"ticket":"m-1","expires_at":"y"},
          "ValidationResponses":{"IsValid":false,
            "FieldOrDatabaseValidationResponse":{"StatusResponse":{"Code":81,"Message":"fail"},
              "Responses":[{"FieldCode":20,"Code":5,"Message":"E-mail in use"}],"FailureFieldCodes":[20,21]},
            "AddressValidationResponse":{"StatusResponse":{"Code":84,"Message":"suggest"}},
            "AddressSuggestions":[{"Address":{"AddressLine1":"1 Main St","City":"Springfield","ZipCode":"62701",
              "Zip4":"0001"}}]}}})";
    Responses::LoginErrorResponse error;
    ASSERT_TRUE(FromJson(body, error));
    EXPECT_EQ(error.code, 400);
    ASSERT_TRUE(error.detail);
    EXPECT_EQ(error.detail->expires_at, "x");
    ASSERT_TRUE(error.detail->MemberDetailStatusResponse);
    EXPECT_EQ(error.detail->MemberDetailStatusResponse->ticket, "m-1");
    ASSERT_TRUE(error.detail->ValidationResponses);
    // A reference into error, as are fields and address below, so error must not be read into
    // again while they are in use.
    const auto& validation = *error.detail->ValidationResponses;
    ASSERT_TRUE(validation.FieldOrDatabaseValidationResponse);
    const auto& fields = *validation.FieldOrDatabaseValidationResponse;
    ASSERT_TRUE(fields.StatusResponse && fields.Responses && fields.FailureFieldCodes);
    EXPECT_EQ(fields.StatusResponse->Code, 81);
    ASSERT_EQ(fields.Responses->size(), 1u);
    EXPECT_EQ((*fields.Responses)[0].FieldCode, 20);
    EXPECT_EQ((*fields.Responses)[0].Message, "E-mail in use");
    // The failing codes are a list of their own: 21 appears here although Responses has an entry
    // for 20 only.
    EXPECT_EQ(*fields.FailureFieldCodes, (std::vector<std::int32_t>{20, 21}));
    ASSERT_TRUE(validation.AddressValidationResponse && validation.AddressValidationResponse->StatusResponse);
    EXPECT_EQ(validation.AddressValidationResponse->StatusResponse->Code, 84);
    EXPECT_FALSE(validation.AddressValidationResponse->Responses); // absent list stays absent
    ASSERT_TRUE(validation.AddressSuggestions && validation.AddressSuggestions->size() == 1);
    const auto& address = (*validation.AddressSuggestions)[0].Address;
    ASSERT_TRUE(address);
    EXPECT_EQ(address->AddressLine1, "1 Main St");
    EXPECT_EQ(address->Zip4, "0001");
    // AddressLine2 is not in the body. A plain text field then reads as empty, whereas a missing
    // list, such as Responses above, can be told apart as absent.
    EXPECT_EQ(address->AddressLine2, "");
}

// Keys match by exact case. "Code":5 does not reach code, which stays 0, and "Detail" creates no
// detail, yet the text is an object and so the read succeeds.
TEST(LoginErrorResponseTest, UnknownKeysOnlyStillMakeARecord)
{
    Responses::LoginErrorResponse error;
    ASSERT_TRUE(FromJson(R"({"unexpected":true,"Code":5,"Detail":{}})", error));
    EXPECT_EQ(error.code, 0);
    EXPECT_FALSE(error.detail);
    EXPECT_TRUE(error.pstsup.empty());

    // The blocked-account markers are read when present; a missing detail keeps the path absent.
    ASSERT_TRUE(FromJson(R"({"code":1220,"redirect_url":"https://help.test","redirect_copy":"Help"})", error));
    // The same record is read into a second time, so this also shows code moving from 0 to 1220.
    EXPECT_EQ(error.code, 1220);
    EXPECT_EQ(error.redirect_url, "https://help.test");
    EXPECT_FALSE(error.detail);
}

// Being valid JSON is not enough: null, an array, a number and a quoted text parse, but none is an
// object. An object without any known key is still accepted, as the tests above show.
TEST(LoginErrorResponseTest, TextsThatHoldNoObjectAreNoRecord)
{
    for (const char* text : {"", "not json", "null", "[]", "42", "\"text\""})
    {
        // A fresh record for each text, so that no pass can see what an earlier one left behind.
        Responses::LoginErrorResponse error;
        EXPECT_FALSE(FromJson(text, error)) << text;
    }
}

} // namespace
} // namespace qor
