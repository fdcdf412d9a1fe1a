#include "output/result_file/result_json_reader.h"

#include "output/result_file/byte_text.h"
#include "output/result_file/path_rules.h"
#include "output/result_file/result_fields.h"
#include "output/result_file/result_json_writer.h"
#include "platform/platform.h"
#include "scan/fi.h"
#include "scan/folder_sets.h"
#include "scan/result_tree.h"
#include "unicode/utf8.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <system_error>
#include <unordered_set>

namespace zwirnel {

namespace {

using namespace result_fields;

// A result goes five levels deep (document, tree, set, entries, entry); the rest is room for
// fields a later version may add. Deeper documents are refused at once, before they cost
// memory or time.
constexpr std::size_t kMaxDepth = 16;

constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Where the parse stands in the document.
enum class Frame : std::uint8_t {
    Top,
    Filters,
    Set,
    Entry,
    Tree,
    Entries,
    Roots,
    Exclude,
    ProtectedFolders,
    Skip
};

// The field whose list `frame` is.
std::string_view ListName(Frame frame)
{
    switch (frame) {
    case Frame::Tree:
        return kTopFields[kTree].name;
    case Frame::Entries:
        return kSetFields[kEntries].name;
    case Frame::Roots:
        return kTopFields[kRoots].name;
    case Frame::Exclude:
        return kFilterFields[kExclude].name;
    case Frame::ProtectedFolders:
        return kTopFields[kProtectedFolders].name;
    default:
        return {};
    }
}

// The frame that the object or list in `field` of the object `frame` opens.
Frame FrameOf(Frame frame, int field)
{
    switch (frame) {
    case Frame::Top:
        return field == kFilters ? Frame::Filters
               : field == kRoots ? Frame::Roots
               : field == kTree  ? Frame::Tree
                                 : Frame::ProtectedFolders;
    case Frame::Filters:
        return Frame::Exclude;
    default:  // a set's entries
        return Frame::Entries;
    }
}

// One JSON value that is not an object or an array.
struct Scalar {
    enum class Type : std::uint8_t { Null, Boolean, Signed, Unsigned, Float, Text } type = Type::Null;
    bool boolean = false;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    // Valid only while the parser hands the value over.
    std::string_view text = {};
};

// Builds the tree from the parser's events as they come, so that even a large result needs
// no document in memory beside its tree. The event that shows a fault keeps the reason and
// returns false, which stops the parse there.
class ResultReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ResultReader> {
public:
    ResultReader(ResultTree& tree, ResultFileContents& contents) : tree_(tree), contents_(contents) {}

    // Why the document was refused; empty while nothing was.
    const std::string& Refusal() const { return refusal_; }

    bool Null() { return Value({}); }
    bool Bool(bool value) { return Value({.type = Scalar::Type::Boolean, .boolean = value}); }
    // The parser gives the signed forms to negative numbers only.
    bool Int(int value) { return Int64(value); }
    bool Int64(std::int64_t value) { return Value({.type = Scalar::Type::Signed, .signedValue = value}); }
    bool Uint(unsigned value) { return Uint64(value); }
    bool Uint64(std::uint64_t value)
    {
        return Value({.type = Scalar::Type::Unsigned, .unsignedValue = value});
    }
    bool Double(double) { return Value({.type = Scalar::Type::Float}); }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return CheckText({text, length}) && Value({.type = Scalar::Type::Text, .text = {text, length}});
    }
    // A key is only looked up: one with a NUL in it names no field this reader knows.
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        field_ = FieldOfKey({text, length});
        return true;
    }
    bool StartObject();
    bool EndObject(rapidjson::SizeType);
    bool StartArray();
    bool EndArray(rapidjson::SizeType)
    {
        frames_.pop_back();
        return true;
    }

private:
    // Keeps why the document is refused; false, for the event to return.
    bool Refuse(std::string reason)
    {
        refusal_ = std::move(reason);
        return false;
    }
    // Refuses `text` as the parser decoded it when it holds what no name can.
    bool CheckText(std::string_view text);
    bool Value(Scalar value);
    bool AddToList(std::vector<std::string>& list, const Scalar& value, std::string_view field, bool folders);
    // Refuses the path in `field` ("name", "dir" or a list of folders) unless `verdict` finds
    // it sound.
    bool CheckPath(PathVerdict verdict, std::string_view field);
    bool TopValue(Scalar& value, int field, std::string_view name);
    bool SetValue(Scalar& value, int field, std::string_view name);
    bool EntryValue(Scalar& value, int field, std::string_view name);
    // Stores the bytes that the hex text in `field` spells.
    bool StoreBytes(std::optional<std::string>& bytes, const Scalar& value, std::string_view field);
    bool Push(Frame frame);
    // The fields of the object the parse is in; none in a list or in an object this reader
    // skips.
    std::span<const Field> Fields() const;
    // The field of the current object that `key` names; -1 for a field this reader does not
    // know.
    int FieldOfKey(std::string_view key) const;
    // Marks `field` of the current object as seen and gives it; a field that comes twice is
    // refused.
    const Field* MarkField(int field);
    // Refuses the object of the fields `kFields` unless `seen` holds every one it requires.
    template <const auto& kFields>
    bool Require(std::uint32_t seen);
    bool BeginSet();
    bool FinishSet();
    bool FinishUniqueFolder();
    bool BeginEntry();
    bool FinishEntry();
    bool FinishDocument();
    std::string Where() const;

    bool WrongType(std::string_view field)
    {
        return Refuse(Where() + Quoted(field) + " hat den falschen Typ");
    }
    bool BadValue(std::string_view field)
    {
        return Refuse(Where() + Quoted(field) + " hat einen unzulässigen Wert");
    }
    // The readings of a scalar field: the value, or nothing with the document refused.
    std::optional<std::string_view> Text(const Scalar& value, std::string_view field)
    {
        if (value.type != Scalar::Type::Text) {
            WrongType(field);
            return std::nullopt;
        }
        return value.text;
    }
    std::optional<std::int64_t> Integer(const Scalar& value, std::string_view field, std::int64_t least,
                                        std::int64_t most)
    {
        std::int64_t number = 0;
        if (value.type == Scalar::Type::Signed)
            number = value.signedValue;
        else if (value.type == Scalar::Type::Unsigned && value.unsignedValue <= std::uint64_t{kInt64Max})
            number = static_cast<std::int64_t>(value.unsignedValue);
        else if (value.type == Scalar::Type::Unsigned) {
            BadValue(field);
            return std::nullopt;
        } else {
            WrongType(field);
            return std::nullopt;
        }
        if (number < least || number > most) {
            BadValue(field);
            return std::nullopt;
        }
        return number;
    }
    std::optional<std::uint8_t> Kind(const Scalar& value, std::string_view field,
                                     std::initializer_list<TNodeKind> allowed)
    {
        const std::optional<std::int64_t> kind = Integer(value, field, 0, 255);
        if (!kind)
            return std::nullopt;
        if (std::ranges::find(allowed, *kind) == allowed.end()) {
            BadValue(field);
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(*kind);
    }
    std::optional<std::uint64_t> Unsigned(const Scalar& value, std::string_view field)
    {
        if (value.type == Scalar::Type::Signed) {
            BadValue(field);
            return std::nullopt;
        }
        if (value.type != Scalar::Type::Unsigned) {
            WrongType(field);
            return std::nullopt;
        }
        return value.unsignedValue;
    }
    // Stores a reading that gave a value in `target`; false when it gave none.
    template <class Target, class Reading>
    static bool Store(Target& target, const std::optional<Reading>& reading)
    {
        if (reading)
            target = static_cast<Target>(*reading);
        return reading.has_value();
    }
    // Names and folders go into the tree's own storage of them.
    bool Store(NodeName& target, const std::optional<std::string_view>& text)
    {
        if (text)
            target = tree_.KeepName(*text);
        return text.has_value();
    }
    bool Store(FolderPath& target, const std::optional<std::string_view>& text)
    {
        if (text)
            target = tree_.Folder(*text);
        return text.has_value();
    }

    ResultTree& tree_;
    ResultFileContents& contents_;
    std::vector<Frame> frames_;
    int field_ = -1;  // FieldOfKey() of the last key
    std::uint32_t topSeen_ = 0;
    std::uint32_t filtersSeen_ = 0;
    std::uint32_t setSeen_ = 0;
    std::uint32_t entrySeen_ = 0;
    TreeNode* set_ = nullptr;
    TreeNode* entry_ = nullptr;
    std::optional<std::string> rawName_;
    std::optional<std::string> rawDir_;
    int setNumber_ = 0;
    int entryNumber_ = 0;
    int deniedLists_ = 0;
    // The folders of the folder sets read so far: a folder stands in one set, once.
    std::unordered_set<std::string> listedFolders_;
    std::string refusal_;
    // Of the sets read so far.
    std::int64_t duplicates_ = 0;
    std::int64_t duplicateBytes_ = 0;
    std::int64_t dupSets_ = 0;
    std::int64_t uniqueFolders_ = 0;
    std::int64_t uniqueFiles_ = 0;
    std::int64_t uniqueBytes_ = 0;
    bool sizesTooLarge_ = false;
};

bool ResultReader::CheckText(std::string_view text)
{
    // One pass over the text, which is short: most are names.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\0')
            return Refuse(Where() + "ein Text enthält ein NUL-Zeichen");
        // The parser checks the UTF-8 it reads but lets an escaped lone low surrogate
        // ("\udc00") through.
        if (static_cast<unsigned char>(text[at]) >= 0x80) {
            const utf8::Sequence sequence = utf8::Decode(text.substr(at));
            if (!sequence.valid)
                return Refuse(Where() + "ein Text enthält ein ungültiges Zeichen");
            at += sequence.length - 1;
        }
    }
    return true;
}

std::string ResultReader::Where() const
{
    if (entry_)
        return "Gruppe " + std::to_string(setNumber_) + ", Eintrag " + std::to_string(entryNumber_) + ": ";
    if (set_)
        return "Gruppe " + std::to_string(setNumber_) + ": ";
    return {};
}

bool ResultReader::Push(Frame frame)
{
    if (frames_.size() >= kMaxDepth)
        return Refuse("sie ist zu tief verschachtelt");
    frames_.push_back(frame);
    return true;
}

std::span<const Field> ResultReader::Fields() const
{
    switch (frames_.back()) {
    case Frame::Top:
        return kTopFields;
    case Frame::Filters:
        return kFilterFields;
    case Frame::Set:
        return kSetFields;
    case Frame::Entry:
        return kEntryFields;
    default:
        return {};
    }
}

int ResultReader::FieldOfKey(std::string_view key) const
{
    const std::span<const Field> fields = Fields();
    // The writer puts the fields in the order of the tables, so the search starts after the
    // field before.
    const auto first = static_cast<std::size_t>(field_ + 1);
    for (std::size_t step = 0; step < fields.size(); ++step) {
        const std::size_t field = (first + step) % fields.size();
        if (key == fields[field].name)
            return static_cast<int>(field);
    }
    return -1;
}

const Field* ResultReader::MarkField(int field)
{
    const auto mark = [this, field](std::uint32_t& seen, const auto& fields) -> const Field* {
        const Field& marked = fields.at(static_cast<std::size_t>(field));
        const std::uint32_t bit = 1u << field;
        if ((seen & bit) != 0) {
            Refuse(Where() + Quoted(marked.name) + " kommt doppelt vor");
            return nullptr;
        }
        seen |= bit;
        return &marked;
    };
    switch (frames_.back()) {
    case Frame::Top:
        return mark(topSeen_, kTopFields);
    case Frame::Filters:
        return mark(filtersSeen_, kFilterFields);
    case Frame::Set:
        return mark(setSeen_, kSetFields);
    default:
        return mark(entrySeen_, kEntryFields);
    }
}

template <const auto& kFields>
bool ResultReader::Require(std::uint32_t seen)
{
    constexpr std::uint32_t kRequired = RequiredMask(kFields);
    if ((seen & kRequired) == kRequired)
        return true;
    for (const Field& field : kFields) {
        if (field.required && (seen & (1u << field.id)) == 0)
            return Refuse(Where() + Quoted(field.name) + " fehlt");
    }
    return true;
}

bool ResultReader::Value(Scalar value)
{
    if (frames_.empty())
        return Refuse("sie enthält kein JSON-Objekt");
    switch (const Frame frame = frames_.back()) {
    case Frame::Skip:
        return true;
    case Frame::Roots:
        return AddToList(contents_.context.roots, value, ListName(frame), true);
    case Frame::Exclude:
        return AddToList(contents_.context.exclude, value, ListName(frame), false);
    case Frame::ProtectedFolders:
        return AddToList(contents_.context.protectedFolders, value, ListName(frame), true);
    case Frame::Tree:
    case Frame::Entries:
        return WrongType(ListName(frame));
    default: {  // a field of an object
        const int field = field_;
        if (field < 0)
            return true;
        const Field* marked = MarkField(field);
        if (!marked)
            return false;
        const std::string_view name = marked->name;
        if (marked->type == Type::Object || marked->type == Type::List)
            return WrongType(name);
        if (frame == Frame::Top)
            return TopValue(value, field, name);
        if (frame == Frame::Set)
            return SetValue(value, field, name);
        if (frame == Frame::Entry)
            return EntryValue(value, field, name);
        return Store(contents_.context.minSize,
                     Integer(value, name, 0, kInt64Max));  // the filters' one scalar
    }
    }
}

bool ResultReader::AddToList(std::vector<std::string>& list, const Scalar& value, std::string_view field,
                             bool folders)
{
    const std::optional<std::string_view> text = Text(value, field);
    if (!text)
        return false;
    if (list.size() == kMaxListEntries)
        return Refuse(Quoted(field) + " hat mehr als " + std::to_string(kMaxListEntries) + " Einträge");
    if (folders && !CheckPath(CheckGivenFolder(*text, kNativePathRules), field))
        return false;
    list.emplace_back(*text);
    return true;
}

bool ResultReader::CheckPath(PathVerdict verdict, std::string_view field)
{
    const PathRules& rules = kNativePathRules;
    const bool isName = field == kEntryFields[kName].name;
    switch (verdict) {
    case PathVerdict::Sound:
        return true;
    case PathVerdict::NotNamesAlone:
        if (isName)
            return Refuse(Where() + Quoted(field) + " ist kein Dateiname");
        if (field == kEntryFields[kDir].name)
            return Refuse(Where() + Quoted(field) + " ist kein absoluter Ordner mit \"" + rules.separator +
                          "\" am Ende");
        return BadValue(field);
    case PathVerdict::NameTooLong:
        return Refuse(Where() + Quoted(field) + (isName ? " hat" : " enthält einen Namen mit") +
                      " mehr als " + std::to_string(rules.maxNameLength) + " " + rules.unit);
    case PathVerdict::PathTooLong:
        return Refuse(Where() + Quoted(field) + " hat mehr als " + std::to_string(rules.maxFolderLength) +
                      " " + rules.unit);
    }
    return BadValue(field);
}

bool ResultReader::TopValue(Scalar& value, int field, std::string_view name)
{
    ScanSummary& summary = contents_.summary;
    switch (field) {
    case kFormat: {
        const std::optional<std::string_view> format = Text(value, name);
        if (format && *format != kResultFormat)
            return Refuse(std::string("\"format\" ist nicht \"") + kResultFormat + "\"");
        return format.has_value();
    }
    case kVersion: {
        const std::optional<std::int64_t> version = Integer(value, name, 0, kInt64Max);
        if (version && *version != kResultVersion)
            return Refuse("Version " + std::to_string(*version) + " wird nicht unterstützt");
        return version.has_value();
    }
    case kTime:
        if (!Store(contents_.context.time, Text(value, name)))
            return false;
        return IsIsoUtcTime(contents_.context.time) || BadValue(name);
    case kFound:
        return Store(summary.found, Integer(value, name, 0, kInt32Max));
    case kCandidates:
        return Store(summary.candidates, Integer(value, name, 0, kInt32Max));
    case kProcessed:
        return Store(summary.processed, Integer(value, name, 0, kInt32Max));
    case kElapsed:
        return Store(summary.elapsed, Integer(value, name, 0, kInt32Max));
    case kDuplicates:
        return Store(summary.duplicates, Integer(value, name, 0, kInt32Max));
    case kDuplicateBytes:
        return Store(summary.duplicateBytes, Integer(value, name, 0, kInt64Max));
    case kIsolate:
        if (value.type != Scalar::Type::Boolean)
            return WrongType(name);
        summary.isolate = value.boolean;
        return true;
    case kUnique:
        if (value.type != Scalar::Type::Boolean)
            return WrongType(name);
        summary.listing = value.boolean ? ScanListing::unique : ScanListing::duplicates;
        return true;
    case kUniqueFiles:
        return Store(summary.unique, Integer(value, name, 0, kInt32Max));
    case kUniqueBytes:
        return Store(summary.uniqueBytes, Integer(value, name, 0, kInt64Max));
    default:
        return true;
    }
}

bool ResultReader::SetValue(Scalar& value, int field, std::string_view name)
{
    switch (field) {
    case kSetKind:
        return Store(set_->Dummy, Kind(value, name, {nkDupGroup, nkDeniedGroup, nkUniqueFolder, nkFolderGroup}));
    case kSetName:
        return Store(set_->data.Name, Text(value, name));
    case kSetSize:
        return Store(set_->data.Size, Integer(value, name, -1, kInt64Max));
    default:
        return true;
    }
}

bool ResultReader::EntryValue(Scalar& value, int field, std::string_view name)
{
    platform::FileTimes& times = entry_->identity.times;
    switch (field) {
    case kKind:
        return Store(entry_->Dummy, Kind(value, name, {nkDuplicate, nkDenied, nkUnique, nkFolder}));
    case kName:
        return Store(entry_->data.Name, Text(value, name));
    case kDir:
        return Store(entry_->data.Dir, Text(value, name));
    case kExt:
        return Text(value, name).has_value();  // made again from the name, which may have come as its bytes
    case kSize:
        return Store(entry_->data.Size, Integer(value, name, 0, kInt64Max));
    case kDevice:
        return Store(entry_->identity.device, Unsigned(value, name));
    case kInode:
        return Store(entry_->identity.inode, Unsigned(value, name));
    case kMtimeNs:
        return Store(times.modifiedNs, Integer(value, name, kInt64Min, kInt64Max));
    case kCtimeNs:
        times.known |= platform::FileTimes::kChanged;
        return Store(times.changedNs, Integer(value, name, kInt64Min, kInt64Max));
    case kBtimeNs:
        times.known |= platform::FileTimes::kBorn;
        return Store(times.bornNs, Integer(value, name, kInt64Min, kInt64Max));
    case kProtected:
        // The protection is the folders' own, applied anew to every result.
        return value.type == Scalar::Type::Boolean || WrongType(name);
    case kNameBytes:
        return StoreBytes(rawName_, value, name);
    case kDirBytes:
        return StoreBytes(rawDir_, value, name);
    default:
        return true;
    }
}

bool ResultReader::StoreBytes(std::optional<std::string>& bytes, const Scalar& value, std::string_view field)
{
    const std::optional<std::string_view> hex = Text(value, field);
    if (!hex)
        return false;
    bytes = BytesFromHex(*hex);
    return bytes || BadValue(field);
}

bool ResultReader::StartObject()
{
    if (frames_.empty())
        return Push(Frame::Top);
    const int field = field_;
    switch (frames_.back()) {
    case Frame::Skip:
        return Push(Frame::Skip);
    case Frame::Tree:
        return BeginSet();
    case Frame::Entries:
        return BeginEntry();
    case Frame::Roots:
    case Frame::Exclude:
    case Frame::ProtectedFolders:
        return WrongType(ListName(frames_.back()));
    default:  // a field of an object
        if (field < 0)
            return Push(Frame::Skip);
        if (Fields()[field].type != Type::Object)
            return WrongType(Fields()[field].name);
        return MarkField(field) && Push(FrameOf(frames_.back(), field));
    }
}

bool ResultReader::StartArray()
{
    if (frames_.empty())
        return Refuse("sie enthält kein JSON-Objekt");
    const int field = field_;
    const Frame frame = frames_.back();
    const std::span<const Field> fields = Fields();
    if (frame == Frame::Skip || (!fields.empty() && field < 0))
        return Push(Frame::Skip);
    if (fields.empty())  // a list inside a list
        return WrongType(ListName(frame));
    if (fields[field].type != Type::List)
        return WrongType(fields[field].name);
    return MarkField(field) && Push(FrameOf(frame, field));
}

bool ResultReader::EndObject(rapidjson::SizeType)
{
    const Frame frame = frames_.back();
    frames_.pop_back();
    switch (frame) {
    case Frame::Set:
        return FinishSet();
    case Frame::Entry:
        return FinishEntry();
    case Frame::Filters:
        return Require<kFilterFields>(filtersSeen_);
    case Frame::Top:
        return FinishDocument();
    default:
        return true;
    }
}

bool ResultReader::BeginSet()
{
    if (!Push(Frame::Set))
        return false;
    ++setNumber_;
    entryNumber_ = 0;
    setSeen_ = 0;
    set_ = tree_.AddChild(nullptr);
    set_->Expanded = true;
    return true;
}

bool ResultReader::FinishSet()
{
    if (!Require<kSetFields>(setSeen_))
        return false;
    if (set_->Dummy == nkUniqueFolder)
        return FinishUniqueFolder();
    const bool denied = set_->Dummy == nkDeniedGroup;
    const bool folders = set_->Dummy == nkFolderGroup;
    if (set_->data.Name != (denied ? kDeniedHeaderName : ""))
        return BadValue(kSetFields[kSetName].name);
    if (denied ? set_->data.Size != -1 : set_->data.Size < 0)
        return BadValue(kSetFields[kSetSize].name);
    if (denied && ++deniedLists_ > 1)
        return Refuse(std::string("mehr als eine Liste \"") + kDeniedHeaderName + "\"");
    if (!denied && set_->ChildCount == 0)
        return Refuse(Where() + "die Gruppe hat keine Einträge");
    if (folders && set_->ChildCount < 2)
        return Refuse(Where() + "die Gruppe hat nur einen Ordner");
    int number = 0;
    for (const TreeNode* entry = set_->FirstChild(); entry; entry = entry->NextSibling()) {
        ++number;
        const auto where = [&] {
            return "Gruppe " + std::to_string(setNumber_) + ", Eintrag " + std::to_string(number) + ": ";
        };
        std::optional<EntryField> mismatch;
        if (entry->Dummy != (denied ? nkDenied : folders ? nkFolder : nkDuplicate))
            mismatch = kKind;
        else if (!denied && entry->data.Size != set_->data.Size)
            mismatch = kSize;
        if (mismatch)
            return Refuse(where() + Quoted(kEntryFields[*mismatch].name) + " passt nicht zur Gruppe");
        if (folders && !listedFolders_.insert(FolderEntryPath(*entry)).second)
            return Refuse(where() + "der Ordner steht schon in einer Gruppe");
        if (denied || folders)
            continue;
        ++dupSets_;
        ++duplicates_;
        // Every later sum of the sizes must fit as well.
        sizesTooLarge_ = sizesTooLarge_ || entry->data.Size > kInt64Max - duplicateBytes_;
        if (!sizesTooLarge_)
            duplicateBytes_ += entry->data.Size;
    }
    set_ = nullptr;
    return true;
}

// A folder's files without a copy: the folder is theirs, its size the sum of theirs.
bool ResultReader::FinishUniqueFolder()
{
    if (!set_->data.Name.empty())
        return BadValue(kSetFields[kSetName].name);
    if (set_->ChildCount == 0)
        return Refuse(Where() + "die Gruppe hat keine Einträge");
    set_->data.Dir = set_->FirstChild()->data.Dir;
    std::int64_t bytes = 0;
    int number = 0;
    for (const TreeNode* entry = set_->FirstChild(); entry; entry = entry->NextSibling()) {
        ++number;
        std::optional<EntryField> mismatch;
        if (entry->Dummy != nkUnique)
            mismatch = kKind;
        else if (entry->data.Dir.Text() != set_->data.Dir.Text())
            mismatch = kDir;
        else if (entry->data.Size > kInt64Max - bytes)
            return Refuse("die Größen zusammen sind zu groß");
        if (mismatch)
            return Refuse("Gruppe " + std::to_string(setNumber_) + ", Eintrag " + std::to_string(number) +
                          ": " + Quoted(kEntryFields[*mismatch].name) + " passt nicht zur Gruppe");
        bytes += entry->data.Size;
    }
    if (bytes != set_->data.Size)
        return BadValue(kSetFields[kSetSize].name);
    ++uniqueFolders_;
    uniqueFiles_ += set_->ChildCount;
    sizesTooLarge_ = sizesTooLarge_ || bytes > kInt64Max - uniqueBytes_;
    if (!sizesTooLarge_)
        uniqueBytes_ += bytes;
    set_ = nullptr;
    return true;
}

bool ResultReader::BeginEntry()
{
    if (!Push(Frame::Entry))
        return false;
    ++entryNumber_;
    entrySeen_ = 0;
    rawName_.reset();
    rawDir_.reset();
    entry_ = tree_.AddChild(set_);
    entry_->Expanded = true;
    return true;
}

bool ResultReader::FinishEntry()
{
    if (!Require<kEntryFields>(entrySeen_))
        return false;
    Fi& data = entry_->data;
    if (rawName_)
        data.Name = tree_.KeepName(*rawName_);
    if (rawDir_)
        data.Dir = tree_.Folder(*rawDir_);
    // A folder has no name where it is a volume's top ("/", "C:\"), and no extension.
    const bool folder = entry_->Dummy == nkFolder;
    if (!(folder && data.Name.empty()) &&
        !CheckPath(CheckFileName(data.Name, kNativePathRules), kEntryFields[kName].name))
        return false;
    if (!CheckPath(CheckRecordedFolder(data.Dir, kNativePathRules), kEntryFields[kDir].name))
        return false;
    if (!folder)
        data.Name.TakeExtension();
    // The modification time comes from the same look at the file as the change time; a file
    // written before the change time was recorded wrote 0 where it had no modification time.
    platform::FileTimes& times = entry_->identity.times;
    if ((entrySeen_ & (1u << kCtimeNs)) != 0 || times.modifiedNs != 0)
        times.known |= platform::FileTimes::kModified;
    if (entry_->Dummy == nkDuplicate || entry_->Dummy == nkUnique || entry_->Dummy == nkFolder)
        entry_->CheckType = ctCheckBox;
    entry_ = nullptr;
    return true;
}

bool ResultReader::FinishDocument()
{
    if (!Require<kTopFields>(topSeen_))
        return false;
    if (sizesTooLarge_)
        return Refuse("die Größen zusammen sind zu groß");
    if (duplicates_ != contents_.summary.duplicates)
        return Refuse("\"duplicates\" passt nicht zu den Gruppen");
    if (duplicateBytes_ != contents_.summary.duplicateBytes)
        return Refuse("\"duplicateBytes\" passt nicht zu den Gruppen");
    // A result lists sets or files without a copy, never both.
    const bool unique = contents_.summary.listing == ScanListing::unique;
    if (unique ? dupSets_ != 0 : uniqueFolders_ != 0)
        return Refuse("\"unique\" passt nicht zu den Gruppen");
    if (uniqueFiles_ != contents_.summary.unique)
        return Refuse("\"uniqueFiles\" passt nicht zu den Gruppen");
    if (uniqueBytes_ != contents_.summary.uniqueBytes)
        return Refuse("\"uniqueBytes\" passt nicht zu den Gruppen");
    return true;
}

// The encoding check takes all the bytes a UTF-8 lead byte announces before it looks at
// them: a lead byte just before the end would read past the terminating NUL. NULs enough for
// the longest sequence after the text keep every read inside it.
constexpr std::size_t kEndPadding = 3;

// Why the document `text` is not a sound result, or nothing when it is one.
std::optional<std::string> RefusalOf(std::string& text, ResultTree& tree, ResultFileContents& contents)
{
    if (text.empty())
        return "sie ist leer";
    ResultReader reader(tree, contents);
    const std::size_t length = text.size();
    text.append(kEndPadding, '\0');
    rapidjson::InsituStringStream stream(text.data());
    // In place, so that a text is decoded where it stands and not copied aside first;
    // iterative, so that no nesting can exhaust the stack before the depth limit.
    constexpr unsigned kFlags =
        rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    const rapidjson::ParseResult parsed = rapidjson::Reader().Parse<kFlags>(stream, reader);
    if (!reader.Refusal().empty())
        return reader.Refusal();
    if (parsed.IsError() && parsed.Offset() >= length)
        return "sie endet mitten im Dokument";
    // The stream shows a NUL byte as its end: a document that seems to end there is
    // refused as well.
    const std::size_t stop = parsed.IsError() ? parsed.Offset() : stream.Tell();
    if (stop < length)
        return "kein gültiges JSON an Byte " + std::to_string(stop + 1);
    return std::nullopt;
}

Problem Refused(std::string_view fileName, std::string_view reason)
{
    return {"\"" + std::string(fileName) + "\" ist keine gültige Ergebnisdatei: " + std::string(reason)};
}

}  // namespace

Outcome<ResultFileContents> ParseResultFile(std::string text, std::string_view fileName, ResultTree& tree)
{
    tree.Clear();
    ResultFileContents contents;
    if (const std::optional<std::string> refusal = RefusalOf(text, tree, contents))
        return Refused(fileName, *refusal);
    return contents;
}

Outcome<ResultFileContents> ReadResultFile(const std::string& path, ResultTree& tree)
{
    const std::string_view name = platform::SplitPath(path).name;
    const std::filesystem::path file(path);
    std::error_code error;
    // Not a device or a pipe, which could be read without end.
    const bool regular = std::filesystem::is_regular_file(file, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
    if (!regular || error)
        return Refused(name, "sie lässt sich nicht lesen");
    if (size > kMaxResultFileBytes)
        return Refused(name, "sie ist größer als 1 GB");
    std::ifstream stream(file, std::ios::binary);
    // Room for the padding the parse adds, so that adding it copies nothing.
    std::string text(static_cast<std::size_t>(size) + kEndPadding, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(size));
    if (stream.bad() || !stream.is_open())
        return Refused(name, "sie lässt sich nicht lesen");
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return ParseResultFile(std::move(text), name, tree);
}

}  // namespace zwirnel
