#include "framework/core/QorDataManager.h"

#include "framework/core/LocalFileCodec.h"
#include "framework/core/LocalFileKey.h"
#include "framework/core/Qor.h"
#include "framework/core/Tracker.h"

#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/io/CryptoRandom.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"
#include "engine/text/Utf8.h"

#include <string_view>

namespace qor::Utils
{

namespace
{

using Level = Qor::DebugLevel;

void LogAt(Level level, const std::string& message)
{
    Qor::Log(message, level);
}

enum class LoadOutcome
{
    Loaded,
    NoFile,
    ParseError,
    Unreadable
};

// Reads the file into a fresh record (defaults for the keys the file lacks); a file that does not
// parse is moved aside first. `error` gets the parser's or the file system's message; it names a
// place, never a value.
template <class R>
LoadOutcome ReadRecord(const std::string& path, R& out, std::string& error,
                       WrittenTexts& written)
{
    // Whatever happens below (a file moved aside above all), the file is no longer known to hold the
    // last text written to it.
    written.Forget(path);
    const auto file = LocalFileCodec::Read(path, LocalFileKey::Get());
    switch (file.status)
    {
    case LocalFileCodec::ReadStatus::NoFile:
        return LoadOutcome::NoFile;
    case LocalFileCodec::ReadStatus::Unreadable:
        error = file.error;
        return LoadOutcome::Unreadable;
    case LocalFileCodec::ReadStatus::Ok:
        break;
    }
    R record;
    if (const auto parsed = LocalFileCodec::Parse(file.text, record); !parsed)
    {
        // Whatever replaces the record next, the file as it was stays aside.
        error = parsed.error + "; " + LocalFileCodec::KeepUnparsable(path);
        return LoadOutcome::ParseError;
    }
    out = std::move(record);
    return LoadOutcome::Loaded;
}

// A save of the text this process last wrote to the file finds it already there and is skipped.
template <class R>
void WriteRecord(const std::string& path, const R& record, std::string_view what,
                 const std::set<std::string>& unreadable, WrittenTexts& written)
{
    if (unreadable.contains(path))
    {
        LogAt(Level::Warning,
              std::string(what) + " not written: the stored file could not be read and is kept as it is");
        return;
    }
    std::string text = engine::json::ToJson(record);
    if (written.Holds(path, text))
        return;
    if (const auto result = LocalFileCodec::Write(path, LocalFileKey::Get(), text); !result)
    {
        // A failed replace leaves the old file, but make no assumption about what it holds.
        written.Forget(path);
        LogAt(Level::Warning, std::string(what) + " could not be written: " + result.error);
        return;
    }
    written.Remember(path, std::move(text));
}

void WarnUnreadable(std::string_view what, const std::string& error)
{
    LogAt(Level::Warning, std::string(what) + " could not be read (" + error +
                              "); the file is kept and not written this run");
}

Responses::LocalAppId NewAppId()
{
    Responses::LocalAppId record;
    record.appId = engine::CryptoRandom::UuidV4();
    return record;
}

// The first character of a UTF-8 text (a whole code point), or nothing.
std::string_view FirstCharacter(std::string_view text)
{
    if (text.empty())
        return {};
    std::size_t length = 1;
    engine::text::Utf8::DecodeAt(text, 0, length);
    return text.substr(0, length);
}

std::string CapitalizeName(const std::string& name)
{
    return name.empty() ? name : engine::Culture::Current().CapitalizeFirst(name);
}

} // namespace

std::string QorDataManager::AppIdFilePath()
{
    return engine::Files::PersistentDataPath() + kAppIdFileName;
}
std::string QorDataManager::StoredDataFilePath()
{
    return engine::Files::PersistentDataPath() + kStoredDataFileName;
}
std::string QorDataManager::UserFilePath()
{
    return engine::Files::PersistentDataPath() + GetEnvironmentFilePath() + kUserFileName;
}

std::string QorDataManager::GetEnvironmentFilePath()
{
    switch (Qor::Env)
    {
    case Qor::Environment::Dev:
        return "/DEV_";
    case Qor::Environment::Qa:
        return "/QA_";
    case Qor::Environment::Stg:
        return "/STAGE_";
    case Qor::Environment::Prod:
        return "/PROD_";
    }
    return "/NOHOME_";
}

// --- install record ---------------------------------------------------------------------------------

void QorDataManager::WriteAppId()
{
    if (_appId)
        WriteRecord(AppIdFilePath(), *_appId, "Install record", _unreadableFiles, _writtenTexts);
}

bool QorDataManager::LoadAppId()
{
    const std::string path = AppIdFilePath();
    Responses::LocalAppId record;
    std::string error;
    switch (ReadRecord(path, record, error, _writtenTexts))
    {
    case LoadOutcome::Loaded:
        _unreadableFiles.erase(path);
        _appId = std::move(record);
        // A stored record without an id would send an empty "App-Id" for ever: give it one.
        if (_appId->appId.empty())
        {
            _appId->appId = engine::CryptoRandom::UuidV4();
            return true;
        }
        return false;
    case LoadOutcome::NoFile:
        _unreadableFiles.erase(path);
        _appId = NewAppId();
        return true;
    case LoadOutcome::ParseError:
        _unreadableFiles.erase(path);
        _appId = NewAppId();
        LogAt(Level::Error, error);
        return true;
    case LoadOutcome::Unreadable:
        // The run needs an id, but the stored one may come back: do not replace the file.
        _unreadableFiles.insert(path);
        _appId = NewAppId();
        WarnUnreadable("Install record", error);
        return false;
    }
    return false;
}

std::string QorDataManager::GetAppId()
{
    if (!_appId && LoadAppId())
        WriteAppId();
    return _appId->appId;
}

Responses::LocalAppId& QorDataManager::GetAppIdData()
{
    // A first start makes the record and dates it at once: one write for both.
    bool changed = !_appId && LoadAppId();
    if (_appId->appInstallDate.empty())
    {
        _appId->appInstallDate = engine::Culture::Current().ToShortDateString(engine::DateTime::Today());
        changed = true;
    }
    if (changed)
        WriteAppId();
    return *_appId;
}

void QorDataManager::SaveAppIdData()
{
    if (!_appId)
        GetAppId();
    WriteAppId();
}

void QorDataManager::ClearAppIdData()
{
    const std::string path = AppIdFilePath();
    _writtenTexts.Forget(path);
    if (const auto deleted = engine::Files::Delete(path); !deleted)
        LogAt(Level::Warning, "Install record could not be deleted: " + deleted.error);
    else
        _unreadableFiles.erase(path);
}

// --- stored properties ------------------------------------------------------------------------------

void QorDataManager::WriteStoredData()
{
    if (_storedProperties)
        WriteRecord(StoredDataFilePath(), *_storedProperties, "Stored properties", _unreadableFiles,
                    _writtenTexts);
}

Responses::LocalStoredData& QorDataManager::GetStoredData()
{
    if (_storedProperties)
        return *_storedProperties;

    const std::string path = StoredDataFilePath();
    Responses::LocalStoredData record;
    std::string error;
    switch (ReadRecord(path, record, error, _writtenTexts))
    {
    case LoadOutcome::Loaded:
        _unreadableFiles.erase(path);
        _storedProperties = std::move(record);
        break;
    case LoadOutcome::NoFile:
        _unreadableFiles.erase(path);
        _storedProperties.emplace();
        break;
    case LoadOutcome::ParseError:
        // Replaced in memory; the bad file goes at the next write.
        _unreadableFiles.erase(path);
        _storedProperties.emplace();
        LogAt(Level::Error, error);
        break;
    case LoadOutcome::Unreadable:
        _unreadableFiles.insert(path);
        _storedProperties.emplace();
        WarnUnreadable("Stored properties", error);
        break;
    }
    return *_storedProperties;
}

} // namespace qor::Utils

void qor::Responses::GrandPrizeFixedAd::Increment()
{
    Count();
    Utils::QorDataManager::SaveStoredData();
}

namespace qor::Utils
{

void QorDataManager::SaveStoredData()
{
    LogAt(Level::Debug, "AdDebug: SaveStoredData");
    GetStoredData();
    WriteStoredData();
}

void QorDataManager::ClearStoredData()
{
    LogAt(Level::Debug, "AdDebug: ClearStoredData");
    // The record is the account's, but the app version it keeps is the install's: a new account on
    // the same app must not look like an app update at the next start.
    std::string appVersion = std::move(GetStoredData().appVersion);
    _storedProperties.emplace();
    _storedProperties->appVersion = std::move(appVersion);
    // A deliberate reset: the new record replaces the file even when it could not be read.
    _unreadableFiles.erase(StoredDataFilePath());
    WriteStoredData();
}

// --- user record ------------------------------------------------------------------------------------

void QorDataManager::WriteUserData()
{
    WriteRecord(UserFilePath(), Ud, "User record", _unreadableFiles, _writtenTexts);
}

void QorDataManager::LoadUserData()
{
    const std::string path = UserFilePath();
    Responses::LocalUserData record;
    std::string error;
    switch (ReadRecord(path, record, error, _writtenTexts))
    {
    case LoadOutcome::Loaded:
        _unreadableFiles.erase(path);
        Ud = std::move(record);
        break;
    case LoadOutcome::NoFile:
        _unreadableFiles.erase(path);
        break;
    case LoadOutcome::ParseError:
        ClearUserData();
        LogAt(Level::Error, error);
        break;
    case LoadOutcome::Unreadable:
        // The signed-in user may still be in there: keep the file, and Ud as it is.
        _unreadableFiles.insert(path);
        WarnUnreadable("User record", error);
        break;
    }
}

void QorDataManager::SaveUserData()
{
    WriteUserData();
}

void QorDataManager::ClearUserData()
{
    Ud = Responses::LocalUserData();
    const std::string path = UserFilePath();
    _writtenTexts.Forget(path);
    if (const auto deleted = engine::Files::Delete(path); !deleted)
        LogAt(Level::Warning, "User record could not be deleted: " + deleted.error);
    else
        _unreadableFiles.erase(path);
}

void QorDataManager::SaveUserData(const Objects::AppServicesAuth& auth, const Objects::AppServicesUser& user,
                                  const std::optional<Responses::LoginResponse::AppServicesRf>& rf)
{
    if (Ud.Oat.empty())
        LoadUserData();

    if (Ud.Oat.empty() || Ud.Oat == user.oat)
    {
        // Same account; a user without account that has become one starts its stored properties
        // afresh. When the user file could not be read the old account is unknown, so the stored
        // properties are left alone rather than wiped on a guess.
        const bool userFileUnknown = _unreadableFiles.contains(UserFilePath());
        if (Ud.Oat.empty() && !user.oat.empty() && !userFileUnknown)
            ClearStoredData();
    }
    else
    {
        // Another account: nothing of the old one may leak into it.
        if (user.oat.empty())
            Tracker::MixpanelReset();
        ClearStoredData();
        ClearUserData();
    }

    if (rf)
    {
        Ud.RfTicket = rf->ticket;
        Ud.RfTicketExpiresAt = rf->expires_at;
    }

    Ud.AuthToken = auth.token;
    Ud.AuthTokenExpiresAt = auth.expires_at;
    Ud.Emh = user.emh;
    Ud.Gmt = user.gmt;
    Ud.Oat = user.oat;
    Ud.Age = user.age;
    Ud.FirstName = CapitalizeName(user.first_name);
    Ud.LastName = CapitalizeName(user.last_name);

    if (Ud.FirstName.empty() || Ud.LastName.empty())
        Ud.Initials = "MR";
    else
    {
        const auto& culture = engine::Culture::Current();
        Ud.Initials = culture.ToUpper(FirstCharacter(user.first_name)) +
                      culture.ToUpper(FirstCharacter(user.last_name));
    }

    Ud.Gender = user.gender;
    Ud.City = user.city;
    Ud.State = user.state;
    Ud.Subscriptions = user.subscriptions;
    Ud.TestUser = user.is_test;
    Ud.AddressId = user.address_id;
    if (!user.segments.empty())
        Ud.Segments = user.segments;

    if (!user.dob.empty())
        if (const auto dob = engine::Culture::Invariant().TryParseExact(user.dob, "MM/dd/yyyy"))
            Ud.Dob = *dob;

    Ud.RegLevel = user.reg_level;
    Ud.DoNotSell = user.dns;
    Ud.OnlineExperienceCode = user.experience;
    Ud.ReturningUserTrackedDate.clear();

    WriteUserData();
}

void QorDataManager::ResetStatics()
{
    Ud = Responses::LocalUserData();
    _appId.reset();
    _storedProperties.reset();
    _unreadableFiles.clear();
    _writtenTexts.Clear();
}
VOR_REGISTER_STATICS("qor::Utils::QorDataManager", engine::StaticState::Layer::Framework,
                     &QorDataManager::ResetStatics)

} // namespace qor::Utils
