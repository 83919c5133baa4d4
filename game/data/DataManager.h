#pragma once

// The game's local store: one record (PersistentData::StoredPersistentData) held in memory for the
// run and written whole, as enciphered JSON, to "/LocalVorbalinaDataZ11.dat" in the persistent data
// folder. The file uses the framework's local-file encoding and key (qor::Utils::LocalFileCodec,
// qor::Utils::LocalFileKey), so files written by either stay readable by both rules.
//
// Failure rules:
// - A missing or empty file, or one that does not parse (garbage, another key): the defaults are
//   used and written over the file at once.
// - A file that exists but cannot be read (I/O error, no usable key in the build): the run goes on
//   with the defaults in memory and the file is left as it is; saves are refused for the rest of
//   the run (logged at Warning), so the player's stored progress is never replaced by defaults.
// - A failed write logs "Problem Saving Local Data" at Warning; the record in memory keeps its
//   changes and the next successful save writes all of it.
// Main thread only; the record is one shared object and the last save wins. A save of a record
// that is unchanged since the last save of this run writes nothing: the file already holds it.

#include "game/data/StoredPersistentData.h"

#include "framework/core/WrittenTexts.h"

#include <optional>
#include <string>
#include <string_view>

namespace Utils
{

class DataManager final
{
public:
    DataManager() = delete;

    static constexpr const char* LocalPersistentDataFileName = "/LocalVorbalinaDataZ11.dat";

    // The persistent data folder followed by LocalPersistentDataFileName.
    static std::string LocalPersistentDataFilePath();

    // The shared record, loaded from the file on first use. Callers change its fields and then call
    // SavePersistentData with it; the reference stays valid for the run.
    static PersistentData::StoredPersistentData& GetPersistentData();
    // Makes `data` the shared record and rewrites the whole file.
    static void SavePersistentData(const PersistentData::StoredPersistentData& data);

    // The deciphered text of a file (the JSON followed by the zero fill), or none when the file is
    // missing, empty or unreadable.
    static std::optional<std::string> GetLocalFile(const std::string& path);
    // Enciphers and writes a text, replacing the file (atomically, owner-only); false after
    // logging "Problem Saving Local Data" when anything fails.
    static bool SaveLocalFile(const std::string& path, std::string_view text);

    // Nothing loaded, nothing refused (tests).
    static void ResetStatics();

private:
    static void Load();
    static void UseDefaultsAndSave();

    static inline std::optional<PersistentData::StoredPersistentData> _persistentProperties;
    // The file and JSON text SavePersistentData wrote last, so that saving an unchanged record
    // writes nothing. Forgotten when the file is read again, written through SaveLocalFile by anyone
    // else, or a write fails.
    static inline qor::Utils::WrittenTexts _written;
    // The file could not be read this run: do not write over it.
    static inline bool _keepUnreadFile = false;
};

} // namespace Utils
