#pragma once

// The framework's local store: three records, each in an enciphered file of the persistent data
// folder (see LocalFileCodec for the encoding):
//   install record      "/LocalQorAppIdDataZ11.dat"              shared by every environment
//   stored properties   "/LocalQorDataZ11.dat"                   shared by every environment
//   user record         "<env prefix>LocalQorUserDataZ11.dat"    one per server environment
// Records load on first use, stay in memory for the run and are written back whole after each
// change; a save that would write what this process last wrote to the file writes nothing. Main
// thread only; every reader shares the same objects and sees every change at once.
//
// Failure rules:
// - A missing or empty file is "no file": defaults.
// - A file that does not parse (or was written under another key) is replaced: the install record
//   gets a new id, the stored properties start afresh, the user file is deleted. Logged at Error.
// - A file that exists but cannot be read (I/O error, no usable key) is never written over or
//   deleted by the fallback: the run goes on with defaults in memory, the file stays as it was, and
//   saves of it are refused (logged at Warning) until an explicit Clear* replaces it on purpose.
// - A failed write is logged at Warning; the record in memory keeps its change.

#include "framework/core/WrittenTexts.h"
#include "framework/records/AppServicesAuth.h"
#include "framework/records/AppServicesUser.h"
#include "framework/records/LocalAppId.h"
#include "framework/records/LocalStoredData.h"
#include "framework/records/LocalUserData.h"
#include "framework/records/LoginResponse.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace qor::Utils
{

class QorDataManager final
{
public:
    QorDataManager() = delete;

    static constexpr const char* kAppIdFileName = "/LocalQorAppIdDataZ11.dat";
    static constexpr const char* kStoredDataFileName = "/LocalQorDataZ11.dat";
    static constexpr const char* kUserFileName = "LocalQorUserDataZ11.dat";

    // --- install record -----------------------------------------------------------------------------
    // The install id (a GUID made on first use).
    static std::string GetAppId();
    // The install record; stamps `appInstallDate` (device short date) and writes the file when it is
    // empty. Callers change fields and call SaveAppIdData.
    static Responses::LocalAppId& GetAppIdData();
    static void SaveAppIdData();
    // Deletes the install file (debug); the record in memory stays.
    static void ClearAppIdData();

    // --- stored properties --------------------------------------------------------------------------
    static Responses::LocalStoredData& GetStoredData();
    static void SaveStoredData();
    // A new record, written at once (log-out, change of account); it keeps the stored app version.
    static void ClearStoredData();

    // --- user record --------------------------------------------------------------------------------
    // The user record in memory.
    static inline Responses::LocalUserData Ud;
    // Loads the current environment's user file into Ud (no file: Ud unchanged).
    static void LoadUserData();
    // Writes Ud to the current environment's user file.
    static void SaveUserData();
    // Merges an answer of the token, guest, sign-in or registration calls into Ud and writes it.
    // `rf` is the refresh ticket of a sign-in answer. A different account without oat also resets the
    // product-analytics identity (qor::Tracker::MixpanelReset).
    static void SaveUserData(const Objects::AppServicesAuth& auth, const Objects::AppServicesUser& user,
                             const std::optional<Responses::LoginResponse::AppServicesRf>& rf = std::nullopt);
    // An empty Ud, and the current environment's user file deleted.
    static void ClearUserData();
    // "/DEV_", "/QA_", "/STAGE_", "/PROD_" by qor::Qor::Env; "/NOHOME_" for any other value.
    static std::string GetEnvironmentFilePath();

    // Full paths of the three files (persistent data folder + name).
    static std::string AppIdFilePath();
    static std::string StoredDataFilePath();
    static std::string UserFilePath();

    // Back to a fresh process: empty records, nothing loaded, no refused files (tests).
    static void ResetStatics();

private:
    // Reads the install record into _appId, or makes a new one; true when the file needs writing.
    static bool LoadAppId();
    static void WriteAppId();
    static void WriteStoredData();
    static void WriteUserData();

    static inline std::optional<Responses::LocalAppId> _appId;
    static inline std::optional<Responses::LocalStoredData> _storedProperties;
    // Files whose last read failed with an I/O error: kept as they are on disk.
    static inline std::set<std::string> _unreadableFiles;
    // The JSON text this process last wrote to each file (by full path), so that a save that would
    // write the same text again is skipped. Forgotten when the file is read, deleted or moved aside
    // and when a write fails: a skipped save never relies on a file this process no longer knows.
    static inline WrittenTexts _writtenTexts;
};

} // namespace qor::Utils
