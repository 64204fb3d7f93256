/*
 * Holds the flags as strings in memory and mirrors them to a one-line file. Awake settles the
 * folder, IsExistClientData fills the flags from the file, and SetClientData changes one flag and
 * has the whole line rewritten. Each write through an instance ends in WriteStringToFile, whose
 * outcome decides whether Update tries again later. The stored line has to be read before the
 * first change, so SetClientData does that itself when nobody has yet.
 */
#include "data/ClientData.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SetAside.h"
#include "engine/World.h"
#include "rules/ScConst.h"

namespace {

// GetClientData returns a reference, so its answer for a number out of range needs a string that
// outlives the call.
const std::string NO_FLAG;

// Empty fields are kept, because a field's position is its flag number: "1==0" gives "1", "" and
// "0", and an empty line gives one empty field.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at = line.find(separator); at != std::string::npos; at = line.find(separator, start)) {
        fields.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

bool IsFlag(int n) { return n >= 0 && n < ClientData::ClientDataCount; }

// Windows line ends and a byte-order mark are not part of the line.
void TrimLine(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // These three bytes lie above 0x7E, so a mark left in place would make ReadFirstLine call the
    // line malformed.
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
}

}  // namespace

// ---- paths ----

std::string ClientData::ParentOf(std::string_view folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    const std::size_t cut = folder.rfind('/');
    // A bare name such as "data" has no parent and gives an empty string; "/a/b/" gives "/a", and
    // "/a" gives "/" because the root keeps its slash.
    if (cut == std::string_view::npos) return {};
    return std::string(cut == 0 ? folder.substr(0, 1) : folder.substr(0, cut));
}

std::string ClientData::Combine(std::string_view first, std::string_view second) {
    while (!second.empty() && second.front() == '/') second.remove_prefix(1);
    // No slash is added here, since it would turn a relative name into a path from the root.
    if (first.empty()) return std::string(second);
    while (first.size() > 1 && first.back() == '/') first.remove_suffix(1);
    // The root is the one first part that still ends in a slash after the trimming; the general
    // case would give "//name".
    if (first == "/") return "/" + std::string(second);
    return std::string(first) + "/" + std::string(second);
}

std::string ClientData::PathForPlatform(Platform platform, std::string_view folder, std::string_view fileName) {
    switch (platform) {
        // From "/app/files" this goes to "/app", then "/app/Documents/", then
        // "/app/Documents/Data.txt"; Combine drops the doubled slash.
        case Platform::IOS: return Combine(Combine(ParentOf(folder), "Documents/"), fileName);
        case Platform::Android: return Combine(ParentOf(folder), fileName);
        case Platform::Desktop:
            // The parent of the player's folder is shared with other programs; the file stays inside.
            return Combine(folder, fileName);
    }
    return Combine(folder, fileName);
}

std::filesystem::path ClientData::PathForDocumentsFile(const std::string& fileName) const {
    if (folder.empty()) return {};
    // The generic form has forward slashes on Windows too, the only separator that ParentOf and
    // Combine look for.
    return PathForPlatform(Platform::Desktop, folder.generic_string(), fileName);
}

// ---- life ----

void ClientData::Awake() {
    gClientData = this;
    // A folder given through SetFolder wins over the shared one, and the preference store's folder
    // comes last.
    if (folder.empty()) folder = dataFolder;
    if (folder.empty()) folder = GetWorld().GetPrefs().File().parent_path();
    if (folder.empty()) eng::Log::Info("no data folder: tutorial flags are kept for this run only");
}

void ClientData::OnDestroy() {
    // A later instance may have registered itself in the meantime, and its pointer must survive
    // this one's end.
    if (gClientData == this) gClientData = nullptr;
}

// ---- the file ----

ClientData::FirstLine ClientData::ReadFirstLine(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return {FirstLine::Kind::Missing, {}, {}};
    // Folders and devices are turned away before the open, so the read below deals with regular
    // files only.
    if (!std::filesystem::is_regular_file(status)) return {FirstLine::Kind::Unreadable, {}, "it is not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {FirstLine::Kind::Unreadable, {}, std::strerror(errno)};
    std::string line;
    int c = in.get();
    // An end of file on the very first byte means an empty file, which counts as missing. A file
    // that starts with a line break is different: it yields a blank line of kind Line.
    if (c == std::ifstream::traits_type::eof() && !in.bad()) return {FirstLine::Kind::Missing, {}, {}};
    // The bound keeps a huge or endless file from being read whole only to be found wrong.
    for (; c != std::ifstream::traits_type::eof() && c != '\n'; c = in.get()) {
        // Tested before the byte is added, so a line of exactly 1024 bytes passes and the 1025th
        // byte makes it malformed. A carriage return or byte-order mark counts too, as trimming
        // comes later.
        if (line.size() >= MAX_LINE_BYTES) return {FirstLine::Kind::Malformed, {}, "its first line is over 1 KB"};
        line.push_back(static_cast<char>(c));
    }
    // A read error ends the loop just as the end of the file does; without this test a half-read
    // line would pass for the flags.
    if (in.bad()) return {FirstLine::Kind::Unreadable, {}, "reading it failed"};
    TrimLine(line);
    const auto outsideFormat = [](unsigned char c) { return c < 0x20 || c > 0x7E; };
    if (std::any_of(line.begin(), line.end(), outsideFormat)) {
        return {FirstLine::Kind::Malformed, {}, "its first line holds bytes that are not flag text"};
    }
    return {FirstLine::Kind::Line, line, {}};
}

std::optional<std::string> ClientData::ReadStringFromFile(const std::string& filename) const {
    const std::filesystem::path path = PathForDocumentsFile(filename);
    if (path.empty()) return std::nullopt;
    FirstLine read = ReadFirstLine(path);
    // The reasons for having no line are folded into one empty answer, while a blank first line
    // still comes back as an empty string.
    return read.kind == FirstLine::Kind::Line ? std::optional<std::string>(std::move(read.line)) : std::nullopt;
}

// A file that cannot be read or is not flag text is kept under another name, never overwritten.
bool ClientData::SetAsideFile(const std::filesystem::path& path, const std::string& why) const {
    std::error_code ec;
    const std::optional<std::filesystem::path> aside = eng::SetAside::Move(path, ec);
    if (!aside) {
        eng::Log::Error("tutorial flags file " + path.string() + " is unusable (" + why +
                        ") and could not be set aside: " + ec.message() +
                        "; the flags are kept in memory for this run");
        return false;
    }
    eng::Log::Error("tutorial flags file " + path.string() + " is unusable (" + why + "); moved it to " +
                    aside->string() + " and started with every flag unset");
    return true;
}

bool ClientData::WriteStringToFile(const std::string& str, const std::string& filename) {
    const std::filesystem::path path = PathForDocumentsFile(filename);
    // Without a folder nothing is attempted, and unsaved stays as it was, so flags kept in memory
    // cause no retries and no log lines.
    if (path.empty()) return false;
    // Reset on each attempt, whether it works or not, so the wait in Update counts from the latest
    // one.
    sinceAttempt = 0.0;
    // An empty writeFile counts as a failed write, where calling it would throw.
    unsaved = !(writeFile && writeFile(path, str + "\n"));
    if (unsaved)
        eng::Log::Error("tutorial flags not saved to " + path.string() + "; the previous file is unchanged, retrying");
    return !unsaved;
}

// A flags file that could not be written is tried again until it is, the newest flags winning.
void ClientData::Update() {
    if (!unsaved) return;
    sinceAttempt += GetWorld().Time().deltaTime;
    if (sinceAttempt >= eng::Prefs::RETRY_SECONDS) SaveClientData();
}

bool ClientData::IsExistClientData() {
    const std::filesystem::path path = PathForDocumentsFile(FILE_NAME);
    // With no path the default FirstLine is of kind Missing, so the flags start unset and the
    // write below does nothing.
    const FirstLine read = path.empty() ? FirstLine{} : ReadFirstLine(path);
    if (read.kind == FirstLine::Kind::Line) {
        const std::vector<std::string> fields = Split(read.line, '=');
        // Nine fields are taken as they stand, even an empty one. With any other count an empty
        // field becomes unset: "1=0=1" fills the first three flags and unsets the other six, and
        // fields past the ninth are dropped.
        const bool exact = fields.size() == clientData.size();
        for (std::size_t i = 0; i < clientData.size(); ++i) {
            // A short or long line keeps every flag it holds; the next write puts the line right.
            const bool present = i < fields.size() && (exact || !fields[i].empty());
            clientData[i] = present ? fields[i] : ScConst::NOT;
        }
    } else {
        clientData.fill(ScConst::NOT);
        const bool broken = read.kind == FirstLine::Kind::Unreadable || read.kind == FirstLine::Kind::Malformed;
        // A missing or empty file holds nothing to keep and goes straight to the write; a broken
        // one has to be moved first, or the write would take its place.
        if (!broken || SetAsideFile(path, read.why)) {
            WriteStringToFile(initData, FILE_NAME);
        } else {
            unsaved = true;
        }
    }
    // Set whatever the file was like, since the flags are now usable; this releases the tasks
    // waiting in CheckCreateClientData.
    isCreateClientData = true;
    // A blank first line still answers true, with all flags unset, while a broken file answers
    // false.
    return read.kind == FirstLine::Kind::Line;
}

const std::string& ClientData::GetClientData(int n) const {
    return IsFlag(n) ? clientData[static_cast<std::size_t>(n)] : NO_FLAG;
}

void ClientData::SetClientData(int n, bool isSet) {
    if (!IsFlag(n)) {
        eng::Log::Error("no tutorial flag " + std::to_string(n));
        return;
    }
    // Writing before the file was read would replace the stored flags with blanks.
    if (!isCreateClientData) IsExistClientData();
    clientData[static_cast<std::size_t>(n)] = isSet ? ScConst::CLEAR : ScConst::NOT;
    SaveClientData();
}

std::string ClientData::LineOf(const std::array<std::string, ClientDataCount>& flags) {
    std::string line;
    // The separator goes before each flag but the first, so nine flags give eight "=" and Split
    // finds nine fields again.
    for (std::size_t i = 0; i < flags.size(); ++i) line += (i ? "=" : "") + flags[i];
    return line;
}

bool ClientData::SaveClientData() { return WriteStringToFile(LineOf(clientData), FILE_NAME); }

// Writes directly, past any instance and its writeFile. An instance that has already read its file
// does not notice and would replace this line at its next change, so call it before the flags are
// read.
bool ClientData::WriteAllSeen(const std::filesystem::path& folder) {
    std::array<std::string, ClientDataCount> all;
    all.fill(ScConst::CLEAR);
    return eng::AtomicFile::Write(PathForPlatform(Platform::Desktop, folder.generic_string(), FILE_NAME),
                                  LineOf(all) + "\n");
}

// Looks once a frame and does not start the read itself; if nobody calls IsExistClientData or
// SetClientData, it waits on.
eng::Task<> ClientData::CheckCreateClientData() {
    while (!isCreateClientData) co_await eng::NextFrame{};
}

eng::Task<> ClientData::SetCreateClientData() { co_await CheckCreateClientData(); }
